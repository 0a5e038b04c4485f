// The page setup panel: converting the page, going back to the size of the
// opening, and the sizes it refuses.

#include "projects/project_fixture.h"

#include "canvas/tool_codes.h"
#include "platform/tspeedbutton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;

namespace {

QSize shownPageSize(TForm1* form)
{
    return {form->Image1->Picture().Width(), form->Image1->Picture().Height()};
}

} // namespace

using PageSetup = ProjectTest;
using translations::Language;

TEST_F(PageSetup, ApplyThenCancelGoesBackToTheOpeningPage)
{
    form->Nouveau_projet();
    form->SelectRadio(form->RadioButton10);
    form->SpeedButton23Click();
    ASSERT_EQ(shownPageSize(form), QSize(470, 650));
    paint(clRed);
    form->show();
    form->Reduction470_650();
    ASSERT_TRUE(form->sPanel40->isVisible());
    ASSERT_LT(470, form->ScrollBox5->width() - 20);
    ASSERT_LT(650, form->ScrollBox5->height() - 20);

    form->sCheckBox8->setChecked(false);
    form->sSpeedButton016Click();   // "827/1170", the default option
    EXPECT_EQ(shownPageSize(form), QSize(825, 1170));
    EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), QSize(825, 1170));
    EXPECT_EQ(form->Image1->Picture().image().pixel(30, 20), QColor(Qt::red).rgb());
    form->sRadioButton1->setChecked(true);
    form->sSpeedButton016Click();
    EXPECT_EQ(shownPageSize(form), QSize(470, 650));

    form->sSpeedButton028Click();   // back to the page of the opening
    EXPECT_EQ(shownPageSize(form), QSize(470, 650));
    EXPECT_EQ(form->Image1->Picture().image().pixel(30, 20), QColor(Qt::red).rgb());
    EXPECT_TRUE(Projects.ProjectModified);

    form->sSpeedButton94Click();    // applied already: closes only
    EXPECT_FALSE(form->sPanel40->isVisible());
    EXPECT_EQ(shownPageSize(form), QSize(470, 650));
}

TEST_F(PageSetup, AnEmptyOrImpossibleTypedSizeIsRefused)
{
    form->show();
    form->Reduction470_650();
    const QSize before = shownPageSize(form);
    form->sRadioButton16->setChecked(true);
    form->sRadioButton16Click();
    form->Edit6->setText(QStringLiteral("500"));
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->sSpeedButton016Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QString::fromUtf8("les dimensions quelconques")));
    EXPECT_EQ(shownPageSize(form), before);
}

TEST_F(PageSetup, ThePanelMovesWhenDraggedAndAClickClosesIt)
{
    form->show();
    form->Reduction470_650();
    ASSERT_TRUE(form->sPanel40->isVisible());
    const QPoint at = form->sPanel40->pos();
    qztest::dragWithLeftButton(form->sPanel40, qztest::bareSpot(form->sPanel40), {12, 34});
    EXPECT_EQ(form->sPanel40->pos(), at + QPoint(12, 34));
    EXPECT_TRUE(form->sPanel40->isVisible());
    Canvas.ToolCode = tool::Pencil;
    QTest::mouseClick(form->sPanel40, Qt::LeftButton, Qt::NoModifier, qztest::bareSpot(form->sPanel40));
    EXPECT_TRUE(form->sPanel40->isHidden());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
}

// Every control of the panel stands whole on it in each language, none over
// another, the buttons show their whole captions, each size field has its
// caption on its left, and the working year's field stays out of sight.
TEST_F(PageSetup, EveryControlOfThePanelStandsWholeOnIt)
{
    form->show();
    form->Reduction470_650();
    ASSERT_FALSE(form->sPanel40->isHidden());
    for (const Language language : {Language::French, Language::English, Language::German}) {
        form->RunLanguageHandler(language);
        QApplication::processEvents();
        int controls = 0;
        const QStringList faults =
            qztest::placementFaults(form->sPanel40, form->sPanel40->rect(), {form->sRadioGroup1}, &controls);
        EXPECT_GE(controls, 10);
        EXPECT_TRUE(faults.isEmpty()) << language << ":\n" << faults.join('\n').toStdString();
        for (QWidget* button : std::initializer_list<QWidget*>{form->sSpeedButton016, form->sSpeedButton028,
                                                               form->sSpeedButton94})
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        for (auto [caption, field] : {std::pair<QWidget*, QWidget*>{form->Label239, form->Edit6}, {form->Label247, form->Edit7}}) {
            EXPECT_LE(caption->geometry().right(), field->geometry().left());
            EXPECT_TRUE(caption->geometry().top() < field->geometry().bottom() &&
                        field->geometry().top() < caption->geometry().bottom());
        }
        EXPECT_TRUE(form->Edit14->isHidden());
        // No empty band under the last control.
        EXPECT_LE(form->sPanel40->height() - 1 - form->sPanel40->childrenRect().bottom(), 12) << language;
    }
}

// The panel opens as designed: the A4 page chosen, the drawing scaled, the
// typed size waiting; its buttons are its own three (the colour pane's
// "Apply" and "Cancel" stand on the colour pane).
TEST_F(PageSetup, ThePanelOpensOnItsDesignedChoicesWithItsOwnButtons)
{
    form->show();
    form->Reduction470_650();
    ASSERT_TRUE(form->sPanel40->isVisible());
    EXPECT_TRUE(form->sRadioButton2->isChecked());
    EXPECT_TRUE(form->sCheckBox8->isChecked());
    EXPECT_FALSE(form->Edit6->isEnabled());
    EXPECT_FALSE(form->Edit7->isEnabled());
    QStringList buttons;
    for (const TSpeedButton* b : form->sPanel40->findChildren<TSpeedButton*>())
        if (!b->isHidden())
            buttons << b->text();
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Annuler", "Appliquer", "Ok Sortie"}));
    EXPECT_TRUE(form->sPanel81_couleur->isAncestorOf(form->SpeedButton168));
    EXPECT_TRUE(form->sPanel81_couleur->isAncestorOf(form->SpeedButton167));
}
