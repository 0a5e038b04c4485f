// A walk over the whole main window as a designer meets it: the menus of
// both language bars and the pop-ups, every button, the floating cards.
#include "main_window_fixture.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/menu_commands.h"
#include "support/scripted_dialogs.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>

using translations::Language;

namespace {

// Labels of the window (in every pane, panel and tab, shown or not) that
// are not hidden themselves: those a designer can meet on screen.
QList<QLabel*> labelsOnScreen(QWidget* window)
{
    QList<QLabel*> out;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->isHidden() && !label->objectName().isEmpty() && !label->objectName().startsWith("qt_") &&
            !label->text().trimmed().isEmpty())
            out << label;
    return out;
}

// Labels, buttons, check boxes and radio buttons whose text they cut off, and labels
// that lie over another label of their pane, in the interface language now
// applied.
QStringList labelFaults(QWidget* window)
{
    QStringList faults;
    const QList<QLabel*> labels = labelsOnScreen(window);
    for (QLabel* label : labels) {
        const QString name = label->objectName() + " \"" + label->text().left(40) + "\"";
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->sizeHint().width() <= label->width();
        if (!fits)
            faults << name + QStringLiteral(" is cut off (%1 px for %2 px of text)")
                                 .arg(label->width())
                                 .arg(label->sizeHint().width());
        for (QLabel* other : labels)
            if (other != label && other->parentWidget() == label->parentWidget() &&
                label->objectName() < other->objectName() && label->geometry().intersects(other->geometry()))
                faults << name + " overlaps " + other->objectName();
    }
    // Check boxes and radio buttons show their whole caption beside the box.
    for (QAbstractButton* box : window->findChildren<QAbstractButton*>())
        if ((qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box)) && !box->isHidden() &&
            box->sizeHint().width() > box->width())
            faults << box->objectName() + " \"" + box->text() + QStringLiteral("\" is cut off (%1 px for %2 px)")
                                                                   .arg(box->width())
                                                                   .arg(box->sizeHint().width());
    // Buttons show their whole caption.
    for (TSpeedButton* button : window->findChildren<TSpeedButton*>())
        if (!button->isHidden() && !button->text().isEmpty() &&
            button->fontMetrics().horizontalAdvance(button->text()) + 4 > button->width())
            faults << button->objectName() + " \"" + button->text() + QStringLiteral("\" is cut off (%1 px)")
                                                                         .arg(button->width());
    return faults;
}

// Columns of the control table.
enum Column { Name, Kind, Parent, Caption, Hint, Handlers };

// The rows of the control table that generates the window's forms.
QList<QStringList> controlTable()
{
    QFile table(qztest::sourceDir() + "/tools/forms/tform1_controls.tsv");
    EXPECT_TRUE(table.open(QIODevice::ReadOnly));
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(table.readAll()).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cols = lines[i].split('\t');
        if (cols.size() > Handlers)
            rows << cols;
    }
    return rows;
}

// Menu items whose click the generated wiring connects: the items whose
// handler the control table names, and the first entries of submenus that
// run their item's command.
QSet<QString> menuItemsWiredByTheTable()
{
    QFile wiring(qztest::sourceDir() + "/shell/generated/TForm1_wiring.cpp");
    EXPECT_TRUE(wiring.open(QIODevice::ReadOnly));
    static const QRegularExpression connection(QStringLiteral("connect\\((\\w+), &QAction::triggered,"));
    QSet<QString> out;
    auto it = connection.globalMatch(QString::fromUtf8(wiring.readAll()));
    while (it.hasNext())
        out.insert(it.next().captured(1));
    return out;
}

class FormWalk : public qztest::MainWindowTest {
protected:
    void SetUp() override
    {
        build();
        form_->show();
    }

    // Menus reached from the bars and pop-ups: each with its path for the
    // failure messages.
    std::vector<std::pair<QString, QMenu*>> allMenus() const
    {
        std::vector<std::pair<QString, QMenu*>> out;
        std::function<void(const QString&, QMenu*)> walk = [&](const QString& path, QMenu* menu) {
            out.emplace_back(path, menu);
            for (QAction* a : menu->actions())
                if (a->menu())
                    walk(path + " > " + a->text(), a->menu());
        };
        for (QMenuBar* bar : {form_->MainMenu1, form_->MainMenu2, form_->MainMenu4})
            for (QAction* top : bar->actions())
                if (top->menu())
                    walk(bar->objectName() + ": " + top->text(), top->menu());
        for (QMenu* popup : {form_->PopupMenu7, form_->PopupMenu9, form_->PopupMenu2, form_->PopupMenuAccessoires})
            walk(popup->objectName(), popup);
        return out;
    }

    static QString shown(const QAction* a) { return a->text().remove(QLatin1Char('&')).trimmed(); }

