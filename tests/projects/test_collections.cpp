// Working years and collections in the main window: choosing a collection,
// creating one with its name rules, the year change and its questions.

#include "projects/project_fixture.h"

#include "platform/application.h"
#include "projects/collections.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <vector>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;

using Collections = ProjectTest;

TEST_F(Collections, ReselectingTheSelectedCollectionDoesNothing)
{
    // The combo box and the list start out on the same collection, and the click below relies on
    // that.
    ASSERT_EQ(form->ComboBox5->currentIndex(), form->ListBox3->currentRow());
    // Painting marks the project modified, so a real switch would have to ask about saving.
    paint(clRed);
    ScriptedBoxes noQuestion;   // no save question, no box at all
    // Clicking the row that is already selected must return before any save question, leaving the
    // modified flag and the selection alone.
    form->ListBox3Click();
    EXPECT_TRUE(Projects.ProjectModified);
    EXPECT_EQ(form->ListBox3->currentItem()->text(), QStringLiteral("Printemps"));
}

// A drawn page without a name: choosing another collection or year asks
// first whether to save it; Cancel there, or Yes and then Cancel in the
// save-as, keeps the page, the project and the lists on the collection and
// year they showed.
TEST_F(Collections, ASwitchCancelledAtTheQuestionOrInTheSaveAsKeepsThePageAndTheLists)
{
    // With this folder the list reads Utilisateur, Automne2025, Printemps. Row 2 is Printemps, and
    // row 1 is the other collection used below.
    QDir().mkpath(dataFile(QStringLiteral("Images/") + year() + QStringLiteral("/Automne2025")));
    form->SpeedButton1820Click();
    form->EnterYearFolder();
    form->ListBox3->setCurrentRow(2);
    form->ListBox3Click();
    ASSERT_EQ(form->ComboBox5->currentText(), QStringLiteral("Printemps"));
    paint(clRed);
    // The pixels are kept so that every cancelled switch can be checked to leave the page
    // untouched.
    const QImage page = form->Image1->Picture().image();
    const auto unchanged = [&] {
        EXPECT_EQ(form->Image1->Picture().image(), page);
        EXPECT_TRUE(Projects.ProjectModified);
        EXPECT_TRUE(Projects.ProjectFile.isEmpty());
        EXPECT_EQ(form->ListBox3->currentItem()->text(), QStringLiteral("Printemps"));
        EXPECT_EQ(form->ComboBox5->currentText(), QStringLiteral("Printemps"));
        EXPECT_EQ(form->ComboBox7->currentText(), year());
        EXPECT_EQ(form->ComboBox6->currentText(), year());
        EXPECT_EQ(Shell.WorkYear, year());
    };
    const struct {
        const char* way;
        std::function<void()> run;
    } switches[] = {
        {"another collection",
         [&] {
             form->ListBox3->setCurrentRow(1);
             // Cancelling the switch aborts the click handler with platform::EAbort instead of
             // returning normally.
             EXPECT_THROW(form->ListBox3Click(), platform::EAbort);
         }},
        {"another year",
         [&] {
             {
                 // Blocking signals keeps setCurrentIndex from running the year handler on its
                 // own. The handler then runs once, below, where its abort can be caught.
                 const QSignalBlocker quiet(form->ComboBox7);
                 form->ComboBox7->setCurrentIndex(form->ComboBox7->findText(QStringLiteral("2010")));
             }
             EXPECT_THROW(form->ComboBox7Change(), platform::EAbort);
         }},
    };
    // Two switches times two answers make four runs. Each must leave the state exactly as before,
    // so later runs start from the same page.
    for (const auto& change : switches) {
        for (const bool throughTheSaveAs : {false, true}) {
            SCOPED_TRACE(std::string(change.way) + (throughTheSaveAs ? ", Yes then Cancel" : ", Cancel"));
            ScriptedBoxes boxes;
            qztest::ScriptedDialogs dialogs;
            // Yes leads to the save-as, and an empty file name there plays the part of its Cancel.
            boxes.answer(throughTheSaveAs ? IDYES : IDCANCEL);
            if (throughTheSaveAs)
                dialogs.file(QString());
            change.run();
            // Only the unnamed-drawing question may appear. No second box follows either answer.
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().title, QStringLiteral("Dessin sans nom"));
            EXPECT_EQ(dialogs.files().size(), throughTheSaveAs ? 1u : 0u);
            unchanged();
        }
    }
}

