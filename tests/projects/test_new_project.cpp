// The new-project dialog: the format it opens on, the format choices and
// their fields, "Créer", "Modifier" and "Annuler", and the kinds of a new
// mannequin.

#include "projects/project_fixture.h"

#include "canvas/tool_codes.h"
#include "platform/clipboard.h"
#include "platform/tspeedbutton.h"
#include "projects/page_formats.h"
#include "banks/bank_state.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;

namespace {

// Size of the picture Image1 holds. The tests compare it with drawingSize(), which a format choice
// changes as soon as it is picked.
QSize pageSize(TForm1* form)
{
    return {form->Image1->Picture().Width(), form->Image1->Picture().Height()};
}

// Drawing size as kept in the shared Canvas state. Picking a format updates it at once, before
// Créer or Modifier is pressed.
QSize drawingSize()
{
    return {Canvas.DrawingWidth, Canvas.DrawingHeight};
}

} // namespace

using NewProject = ProjectTest;
using translations::Language;

TEST_F(NewProject, WithoutAStoredFormatTheDialogProposesTheMannequinFormat)
{
    // With 0 the stored choice is not used, so the dialog opens on the mannequin choice at 470 x
    // 650.
    Shell.WindowLayout.UsePageFormat = 0;
    form->Nouveau_projet();
    EXPECT_FALSE(form->PageControl3->isHidden());
    EXPECT_TRUE(form->RadioButton10->isChecked());
    EXPECT_TRUE(form->RadioButton3->isChecked());
    EXPECT_EQ(drawingSize(), QSize(470, 650));
    EXPECT_EQ(Shell.PageFormatChoice, page_choice::Mannequin470x650);
    EXPECT_TRUE(form->PageControl3->tabText(form->PageControl3->indexOf(form->TabSheet2)).endsWith(QStringLiteral("Printemps)")));
}

TEST_F(NewProject, AStoredClipboardFormatWithAnEmptyClipboardFallsBackToA4)
{
    // With UsePageFormat at 1 the stored Clipboard choice is taken. An empty clipboard then gives
    // one box, answered OK, and the A4 choice is used instead.
    platform::clearClipboard();
    Shell.WindowLayout.UsePageFormat = 1;
    Shell.WindowLayout.PageFormatChoice = page_choice::Clipboard;
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->Nouveau_projet();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Le presse papier est vide")));
    EXPECT_TRUE(form->RadioButton7->isChecked());
    // The expected size comes from the same table the dialog reads, at the list's current index,
    // so the test holds whatever index the list opens on.
    const auto a4 = projects::formatSize(page_choice::A4, form->ComboBox8->currentIndex());
    ASSERT_TRUE(a4);
    EXPECT_EQ(drawingSize(), QSize(a4->width, a4->height));
}

TEST_F(NewProject, TheResolutionChangesTheA4SizeButNotTheOtherSize)
{
    form->Nouveau_projet();
    form->SelectRadio(form->RadioButton7);
    // Index 0 gives 2480 x 3508 and index 2 gives 827 x 1170. The resolution list scales only the
    // A4 choice.
    form->ComboBox8->setCurrentIndex(0);
    EXPECT_EQ(drawingSize(), QSize(2480, 3508));
    form->ComboBox8->setCurrentIndex(2);
    EXPECT_EQ(drawingSize(), QSize(827, 1170));
    // The other-size choice keeps the 827 x 1170 that A4 left. It does not follow the list back to
    // index 0.
    form->SelectRadio(form->RadioButton9);
    form->ComboBox8->setCurrentIndex(0);
    EXPECT_EQ(drawingSize(), QSize(827, 1170));
}

TEST_F(NewProject, ALetterInASizeFieldIsToldForItAndForTheEmptiedField)
{
    form->Nouveau_projet();
    form->SelectRadio(form->RadioButton9);
    // A valid value comes first, so the letter is the only fault when "12a" is typed.
    form->Edit4->setText(QStringLiteral("12"));
    {
        ScriptedBoxes boxes;
        // Two boxes are shown: the check empties the field and that change is told too, while the
        // letter's message comes last.
        boxes.answer(IDOK).answer(IDOK);
        form->Edit4->setText(QStringLiteral("12a"));
        EXPECT_EQ(boxes.count(), 2u);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Ceci n'est pas un nombre entier")));
        EXPECT_TRUE(form->Edit4->text().isEmpty());
    }
    form->Edit4->setText(QStringLiteral("1"));
    ScriptedBoxes once;
    once.answer(IDOK);
    // Emptied by hand from a valid value, the field gives just one box.
    form->Edit4->setText(QString());
    EXPECT_EQ(once.count(), 1u);
}