    // Faults of the menu rules in the menus as they stand now: more than 30
    // visible items, two visible items of one caption, an item without a
    // caption, an available item that runs nothing (neither the table's
    // wiring nor a connection by hand gives it a command), an available
    // submenu whose items are all greyed.
    QStringList menuFaults() const
    {
        static const QSet<QString> wired = menuItemsWiredByTheTable();
        QStringList faults;
        for (const auto& [path, menu] : allMenus()) {
            int visible = 0;
            std::map<QString, QString> byCaption;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                if (shown(a).isEmpty())
                    faults << path + ": " + a->objectName() + " has no caption";
                if (a->isEnabled() && !a->menu() && !wired.contains(a->objectName()) &&
                    !a->property(menus::HandWiredProperty).toBool())
                    faults << path + ": \"" + shown(a) + "\" (" + a->objectName() + ") runs nothing yet is available";
                if (a->isEnabled() && a->menu()) {
                    const QList<QAction*> items = a->menu()->actions();
                    if (std::none_of(items.begin(), items.end(),
                                     [](const QAction* k) { return !k->isSeparator() && k->isEnabled(); }))
                        faults << path + ": submenu \"" + shown(a) + "\" is available with every item greyed";
                }
                if (!a->isVisible())
                    continue;
                ++visible;
                const auto [it, added] = byCaption.emplace(shown(a), a->objectName());
                if (!added)
                    faults << path + ": \"" + shown(a) + "\" twice (" + it->second + ", " + a->objectName() + ")";
            }
            if (visible > 30)
                faults << path + QStringLiteral(": %1 visible items").arg(visible);
        }
        return faults;
    }
};

TEST_F(FormWalk, EveryLabelShowsItsWholeTextInEachLanguage)
{
    for (const Language language : translations::Languages) {
        form_->RunLanguageHandler(language);
        EXPECT_GT(labelsOnScreen(form_.get()).size(), 120) << language;
        const QStringList faults = labelFaults(form_.get());
        EXPECT_TRUE(faults.isEmpty()) << language << ":\n" << faults.join('\n').toStdString();
    }
}

// The progress texts of the relief passes wait hidden on the drawing area
// until a pass shows them.
TEST_F(FormWalk, NoLabelStandsOnTheDrawingAtStart)
{
    const QList<QLabel*> onDrawing = form_->ScrollBox5->widget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    EXPECT_GE(onDrawing.size(), 5);
    for (const QLabel* label : onDrawing)
        EXPECT_FALSE(label->isVisible()) << label->objectName().toStdString();
}

TEST_F(FormWalk, MenusAreShortCaptionedWithoutTwinsAndEveryAvailableItemRunsACommand)
{
    ASSERT_GT(allMenus().size(), 40u);
    ASSERT_GT(menuItemsWiredByTheTable().size(), 250);
    // A recent project adds an item of its own to both "Recall" menus.
    SetSlot(Shell.RecentProjectPaths[0], "/tmp/Robe.jpg");
    form_->AppendRecentProjectItems(0);
    EXPECT_TRUE(menuFaults().isEmpty()) << menuFaults().join('\n').toStdString();
    // The same rules hold for the texts of the English interface, and after
    // the housekeeping timer has enabled its menu items.
    form_->Anglais1Click();
    form_->cTimer();
    EXPECT_TRUE(menuFaults().isEmpty()) << menuFaults().join('\n').toStdString();
}

// The code enables some items the designer's way (the zone commands without
// a mannequin, the backup-file entries with a project): those that have no
// command stay greyed all the same, those connected by hand are available.
TEST_F(FormWalk, AnItemThatRunsNothingStaysGreyedWhenTheCodeEnablesIt)
{
    Canvas.MannequinNumber = 0;
    Projects.ProjectFile = QStringLiteral("Robe.jpg");
    form_->cTimer();
    form_->Zonerectangulaire1->setEnabled(true);
    const struct {
        QAction* item;
        bool available;
    } cases[] = {
        // Zone commands with a command and without.
        {form_->Dplacerlasontenudelazonerectangulaire1, true},
        {form_->Dupliquerlecontenudelazonerectangulaire1, true},
        {form_->MenuItem23, true},
        {form_->Zonerectangulaire1, false},
        {form_->MenuItem18, false},
        {form_->RappeldufichierBak1, false},
        {form_->Nettoyagedesfichiersbak1, false},
        // A submenu of greyed items is greyed; one with a live item is not.
        {form_->DfinitionduneRgionpourModifs1, false},
        {form_->GestiondesfichiersBak1, false},
        {form_->MenuItem17, true},
        // Connected by hand: the item and the submenu that holds it.
        {form_->Nouveau1, true},
        {form_->DernierMannequinutilis2, true},
        {form_->ProjetsavecMannequinsSupports1, true},
        {form_->MenuItem273, true},
    };
    for (const auto& [item, available] : cases)
        EXPECT_EQ(item->isEnabled(), available) << item->objectName().toStdString();
    // A greyed item runs nothing even when triggered.
    QSignalSpy ran(form_->Zonerectangulaire1, &QAction::triggered);
    form_->Zonerectangulaire1->trigger();
    EXPECT_EQ(ran.count(), 0);
}