TEST_F(Collections, ANewCollectionIsLastInBothListsAndSelected)
{
    // "Automne 2025" sorts before "Printemps", yet it must be appended as the last row rather than
    // inserted in order.
    form->Edit2->setText(QStringLiteral("Automne 2025"));   // sorts before "Printemps"
    ScriptedBoxes noBox;
    form->SpeedButton1810Click();

    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Images/") + year() + QStringLiteral("/Automne 2025"))).isDir());
    ASSERT_EQ(form->ListBox3->count(), 3);
    EXPECT_EQ(form->ListBox3->item(2)->text(), QStringLiteral("Automne 2025"));
    EXPECT_EQ(form->ListBox3->currentRow(), 2);
    EXPECT_EQ(form->ComboBox5->count(), 3);
    EXPECT_EQ(form->ComboBox5->currentIndex(), 2);
    EXPECT_EQ(form->Label54->text(), QStringLiteral("Automne 2025"));
    // The busy counter must be back at zero once the selection of the new collection ends.
    EXPECT_EQ(form->CollectionSelectBusy, 0);
}

TEST_F(Collections, RefusedNamesShowTheirRuleAndCreateNothing)
{
    struct Case {
        const char* name;
        const char* textStart;
        const char* title;
    };
    // The titles differ by rule. The hyphen and dot rules use "Message de LOOKBOOK", while the
    // hyphen text names Couturaline and the underscore text names Collection. The duplicate's
    // title repeats the name as it was typed.
    const Case cases[] = {
        {"", "Veuillez saisir un Nom valide", "Information de Couturaline"},
        {"Utilisateur", "Nom réservé", "Information de Couturaline"},
        {"Automne", "Veuillez saisir 8 caractères", "Information de Couturaline"},
        {"Robe-bleue.ete", "Les caractères '-' ,  '_' et '.' sont interdit\ndans un Nom de Couturaline",
         "Message de LOOKBOOK"},
        {"Robe_bleue", "Les caractères '-' ,  '_' et '.' sont interdit\ndans un Nom de Collection",
         "Message de LOOKBOOK"},
        {"../../../../etc", "Veuillez saisir un Nom valide", "Information de Couturaline"},
        {"PRINTEMPS", "Il existe déjà une collection", "Collection-> PRINTEMPS"},
    };
    // The folder listing taken before the loop proves at the end that no refused name created
    // anything.
    const QStringList before = QDir(dataFile(QStringLiteral("Images/") + year())).entryList(QDir::AllEntries);
    for (const Case& c : cases) {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        form->Edit2->setText(QString::fromUtf8(c.name));
        form->SpeedButton1810Click();
        // Each refusal shows exactly one box, answered with OK, and leaves the list at its two
        // rows.
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8(c.textStart))) << c.name;
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(form->ListBox3->count(), 2) << c.name;
    }
    EXPECT_EQ(QDir(dataFile(QStringLiteral("Images/") + year())).entryList(QDir::AllEntries), before);
}

TEST_F(Collections, AYearAfterThisOneIsRefused)
{
    const QString next = QString::number(QDate::currentDate().year() + 1);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    // No signals are blocked here, so setting the index runs the year change at once. The refusal
    // then puts both combo boxes and the work year back.
    form->ComboBox7->setCurrentIndex(form->ComboBox7->findText(next));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("Année postérieure")));
    EXPECT_EQ(form->ComboBox7->currentText(), year());
    EXPECT_EQ(form->ComboBox6->currentText(), year());
    EXPECT_EQ(Shell.WorkYear, year());
}

