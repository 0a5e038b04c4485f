// The floating panels in French and in English: every caption they show
// fits its control, no two of their buttons read the same, and their
// controls lie whole on their page, none over another.

#include "main_window_fixture.h"

#include "canvas/canvas_state.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "translations/language_test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

using qztest::MainWindowTest;

namespace {

// The check boxes and radio buttons of `page` that show no caption and so
// say nothing, but the recall panel's switch of the year list it stands by.
QStringList captionlessChoices(QWidget* page)
{
    QStringList faults;
    for (QAbstractButton* box : page->findChildren<QAbstractButton*>()) {
        if (!qztest::shownWithin(box, page) || box->objectName().isEmpty() || !box->text().isEmpty())
            continue;
        if ((qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box))
            && box->objectName() != QStringLiteral("CheckBox15"))
            faults << box->objectName() + QStringLiteral(" shows no caption");
    }
    return faults;
}

// The captions that two shown buttons of `page` share, but the "All" of
// the traces row and of the groups row of the trace pane, each in its row.
QStringList repeatedButtonCaptions(QWidget* page)
{
    const QSet<QString> eachInItsRow{QStringLiteral("sSpeedButton129_sup"), QStringLiteral("sSpeedButton138_sup")};
    QStringList faults;
    QHash<QString, QString> seen;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        const QString caption = button->text().trimmed();
        if (caption.isEmpty() || !qztest::shownWithin(button, page))
            continue;
        if (seen.contains(caption) && !(eachInItsRow.contains(seen[caption]) && eachInItsRow.contains(button->objectName())))
            faults << QStringLiteral("%1 and %2 both read \"%3\"").arg(seen[caption], button->objectName(), caption);
        else
            seen.insert(caption, button->objectName());
    }
    return faults;
}

// The pages of a panel: each tab of a page control, or the panel itself.
QList<QWidget*> pagesOf(QWidget* panel)
{
    QList<QWidget*> pages;
    if (auto* tabs = qobject_cast<QTabWidget*>(panel)) {
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->widget(i);
    } else {
        pages << panel;
    }
    return pages;
}

// Faults of `row`, controls meant to read as one line from left to right:
// each must stand on the line of the first and end before the next begins.
QStringList notOneLine(const QList<QWidget*>& row)
{
    QStringList faults;
    const QWidget* first = row.first();
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QWidget* control = row[i];
        const int middle = control->geometry().center().y();
        if (middle < first->y() || middle >= first->y() + first->height())
            faults << control->objectName() + " is not on the line of " + first->objectName();
        if (i + 1 < row.size()) {
            const int width = qobject_cast<const QLabel*>(control) ? control->sizeHint().width() : control->width();
            if (control->x() + width > row[i + 1]->x())
                faults << control->objectName() + " runs into " + row[i + 1]->objectName();
        }
    }
    return faults;
}

} // namespace

using FloatingPanels = MainWindowTest;
using translations::Language;

TEST_F(FloatingPanels, CaptionsFitAndControlsStandWholeInFrenchAndEnglish)
{
    TForm1* form = build();
    Canvas.MannequinNumber = 0;
    form->show();
    // The floating panels not looked at before, and those whose captions
    // changed with the languages.
    const char* const panels[] = {
        "PageControl1", "PageControl3", "PageControl4", "PageControl5", "PageControl6", "PageControl9",
        "PageControl12", "Panel12",     "sPanel9",      "sPanel10",     "sPanel15",     "sPanel16",
        "sPanel17",     "sPanel37",     "sPanel40",     "sPanel53",     "sPanel56",     "sPanel75",
        "sPanel77",     "sPanel80",     "sPanel83",     "sPanel86",     "sPanel89",     "sPanel90",
        "sPanel91",     "sPanel92",
    };
    for (const Language language : {langtest::French, langtest::English}) {
        langtest::runLanguage(form, language);
        for (const char* name : panels) {
            auto* panel = qobject_cast<QWidget*>(form->ControlNamed(QString::fromLatin1(name)));
            ASSERT_NE(panel, nullptr) << name;
            panel->show();
            for (QWidget* page : pagesOf(panel)) {
                int count = 0;
                QStringList faults = qztest::clippedCaptions(page) + captionlessChoices(page) + repeatedButtonCaptions(page);
                // The memo state label and its value take turns at one place;
                // a frame may stand around controls that lie whole inside it.
                faults += qztest::placementFaults(page, page->rect(), {}, &count, [form](QWidget* a, QWidget* b) {
                    auto frames = [](const QWidget* frame, const QWidget* control) {
                        return qobject_cast<const QGroupBox*>(frame) && frame->geometry().contains(control->geometry());
                    };
                    return QSet<QWidget*>{a, b} == QSet<QWidget*>{form->sLabel9, form->sLabel10} || frames(a, b) ||
                           frames(b, a);
                });
                EXPECT_TRUE(faults.isEmpty())
                    << name << " / " << page->objectName().toStdString() << " in language " << language << ":\n"
                    << faults.join('\n').toStdString();
            }
            panel->hide();
        }
    }
}