// The transfer menu shows each of its commands once, without a submenu that
// repeats them, in both bars.
TEST_F(FormWalk, TheTransferMenuShowsEachItemOnce)
{
    const auto visibleCaptions = [](QMenu* menu) {
        QStringList out;
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                out << shown(a);
                if (a->menu())
                    walk(a->menu());
            }
        };
        walk(menu);
        return out;
    };
    const QStringList french = visibleCaptions(form_->Transfert->menu());
    EXPECT_EQ(french.size(), 6) << french.join(" | ").toStdString();
    EXPECT_EQ(QStringList(french).removeDuplicates(), 0) << french.join(" | ").toStdString();
    form_->Anglais1Click();
    const QStringList english = visibleCaptions(form_->MainMenu2_Transfer->menu());
    EXPECT_EQ(english.size(), 4) << english.join(" | ").toStdString();
    EXPECT_EQ(QStringList(english).removeDuplicates(), 0) << english.join(" | ").toStdString();
}

TEST_F(FormWalk, TheTopLevelMenusAreTheDesignersOnesInOrder)
{
    QStringList titles;
    for (QAction* top : form_->MainMenu1->actions())
        if (top->isVisible())
            titles << top->text();
    EXPECT_EQ(titles, QStringList({"Rappel", "Actions", "Couleurs", "Crayons", "Brosses", "Export PSD", "Import PSD",
                                   "Banques", "Outils", "Personnaliser", "Pays", "Aide"}));
    // "Rappel" runs from a new project to the exit, families apart.
    QStringList file;
    for (QAction* a : form_->Rappel1->menu()->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(file.first(), "Nouveau1");
    EXPECT_EQ(file.last(), "SortiedeCOUTURALINE1");
    EXPECT_LT(file.indexOf("Ouvrir1"), file.indexOf("Sauver1"));
    EXPECT_LT(file.indexOf("Sauver1"), file.indexOf("SauverSous1"));
    EXPECT_LT(file.indexOf("SauverSous1"), file.indexOf("Impression1"));
    EXPECT_GE(file.count("-"), 4);
    // The dressing tool's item says what it starts.
    EXPECT_EQ(form_->A2->text(), QString::fromUtf8("Habillage / déshabillage"));

    // The English bar has the same twelve menus, and no N-1 recall before a
    // listed project is opened.
    form_->Anglais1Click();
    titles.clear();
    for (QAction* top : form_->MainMenu2->actions())
        if (top->isVisible())
            titles << top->text();
    EXPECT_EQ(titles, QStringList({"Recall", "Actions", "Colors", "Pencils", "Brush", "Export PSD", "Import PSD",
                                   "Banks", "Tools", "To Personnalize", "Country", "Help"}));
}

TEST_F(FormWalk, EveryCaptionlessButtonShowsADrawnPicture)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    QStringList faults;
    int pictured = 0;
    for (TSpeedButton* b : form_->findChildren<TSpeedButton*>()) {
        if (b->isHidden() || !b->text().isEmpty())
            continue;
        const QString glyph = TForm1::designGlyphName(b);
        if (glyph.isEmpty() || glyph.startsWith(QLatin1String("badge")) || number.match(glyph).hasMatch() ||
            b->icon().isNull())
            faults << b->objectName() + ": \"" + glyph + "\"";
        else
            ++pictured;
    }
    EXPECT_GT(pictured, 300);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// On the top bar one picture stands for one command: a launcher never
// shows the picture of the bank pane of its family, nor a new project the
// printer.
TEST_F(FormWalk, TheTopBarShowsOnePicturePerCommand)
{
    QHash<QString, QString> commandOf;
    for (const QStringList& row : controlTable())
        commandOf.insert(row[Name], row[Handlers].section(' ', 0, 0));
    QHash<QString, QStringList> byPicture;
    // One command shows once on each group of the bar.
    QHash<QPair<const QObject*, QString>, QStringList> byGroupAndCommand;
    for (TSpeedButton* b : form_->sPanel21->findChildren<TSpeedButton*>())
        if (qztest::shownWithin(b, form_->sPanel21) && b->text().isEmpty()) {
            byPicture[TForm1::designGlyphName(b)] << b->objectName();
            byGroupAndCommand[{b->parent(), commandOf.value(b->objectName())}] << b->objectName();
        }
    EXPECT_GT(byPicture.size(), 20);
    QStringList faults;
    for (const QStringList& buttons : std::as_const(byGroupAndCommand))
        if (buttons.size() > 1)
            faults << "one command twice in a group: " + buttons.join(' ');
    for (auto it = byPicture.cbegin(); it != byPicture.cend(); ++it) {
        QSet<QString> commands;
        for (const QString& button : it.value())
            commands.insert(commandOf.value(button));
        if (commands.size() > 1)
            faults << it.key() + ": " + it.value().join(' ');
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_NE(TForm1::designGlyphName(form_->sSpeedButton1600), TForm1::designGlyphName(form_->SpeedButton16));
}

TEST_F(FormWalk, EveryHintOfTheControlTableIsATooltip)
{
    QStringList missing;
    int hinted = 0;
    for (const QStringList& row : controlTable()) {
        if (row[Kind] != "speed button" || row[Hint].isEmpty())
            continue;
        ++hinted;
        const auto* button = form_->findChild<TSpeedButton*>(row[Name]);
        if (!button || button->toolTip().trimmed().isEmpty())
            missing << row[Name];
    }
    EXPECT_GT(hinted, 100);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

// Qt opens a submenu on a click and never runs its item's command: an item
// with a command and a submenu runs it from the submenu's first entry, which
// carries the item's caption in every language.
TEST_F(FormWalk, EveryMenuItemWithACommandCanBeTriggered)
{
    QStringList faults;
    int commands = 0;
    int submenus = 0;
    for (const QStringList& row : controlTable()) {
        if (row[Kind] != "menu item" || row[Handlers].isEmpty())
            continue;
        ++commands;
        QAction* item = form_->findChild<QAction*>(row[Name]);
        if (!item || item->associatedObjects().isEmpty()) {
            faults << row[Name] + " is in no menu";
            continue;
        }
        if (!item->menu())
            continue;
        ++submenus;
        QAction* entry = item->menu()->actions().value(0);
        QSignalSpy ran(item, &QAction::triggered);
        if (!entry || entry->menu() || entry->isSeparator()) {
            faults << row[Name] + "'s submenu starts with no command";
            continue;
        }
        {
            // A command may open its window (the gradient chooser): cancelled.
            qztest::ScriptedDialogs dialogs;
            dialogs.modal(mrCancel);
            dialogs.allowUnused();
            entry->trigger();
        }
        if (ran.count() != 1)
            faults << row[Name] + QStringLiteral("'s first entry ran its command %1 times").arg(ran.count());
        for (const Language language : translations::Languages) {
            form_->RunLanguageHandler(language);
            if (entry->text() != item->text())
                faults << row[Name] + QStringLiteral(": \"%1\" under \"%2\" in %3")
                                          .arg(entry->text(), item->text(),
                                               QString::fromStdString(testing::PrintToString(language)));
        }
    }
    EXPECT_GT(commands, 200);
    EXPECT_GE(submenus, 1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(FormWalk, TheShortcutCardClosesFromTheCentreOfItsButton)
{
    form_->L1->trigger();
    QWidget* card = form_->sPanel60;
    ASSERT_TRUE(card->isVisible());
    TSpeedButton* close = form_->sSpeedButton75;
    const QPoint centre = close->geometry().center();
    // Nothing of the card lies over the button.
    ASSERT_EQ(card->childAt(centre), close);
    for (const QLabel* label : card->findChildren<QLabel*>())
        EXPECT_FALSE(label->geometry().intersects(close->geometry())) << label->text().toStdString();
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_FALSE(card->isVisible());
}

TEST_F(FormWalk, ARightClickOpensTheOwnersContextMenuAfterTheRelease)
{
    const struct {
        QWidget* owner;
        QMenu* menu;
    } owners[] = {
        {form_->Image1, form_->PopupMenu7},
        {form_->Image_mannnequin, form_->PopupMenu7},
        {form_->CheckListBox6, form_->PopupMenu9},
        {form_->TabSheet21, form_->PopupMenu2},
        {form_->ListBox2, form_->PopupMenuAccessoires},
        {form_->Image13, form_->PopupMenuAccessoires},
    };
    for (const auto& [owner, menu] : owners) {
        auto* area = qobject_cast<QAbstractScrollArea*>(owner);
        QWidget* target = area ? area->viewport() : owner;
        const QPoint at(5, 5);
        // The left click on the memo list shows a memo, which would ask
        // first about a changed page.
        form_->MemoModified = 0;
        // The left button opens nothing; the right press alone neither.
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->isVisible()) << owner->objectName().toStdString();
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << owner->objectName().toStdString();
        menu->hide();
    }
}

} // namespace
