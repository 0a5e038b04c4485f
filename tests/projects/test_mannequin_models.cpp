// Mannequin models: a drawn figure saved into the personal bank, and the
// mannequin chooser's answer laid under the page.

#include "banks/bank_state.h"
#include "projects/project_fixture.h"

#include "platform/application.h"

#include "platform/picture_files.h"
#include "outside/figurepick.h"
#include "shell/state_records.h"

#include <QComboBox>
#include <QRadioButton>

#include <cstring>

using qztest::ProjectTest;
using qztest::ScriptedBoxes;
using qztest::ScriptedDialogs;

namespace {

// A chooser that answers with `code` and `kind` and leaves a white picture
// of `size` as Man.bmp in the data root.
class FakeChooser {
public:
    FakeChooser(const QString& dataRoot, int32_t code, int32_t kind, QSize size)
    {
        previous_ = outside::setMannequinChooser([=] {
            ChooserExchangeRecord record{};
            record.ChooserCode = code;
            record.ChooserKind = kind;
            QByteArray bytes(sizeof record, '\0');
            std::memcpy(bytes.data(), &record, sizeof record);
            ASSERT_TRUE(qztest::writeFile(dataRoot + QStringLiteral("/donnees.inf"), bytes));
            QImage man(size, QImage::Format_RGB32);
            man.fill(Qt::white);
            ASSERT_TRUE(platform::saveBmp(man, dataRoot + QStringLiteral("/Man.bmp")));
        });
    }
    ~FakeChooser() { outside::setMannequinChooser(previous_); }

private:
    outside::MannequinChooserHook previous_;
};

} // namespace

using MannequinModels = ProjectTest;

TEST_F(MannequinModels, AChosenMannequinOfAnotherSizeResizesThePageAndAsksForANameNext)
{
    ASSERT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), QSize(827, 1170));
    FakeChooser chooser(dataFile(QString()), 205, 2, {470, 650});
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->AccsbanquedesMannequins2Click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("The format of the drawing")));
    EXPECT_EQ(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight), QSize(470, 650));
    EXPECT_EQ(form->Image1->Picture().Width(), 470);
    EXPECT_EQ(Canvas.MannequinNumber, 205);
    EXPECT_EQ(Canvas.ProjectMannequinNumber, 205);
    EXPECT_EQ(Shell.CurrentProjectFile, QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("info.txt"))).isFile());

    // The page has no name: the next save goes to the save-as.
    paint(clRed);
    ScriptedBoxes saveBoxes;
    saveBoxes.answer(IDYES).allowUnused();
    ScriptedDialogs dialogs;
    dialogs.file(QString());
    EXPECT_THROW(form->Sauver1Click(), platform::EAbort);
    EXPECT_EQ(dialogs.files().size(), 1u);
}

TEST_F(MannequinModels, ACancelledChooserChangesNothing)
{
    FakeChooser chooser(dataFile(QString()), 0, 0, {470, 650});
    Canvas.MannequinNumber = 7;
    form->AccsbanquedesMannequins2Click();
    EXPECT_EQ(Canvas.MannequinNumber, 7);
    EXPECT_NE(Shell.CurrentProjectFile, QStringLiteral("0"));
}

TEST_F(MannequinModels, ANewMannequinTakesTheNextFreeNumberOfItsKind)
{
    QImage figure(470, 650, QImage::Format_RGB32);
    figure.fill(Qt::white);
    for (const char* name : {"Homme_101.BMP", "Homme_102.BMP", "Homme_103.BMP", "Homme_104.BMP"})
        ASSERT_TRUE(platform::saveBmp(figure, dataFile(QStringLiteral("Mannequins/") + QLatin1String(name))));
    form->sSpeedButton1600Click();
    form->ComboBox3->setCurrentIndex(0);
    paint(clRed);
    Shell.CurrentProjectFile.clear();
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SaveNewMannequin();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Homme_105.BMP"));
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Mannequins/Homme_105.BMP"))).isFile());
    EXPECT_EQ(Shell.ProjectModified, 0);
    EXPECT_EQ(Banks.MannequinKindCounts[0], 5);
}

TEST_F(MannequinModels, AProjectDrawingIsNeverTheBankFilesName)
{
    paint(clRed);
    saveAs(QStringLiteral("abcdefgh.jpg"));
    const QByteArray drawing = qztest::readFile(inCollection(QStringLiteral("abcdefgh.jpg")));
    form->SelectRadio(form->RadioButton4);
    paint(clBlue);
    ScriptedBoxes boxes;
    boxes.answer(IDOK);
    form->SaveNewMannequin();
    EXPECT_EQ(qztest::readFile(inCollection(QStringLiteral("abcdefgh.jpg"))), drawing);
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Mannequins/abcdefgh.jpg"))));
    EXPECT_TRUE(Shell.CurrentProjectFile.startsWith(QStringLiteral("Homme_")));
}