TEST_F(Collections, AMissingYearIsCreatedOnYes)
{
    ScriptedBoxes boxes;
    // Two answers are queued: Yes to create the missing year, then OK for the box titled with that
    // year.
    boxes.answer(IDYES).answer(IDOK);
    form->ComboBox7->setCurrentIndex(form->ComboBox7->findText(QStringLiteral("2010")));
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith(QString::fromUtf8("Année sélectionnée non trouvée")));
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("2010"));
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Images/2010"))).isDir());
    EXPECT_EQ(Shell.WorkYear, QStringLiteral("2010"));
    EXPECT_EQ(form->ComboBox6->currentText(), QStringLiteral("2010"));
    // A year without collections: "Utilisateur" alone.
    ASSERT_EQ(form->ListBox3->count(), 1);
    // The new year has no collections, so only "Utilisateur" is listed and selected.
    EXPECT_EQ(form->Label54->text(), QStringLiteral("Utilisateur"));
}

TEST_F(Collections, AMissingYearRefusedGoesBackToTheRecordedYear)
{
    ScriptedBoxes boxes;
    // No leaves the folder uncreated and returns to the year recorded before, with its two
    // collections.
    boxes.answer(IDNO);
    form->ComboBox7->setCurrentIndex(form->ComboBox7->findText(QStringLiteral("2010")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Images/2010"))));
    EXPECT_EQ(form->ComboBox7->currentText(), year());
    EXPECT_EQ(form->ComboBox6->currentText(), year());
    EXPECT_EQ(Shell.WorkYear, year());
    ASSERT_EQ(form->ListBox3->count(), 2);
    EXPECT_EQ(form->ListBox3->item(1)->text(), QStringLiteral("Printemps"));
}

// The collections list draws its own rows, as high as the collection icon
// and 2 pixels: the icon stands before every collection but not before
// "Utilisateur", whose name is indented all the same, 8 pixels after the
// icon's place.
TEST_F(Collections, TheCollectionsListDrawsTheIconBeforeEveryCollectionButTheYearFolder)
{
    QListWidget* const list = form->ListBox3;
    ASSERT_EQ(list->count(), 2);
    QAbstractItemDelegate* const delegate = list->itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(list);
    // Clearing the selected state makes the row draw on the base colour, which the column scan
    // below compares against.
    option.state &= ~QStyle::State_Selected;
    option.font = list->font();
    const QRgb base = list->palette().color(QPalette::Base).rgb();

    // The columns of a row drawn alone where anything but the base colour
    // stands.
    const auto drawnColumns = [&](int row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QSize size = delegate->sizeHint(option, index);
        // The row height is 18, that is the 16-pixel icon plus 2.
        EXPECT_EQ(size.height(), 18) << "row " << row;
        QImage shot(220, size.height(), QImage::Format_RGB32);
        shot.fill(base);
        option.rect = shot.rect();
        QPainter painter(&shot);
        delegate->paint(&painter, option, index);
        painter.end();
        std::vector<int> columns;
        // For each column the first differing pixel is enough to record it, so the inner loop
        // breaks there.
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (shot.pixel(x, y) != base) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };

    const std::vector<int> yearFolder = drawnColumns(0);
    const std::vector<int> collection = drawnColumns(1);
    ASSERT_FALSE(yearFolder.empty());
    ASSERT_FALSE(collection.empty());
    // On the "Utilisateur" row nothing is drawn before x = 24, which is the 16-pixel icon place
    // plus the 8-pixel gap.
    EXPECT_GE(yearFolder.front(), 24) << "nothing stands in the icon's place before \"Utilisateur\"";
    EXPECT_LT(collection.front(), 16) << "the collection icon stands at the row's left";
    // The first drawn column at or past 16 is taken as the start of the name, after the icon.
    const auto textStart = std::find_if(collection.begin(), collection.end(), [](int x) { return x >= 16; });
    ASSERT_NE(textStart, collection.end());
    EXPECT_GE(*textStart, 24) << "the name starts 8 pixels after the icon";
}