// The zone panel's three commands (select the zone, enlarge it, reduce it)
// show three different pictures.
TEST_F(FloatingPanels, TheZonePanelsCommandsShowDifferentPictures)
{
    TForm1* form = build();
    QStringList glyphs;
    for (TSpeedButton* button : {form->SpeedButton9711, form->SpeedButton97111, form->SpeedButton9911}) {
        const QString glyph = TForm1::designGlyphName(button);
        EXPECT_FALSE(glyph.isEmpty()) << button->objectName().toStdString();
        EXPECT_FALSE(glyphs.contains(glyph)) << button->objectName().toStdString() << " shows " << glyph.toStdString();
        glyphs << glyph;
    }
}

// The enlarged preview of the scrapbook and of the models fills its panel:
// the picture large, the bar with "Close" along the bottom edge, both whole.
// On a 1280 x 800 screen (a window of 1280 x 760 under its title bar), whose
// drawing area is shorter than the panel, the picture shrinks so that the
// whole panel, its Close bar included, shows.
TEST_F(FloatingPanels, TheEnlargedPreviewFillsItsPanelAboveItsCloseBar)
{
    TForm1* form = build();
    form->show();
    for (const QSize size : {QSize(1600, 1000), QSize(1280, 760)}) {
        qztest::showNormalAt(form, size);
        const QWidget* view = form->ScrollBox5->viewport();
        const QRect inView(view->mapToGlobal(QPoint(0, 0)), view->size());
        for (auto open : {&TForm1::SpeedButton1530Click, &TForm1::SpeedButton746Click}) {
            form->sPanel37->hide();
            std::invoke(open, form);
            ASSERT_FALSE(form->sPanel37->isHidden());
            const std::string at = std::to_string(size.width()) + " x " + std::to_string(size.height());
            const QRect panel = form->sPanel37->rect();
            const QRect picture = form->Image901->geometry();
            const QRect bar = form->sPanel38->geometry();
            EXPECT_TRUE(panel.contains(picture) && panel.contains(bar)) << at;
            EXPECT_TRUE(inView.contains(QRect(form->sPanel37->mapToGlobal(QPoint(0, 0)), panel.size()))) << at;
            EXPECT_GE(picture.width() * 10, panel.width() * (size.width() == 1600 ? 9 : 6)) << at;
            EXPECT_LE(picture.bottom(), bar.top()) << at;
            EXPECT_GE(bar.bottom(), panel.bottom() - 4) << at;
            EXPECT_TRUE(form->sPanel38->rect().contains(form->sSpeedButton160->geometry())) << at;
            int count = 0;
            EXPECT_TRUE(qztest::placementFaults(form->sPanel37, panel, {}, &count).isEmpty()) << at;
            form->sSpeedButton160->click();
            EXPECT_TRUE(form->sPanel37->isHidden()) << at;
        }
    }
}

// The numbers that the recall panel and the new-project dialog show read with
// their captions: "P/ Nombre -> 1 / 3" on the recall panel, "4 fichiers de la
// collection" and "5 mannequins en banque" in the dialog, which opens on its
// new-project page.
TEST_F(FloatingPanels, CountersReadWithTheirCaptions)
{
    TForm1* form = build();
    form->show();
    EXPECT_EQ(form->PageControl3->widget(0), form->TabSheet2);
    const QList<QList<QWidget*>> rows = {
        {form->Label70, form->Label71, form->Label710, form->Label68},
        {form->Label19, form->Label18},
        {form->Label22, form->Label21},
    };
    const char* const recallCaptions[] = {"P/ Nombre ->", "P/ Number ->"};
    for (const Language language : {langtest::French, langtest::English}) {
        langtest::runLanguage(form, language);
        EXPECT_EQ(form->Label70->text(), QString::fromUtf8(recallCaptions[translations::LanguageIndex(language)]));
        EXPECT_EQ(form->Label710->text(), QStringLiteral("/"));
        for (QLabel* caption : {form->Label18, form->Label21})
            EXPECT_FALSE(caption->text().isEmpty()) << caption->objectName().toStdString();
        for (const QList<QWidget*>& row : rows) {
            const QStringList faults = notOneLine(row);
            EXPECT_TRUE(faults.isEmpty()) << "language " << language << ": " << faults.join('\n').toStdString();
        }
    }
    EXPECT_EQ(form->Label18->text(), QStringLiteral("files in the collection"));
    EXPECT_EQ(form->Label21->text(), QStringLiteral("mannequins in the bank"));
}