TEST_F(NewProject, AnIncompleteOrImpossibleOtherSizeGivesTheMannequinFormat)
{
    // Three refused pairs: a missing height, a zero width, and a size as large as 9999 x 9999.
    for (const auto& [width, height] : {std::pair{"1200", ""}, std::pair{"0", "900"}, std::pair{"9999", "9999"}}) {
        form->Nouveau_projet();
        form->SelectRadio(form->RadioButton9);
        {
            // Typed as they stand: the fields' own check is another test's.
            const QSignalBlocker quietWidth(form->Edit4);
            const QSignalBlocker quietHeight(form->Edit5);
            form->Edit4->setText(QString::fromLatin1(width));
            form->Edit5->setText(QString::fromLatin1(height));
        }
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // Créer refuses each pair with one box, falls back to the mannequin format and its choice,
        // and closes the dialog.
        form->SpeedButton23Click();
        ASSERT_EQ(boxes.count(), 1u) << width << " x " << height;
        EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("les dimensions quelconques")));
        EXPECT_EQ(pageSize(form), QSize(470, 650)) << width << " x " << height;
        EXPECT_EQ(Shell.PageFormatChoice, page_choice::Mannequin470x650);
        EXPECT_TRUE(form->PageControl3->isHidden());
    }
}

TEST_F(NewProject, CancellingKeepsThePageAndItsSize)
{
    // Before the dialog opens, the fixture's page and drawing sizes agree, so "before" stands for
    // both.
    const QSize before = pageSize(form);
    ASSERT_EQ(drawingSize(), before);
    form->Nouveau_projet();
    form->SelectRadio(form->RadioButton8);
    // Picking a format resizes the drawing at once, so Annuler has to put back both the drawing
    // size and the page.
    EXPECT_NE(drawingSize(), before);
    form->SpeedButton13Click();
    EXPECT_TRUE(form->PageControl3->isHidden());
    EXPECT_EQ(pageSize(form), before);
    EXPECT_EQ(drawingSize(), before);
}

TEST_F(NewProject, ModifyKeepsTheDrawingAtTheTopLeftOfTheNewSize)
{
    form->Nouveau_projet();
    // The red painted before Modifier must still be at (30, 20) once the page is 470 x 650, so the
    // drawing is kept from the top left.
    paint(clRed);
    form->SelectRadio(form->RadioButton10);
    form->SpeedButton196_modifierClick();
    EXPECT_EQ(pageSize(form), QSize(470, 650));
    EXPECT_EQ(form->Image1->Picture().image().pixel(30, 20), QColor(Qt::red).rgb());
    EXPECT_TRUE(Projects.ProjectModified);   // the project stays as it is
    EXPECT_TRUE(form->PageControl3->isHidden());
}

TEST_F(NewProject, CreatingAsksTheSaveQuestionOfADrawnPage)
{
    paint(clRed);
    // The page is given a file name first, then painted again so that it has unsaved changes when
    // Créer is pressed.
    saveAs(QStringLiteral("abcdefgh.jpg"));
    form->Nouveau_projet();
    paint(clRed);
    form->SelectRadio(form->RadioButton7);
    form->ComboBox8->setCurrentIndex(2);
    ScriptedBoxes boxes;
    // The single box is the save question. Answered No, the changes are dropped and the new page
    // is white, A4 at index 2, with no file name.
    boxes.answer(IDNO);
    form->SpeedButton23Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(pageSize(form), QSize(827, 1170));
    EXPECT_EQ(form->Image1->Picture().image().pixel(30, 20), QColor(Qt::white).rgb());
    EXPECT_TRUE(Projects.ProjectFile.isEmpty());
    // Creating sets the label back to the garment caption but leaves the language at French.
    EXPECT_EQ(Shell.LanguageId, Language::French);
    // The new page is a new garment's.
    EXPECT_EQ(form->Label25->text(), QString::fromUtf8("Vêtement"));
}

TEST_F(NewProject, CreatingKeepsTheInterfaceLanguage)
{
    // Switched to English before the dialog opens, the language survives Créer, and the label
    // takes its English caption.
    form->Anglais1Click();
    ASSERT_EQ(Shell.LanguageId, Language::English);
    form->Nouveau_projet();
    form->SpeedButton23Click();
    EXPECT_EQ(Shell.LanguageId, Language::English);
    EXPECT_EQ(form->Label25->text(), QStringLiteral("Garment"));
}

