// The start-up steps set the start values of panes hidden at the start
// without building them: a pane built afterwards shows what the steps set,
// in the order they set it.
#include "main_window_fixture.h"

#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace {

using FormId = TForm1::FormId;
using translations::Language;

QSize pictureSize(const TImage* image)
{
    return QSize(image->Picture().Width(), image->Picture().Height());
}

TEST(StartStepsWhenUsed, PanesBuiltAfterTheStartValuesShowThem)
{
    qztest::TempHome home;
    std::unique_ptr<TForm1> form(new TForm1);
    const FormId waiting[] = {FormId::sPanel77, FormId::sPanel23, FormId::sPanel22, FormId::sPanel26,
                              FormId::PageControl4};
    for (FormId pane : waiting)
        ASSERT_FALSE(form->formBuilt(pane)) << TForm1::formName(pane);

    form->CreateStartPictures();
    form->EnterStartFolders();
    form->ResetPlacementState();
    form->PlaceMemoPageAndRulerBars();
    // A later size reaches the labels, not the first one.
    Canvas.DrawingWidth = 640;
    Canvas.DrawingHeight = 480;
    form->ShowPageSizeLabels();
    for (FormId pane : waiting)
        EXPECT_FALSE(form->formBuilt(pane)) << TForm1::formName(pane);
    // A pane not built yet stands where the built pane will.
    const QWidget* standing = form->paneAsItStands(FormId::sPanel77);
    const QRect designed = standing->geometry();
    EXPECT_FALSE(form->formBuilt(FormId::sPanel77));

    // The panes, built now, show the start values.
    EXPECT_EQ(form->sPanel77.get(), standing);
    EXPECT_EQ(form->sPanel77->geometry(), designed);
    EXPECT_EQ(form->Label4->text(), QStringLiteral("640"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("480"));
    EXPECT_EQ(pictureSize(form->Image3), QSize(145, 125));
    EXPECT_EQ(pictureSize(form->Image4), QSize(70, 70));
    EXPECT_EQ(pictureSize(form->Image111254), QSize(150, 110));
    EXPECT_EQ(pictureSize(form->Image5), QSize(148, 189));
    for (TSpeedButton* bankButton :
         {form->SpeedButton52.get(), form->SpeedButton53.get(), form->SpeedButton54.get(), form->SpeedButton55.get()})
        EXPECT_TRUE(bankButton->Glyph().availableSizes().contains(QSize(52, 52))) << bankButton->objectName().toStdString();
    EXPECT_EQ(form->PageControl4->x(), 1320);
    EXPECT_EQ(form->PageControl4->size(), QSize(180, 655));
    EXPECT_EQ(form->PageControl4->currentWidget(), form->TabSheet3.get());
    EXPECT_EQ(form->UpDown4->Position(), 1);
}

TEST(StartStepsWhenUsed, TheVolumePanesAndTheProjectResetWaitForTheirPanes)
{
    qztest::TempHome home;
    std::unique_ptr<TForm1> form(new TForm1);
    const FormId waiting[] = {FormId::sPanel82, FormId::sPanel83, FormId::sPanel89, FormId::sPanel16,
                              FormId::sPanel22, FormId::sPanel23, FormId::sPanel26, FormId::sPanel77};
    for (FormId pane : waiting)
        ASSERT_FALSE(form->formBuilt(pane)) << TForm1::formName(pane);

    setInterfaceLanguage(Language::French);
    form->SetUpVolumePanes();
    form->ShowToutesZoneCaption();
    form->ResetProjectSession();
    form->FitPanesToSidePanes();
    form->ShowWorkspacePane({form->sPanel8, 5, 20, false, false});
    // The texts of the language asked in: a language set afterwards is not
    // what the panes show.
    setInterfaceLanguage(Language::English);
    for (FormId pane : waiting)
        EXPECT_FALSE(form->formBuilt(pane)) << TForm1::formName(pane);

    // The volume pane: its ranges, disabled until the first effect.
    EXPECT_EQ(form->sTrackBar6->Position(), 9);
    EXPECT_FALSE(form->sTrackBar6->isEnabled());
    EXPECT_EQ(form->Label222->text(), QString::fromUtf8("45°"));
    EXPECT_EQ(form->toutes_zone->text(), QString::fromUtf8("Sur le tracé en cours"));
    EXPECT_EQ(form->sPanel82->height(), form->sPanel11->height());
    // The target pane, its orientations in the language of the set-up.
    ASSERT_EQ(form->ComboBox9->count(), 3);
    EXPECT_EQ(form->ComboBox9->currentIndex(), 1);
    EXPECT_EQ(form->Label218->text().isEmpty(), false);
    const QString orientationInFrench = form->Label218->text();
    form->ComboBox9Change();
    EXPECT_NE(form->Label218->text(), orientationInFrench);
    EXPECT_TRUE(form->sPanel83->isHidden());
    // The zone-group pane.
    EXPECT_EQ(form->sPanel89->pos(), QPoint(40, 576));
    EXPECT_TRUE(form->sPanel89->isHidden());
    // The reset's undo and restore buttons and the lesson pane.
    EXPECT_TRUE(form->SpeedButton68->isEnabled());
    EXPECT_EQ(form->SpeedButton68->toolTip(), QString::fromUtf8(translations::FindText(Language::English, "SpeedButton68", translations::TextProperty::Hint)));
    EXPECT_FALSE(form->SpeedButton67->isEnabled());
    EXPECT_FALSE(form->CheckBox4->isEnabled());
    EXPECT_EQ(form->ComboBox_lesson->currentIndex(), -1);
    EXPECT_FALSE(form->sSpeedButton17->isEnabled());
    EXPECT_EQ(form->Label4->text(), QString::number(Canvas.DrawingWidth));
}

TEST(StartStepsWhenUsed, TheWorkingYearWaitsForItsField)
{
    struct Case {
        int savedYear;
        QString year;
    };
    for (const Case& c : {Case{2019, QStringLiteral("2019")},
                          Case{0, QString::number(QDate::currentDate().year())}}) {
        SCOPED_TRACE(c.savedYear);
        qztest::TempHome home;
        std::unique_ptr<TForm1> form(new TForm1);
        form->EnterStartFolders();
        Shell.WindowLayout.WorkYear = c.savedYear;
        form->SelectYearAndCollection();
        EXPECT_FALSE(form->formBuilt(FormId::sPanel40));
        EXPECT_EQ(Shell.WorkYear, c.year);
        EXPECT_EQ(form->Label3->text(), c.year);
        EXPECT_EQ(form->ComboBox7->currentText(), c.year);
        EXPECT_EQ(form->Edit14->text(), c.year);
    }
}

} // namespace