// The scrapbook pane reads in sections, each caption beside or above what it
// names, and stands whole in the left pane of a 1280 x 800 window; the shape
// palettes show a different picture for each of their tools.
TEST_F(FloatingPanels, TheScrapbookPaneSetsEachCaptionByItsControls)
{
    TForm1* form = build();
    form->resize(1280, 800);
    form->show();
    form->sSpeedButton107Click();
    ASSERT_TRUE(form->sPanel71->isVisible());
    const QList<QList<QWidget*>> rows = {
        {form->Label158, form->Label173},
        {form->Label164, form->Label1640, form->Label159},
        {form->Label172, form->SpeedButton149, form->SpeedButton150},
        {form->Label169, form->sComboBox1},
    };
    auto above = [](const QWidget* caption, const QWidget* control) {
        return caption->geometry().bottom() < control->y() && control->y() - caption->geometry().bottom() <= 12;
    };
    for (const Language language : {langtest::French, langtest::English}) {
        langtest::runLanguage(form, language);
        QStringList faults;
        for (const QList<QWidget*>& row : rows)
            faults += notOneLine(row);
        for (QWidget* page : {static_cast<QWidget*>(form->sPanel71), static_cast<QWidget*>(form->sPanel72)}) {
            int count = 0;
            faults += qztest::placementFaults(page, page->rect(), {}, &count);
            faults += qztest::clippedCaptions(page);
        }
        EXPECT_TRUE(faults.isEmpty()) << "language " << language << ":\n" << faults.join('\n').toStdString();
        EXPECT_TRUE(above(form->Label160, form->SpeedButton7));
        EXPECT_TRUE(above(form->Label158, form->SpeedButton123));
        EXPECT_TRUE(above(form->Label161, form->sPanel72));
        EXPECT_EQ(form->Label171->parentWidget(), form->sPanel75);
        EXPECT_TRUE(above(form->Label171, form->sDecimalSpinEdit4));
    }
    // Whole in the left pane of the smaller window.
    for (QWidget* control : form->sPanel71->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden())
            continue;
        const QRect inPane(control->mapTo(form->sPanel11, QPoint(0, 0)), control->size());
        EXPECT_TRUE(form->sPanel11->rect().contains(inPane)) << control->objectName().toStdString();
    }
    for (QWidget* palette : {static_cast<QWidget*>(form->sPanel72), static_cast<QWidget*>(form->sPanel35)}) {
        QHash<QString, QString> shownBy;
        for (TSpeedButton* button : palette->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly)) {
            const QString glyph = TForm1::designGlyphName(button);
            if (glyph.isEmpty())
                continue;
            EXPECT_FALSE(shownBy.contains(glyph)) << button->objectName().toStdString() << " shows the picture of "
                                                  << shownBy.value(glyph).toStdString();
            shownBy.insert(glyph, button->objectName());
        }
    }
    EXPECT_EQ(TForm1::designGlyphName(form->SpeedButton133), QStringLiteral("rect_full"));
    EXPECT_EQ(TForm1::designGlyphName(form->SpeedButton131), QStringLiteral("roundrect_full"));
}

// The target pane's orientation list speaks the interface language and keeps
// the chosen orientation; its value label follows.
TEST_F(FloatingPanels, TheTargetPanesOrientationsFollowTheLanguage)
{
    TForm1* form = build();
    ASSERT_EQ(form->ComboBox9->count(), 3);
    form->ComboBox9->setCurrentIndex(2);
    form->ComboBox9Change();
    EXPECT_EQ(form->Label218->text(), QStringLiteral("-45° G"));
    langtest::runLanguage(form, langtest::English);
    EXPECT_EQ(form->ComboBox9->currentIndex(), 2);
    EXPECT_EQ(form->ComboBox9->itemText(0), QStringLiteral("15° to the left"));
    EXPECT_EQ(form->ComboBox9->itemText(2), QStringLiteral("45° to the left"));
    EXPECT_EQ(form->Label218->text(), QStringLiteral("-45° L"));
    form->ComboBox9->setCurrentIndex(1);
    form->ComboBox9Change();
    EXPECT_EQ(form->Label218->text(), QStringLiteral("45° R"));
    langtest::runLanguage(form, langtest::French);
    EXPECT_EQ(form->ComboBox9->itemText(1), QStringLiteral("45° vers la droite"));
    EXPECT_EQ(form->Label218->text(), QStringLiteral("45° D"));
}