TEST_F(NewProject, AKindWithNinetyNineMannequinsDisablesCreate)
{
    // Kind 0 is given 99 mannequins and kind 1 is given 3. sSpeedButton1600Click opens the dialog
    // for a new mannequin.
    Banks.MannequinKindCounts[0] = 99;
    Banks.MannequinKindCounts[1] = 3;
    form->sSpeedButton1600Click();
    ASSERT_TRUE(form->RadioButton4->isChecked());
    {
        ScriptedBoxes boxes;
        boxes.answer(IDOK);
        // With kind 0 chosen, the change gives one box naming the 99 and disables Créer.
        form->ComboBox3Change();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("99")));
        EXPECT_FALSE(form->SpeedButton23->isEnabled());
    }
    form->ComboBox3->setCurrentIndex(1);
    form->ComboBox3Change();
    EXPECT_FALSE(form->SpeedButton23->isEnabled());
    // Label26 shows the mannequin count of the chosen kind.
    EXPECT_EQ(form->Label26->text(), QStringLiteral("3"));
    // Switching from RadioButton4 to RadioButton3 enables Créer again.
    form->SelectRadio(form->RadioButton3);
    EXPECT_TRUE(form->SpeedButton23->isEnabled());
}

TEST_F(NewProject, TheDialogMovesByItsPageAndAClickOnThePageClosesItAsCancelDoes)
{
    // The form is shown so that drags and clicks reach widgets that are laid out.
    form->show();
    const QSize before = drawingSize();
    form->Nouveau_projet();
    form->SelectRadio(form->RadioButton8);
    ASSERT_NE(drawingSize(), before);
    // Events are processed so that the dialog's position is settled before it is read.
    QApplication::processEvents();
    const QPoint at = form->PageControl3->pos();
    // A drag from a bare spot of the tab page moves the whole dialog by the same offset and leaves
    // it open.
    qztest::dragWithLeftButton(form->TabSheet2, qztest::bareSpot(form->TabSheet2), {25, -15});
    EXPECT_EQ(form->PageControl3->pos(), at + QPoint(25, -15));
    EXPECT_FALSE(form->PageControl3->isHidden());
    // A click on a control of the page is that control's.
    QTest::mouseClick(form->GroupBox1, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(form->PageControl3->isHidden());

    // A pencil is chosen so the test can see a click on the bare page reset the tool and put the
    // drawing size back, as cancelling does.
    Canvas.ToolCode = tool::Pencil;
    QTest::mouseClick(form->TabSheet2, Qt::LeftButton, Qt::NoModifier, qztest::bareSpot(form->TabSheet2));
    EXPECT_TRUE(form->PageControl3->isHidden());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_EQ(drawingSize(), before);
}

// Every control of the dialog stands whole on its page as the dialog opens,
// none lies over another ("Vêtement = Mannequin" stands ticked and cannot
// be changed), and the format frame holds the format choices, the
// resolution list and the two size fields, each field with its caption on
// its left.
TEST_F(NewProject, EveryControlOfTheDialogStandsWholeOnItsPageInEachLanguage)
{
    form->show();
    form->Nouveau_projet();
    for (const Language language : {Language::French, Language::English, Language::German}) {
        // Each language is applied in turn and laid out before any geometry is read.
        form->RunLanguageHandler(language);
        QApplication::processEvents();
        const QRect page = form->TabSheet2->rect();
        // A page over 300 pixels high rules out checking a dialog that was never laid out.
        ASSERT_GT(page.height(), 300);
        int controls = 0;
        // GroupBox1 is passed to the check apart from the rest, since the format controls lie
        // inside it.
        const QStringList faults = qztest::placementFaults(form->TabSheet2, page, {form->GroupBox1}, &controls);
        // More than 20 controls counted shows that the check walked the page's controls rather
        // than finding none.
        EXPECT_GT(controls, 20);
        EXPECT_TRUE(faults.isEmpty()) << language << ":\n" << faults.join('\n').toStdString();
        EXPECT_TRUE(form->CheckBox10->isChecked() && !form->CheckBox10->isEnabled());
        const QRect frame = form->GroupBox1->geometry();
        EXPECT_TRUE(page.contains(frame));
        for (QWidget* inside : std::initializer_list<QWidget*>{form->RadioButton7, form->RadioButton8, form->RadioButton9,
                                                               form->RadioButton10, form->RadioButton11, form->ComboBox8,
                                                               form->Edit4, form->Edit5, form->Label20, form->Label23})
        {
            EXPECT_TRUE(frame.contains(inside->geometry())) << inside->objectName().toStdString();
            // A click inside the frame reaches the control, not the frame.
            QWidget* hit = form->TabSheet2->childAt(inside->geometry().center());
            EXPECT_TRUE(hit == inside || inside->isAncestorOf(hit)) << inside->objectName().toStdString();
        }
        // Each caption's right edge must be at or left of its field's left edge, and their
        // vertical ranges must overlap, so the caption stands on its field's line.
        for (auto [caption, field] : {std::pair<QWidget*, QWidget*>{form->Label20, form->Edit4}, {form->Label23, form->Edit5}}) {
            EXPECT_LE(caption->geometry().right(), field->geometry().left());
            EXPECT_TRUE(caption->geometry().top() < field->geometry().bottom() &&
                        field->geometry().top() < caption->geometry().bottom());
        }
    }
}