// The zone panel and the aid-layer panel open as wide as designed and as
// tall as their controls (the designed heights left a third of each empty);
// the zone panel's title stands above its commands.
TEST_F(FloatingPanels, TheZoneAndAidLayerPanelsAreAsTallAsTheirControls)
{
    TForm1* form = build();
    form->show();
    struct Case {
        void (TForm1::*open)();
        QWidget* panel;
        int width;
    };
    const Case cases[] = {{&TForm1::SpeedButton88Click, form->sPanel53, 185},
                          {&TForm1::SpeedButton166Click, form->sPanel80, 185}};
    for (const Case& c : cases) {
        std::invoke(c.open, form);
        ASSERT_TRUE(c.panel->isVisible()) << c.panel->objectName().toStdString();
        EXPECT_EQ(c.panel->width(), c.width);
        int lowest = 0;
        for (QWidget* control : c.panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden())
                continue;
            EXPECT_TRUE(c.panel->rect().contains(control->geometry())) << control->objectName().toStdString();
            lowest = std::max(lowest, control->geometry().bottom());
        }
        EXPECT_LE(c.panel->height() - 1 - lowest, 8) << c.panel->objectName().toStdString();
    }
    EXPECT_LT(form->Label106->geometry().bottom(), form->SpeedButton9711->y());
}

// The new-project dialog opens as tall as the controls of its taller page
// (the designed 377 left a strip empty under them), both pages whole.
TEST_F(FloatingPanels, TheNewProjectDialogIsAsTallAsItsPages)
{
    TForm1* form = build();
    form->show();
    form->Nouveau_projet();
    ASSERT_TRUE(form->PageControl3->isVisible());
    EXPECT_EQ(form->PageControl3->width(), 410);
    int lowest = 0;
    for (QWidget* page : {static_cast<QWidget*>(form->TabSheet2), static_cast<QWidget*>(form->TabSheet1)}) {
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden())
                continue;
            EXPECT_LE(control->geometry().bottom(), form->TabSheet2->height() - 1) << control->objectName().toStdString();
            lowest = std::max(lowest, control->geometry().bottom());
        }
    }
    EXPECT_LE(form->TabSheet2->height() - 1 - lowest, 8);
    EXPECT_LT(form->PageControl3->height(), 377);
}

// The project browser: whole tab captions, and on each tab every caption
// beside its value, in French and in English.
TEST_F(FloatingPanels, TheProjectBrowserShowsWholeTabsAndCaptionsBesideTheirValues)
{
    TForm1* form = build();
    form->show();
    Shell.CategoryCounts[0] = 12;
    Shell.CategoryCounts[1] = 34;
    Shell.CategoryCounts[2] = 56;
    Shell.NoModelProjectCount = 78;
    const std::pair<QLabel*, QLabel*> besides[] = {
        {form->Label39, form->Label36}, {form->Label37, form->Label38}, {form->Label35, form->Label7},
        {form->Label33, form->Label34}, {form->Label2, form->Label3},   {form->Label9, form->Label74},
        {form->Label1, form->Label40},  {form->Label41, form->Label42}, {form->Label44, form->Label56},
        {form->Label56, form->Label560}, {form->Label560, form->Label45},
    };
    for (const Language language : {langtest::French, langtest::English}) {
        langtest::runLanguage(form, language);
        form->ShowBrowserTabCaptions(false);
        QTabBar* bar = form->PageControl15->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
                << bar->tabText(i).toStdString() << " in language " << language;
            EXPECT_LE(tab.right(), bar->width()) << bar->tabText(i).toStdString() << " in language " << language;
        }
        for (QWidget* page : {form->TabSheet18, form->TabSheet19, form->TabSheet20, form->TabSheet21}) {
            form->PageControl15->setCurrentWidget(page);
            int count = 0;
            const QStringList faults =
                qztest::clippedCaptions(page) + qztest::placementFaults(page, page->rect(), {}, &count);
            EXPECT_TRUE(faults.isEmpty()) << page->objectName().toStdString() << " in language " << language << ":\n"
                                          << faults.join('\n').toStdString();
        }
        for (const auto& [caption, value] : besides) {
            EXPECT_FALSE(caption->isHidden() || value->isHidden()) << caption->objectName().toStdString();
            EXPECT_EQ(caption->parentWidget(), value->parentWidget()) << caption->objectName().toStdString();
            EXPECT_EQ(caption->y(), value->y()) << caption->objectName().toStdString();
            EXPECT_GT(value->x(), caption->geometry().right()) << caption->objectName().toStdString();
            EXPECT_LT(value->x() - caption->geometry().right(), 12) << caption->objectName().toStdString();
        }
    }
}
