// The outside chooser and tool libraries: what each writes back for a
// choice and for Cancel, and the mannequin number the main window derives.

#include "outside/choosers.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "shell/shell_state.h"
#include "support/hostile_files.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

class Choosers : public ::testing::Test {
public:
    void SetUp() override
    {
        Shell = ShellState{};
        root = home.file(QStringLiteral("Documents/Couturaline"));
        ASSERT_TRUE(QDir().mkpath(root));
        SetSlot(Shell.DataRootPath, root);
        QDir::setCurrent(root);
    }
    void image(const QString& relative, int w, int h, QRgb colour)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        QDir().mkpath(QFileInfo(root + u'/' + relative).path());
        ASSERT_TRUE(picture.save(root + u'/' + relative));
    }
    // The framing pictures in the canvas folder, made current: a blue
    // picture of 100 x 50 to frame and a white drawing of 200 x 300.
    QString framingFiles()
    {
        const QString canvas = root + QStringLiteral("/Canvas");
        QDir().mkpath(canvas);
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(0x0000FF);
        EXPECT_TRUE(picture.save(canvas + QStringLiteral("/temp.bmp")));
        QImage drawing(200, 300, QImage::Format_RGB32);
        drawing.fill(Qt::white);
        EXPECT_TRUE(drawing.save(canvas + QStringLiteral("/copy.bmp")));
        QDir::setCurrent(canvas);
        return canvas;
    }
    qztest::TempHome home;
    QString root;
};

TEST_F(Choosers, AccessoryChooserWritesTypePositionAndFrenchFolder)
{
    image(QStringLiteral("accessoires/Chapeaux/a.bmp"), 4, 4, 0xFF0000);
    image(QStringLiteral("accessoires/Chapeaux/b.bmp"), 4, 4, 0xFF0000);
    image(QStringLiteral("accessoires/Chapeaux/temp.bmp"), 4, 4, 0xFF0000);
    ChooserExchangeRecord record{};
    record.ChooserListIndex = 0;
    outside::writeExchange(root, record);

    qztest::ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        window.findChild<QComboBox*>(QStringLiteral("types"))->setCurrentIndex(4);   // Chapeaux
        auto* list = window.findChild<QListWidget*>(QStringLiteral("accessories"));
        EXPECT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        return int(mrOk);
    });
    Doneaccessoires();
    ChooserExchangeRecord back = outside::readExchange(root);
    EXPECT_EQ(back.ChooserListIndex, 4);
    EXPECT_EQ(back.ChooserKind, 1);
    EXPECT_EQ(SlotText(back.ChooserFolderName), QStringLiteral("Chapeaux"));

    dialogs.modal(mrCancel);
    Doneaccessoires();
    back = outside::readExchange(root);
    EXPECT_EQ(back.ChooserListIndex, -1);
    EXPECT_EQ(dialogs.modals().back().objectName, QStringLiteral("Doneaccessoires"));
}

TEST_F(Choosers, MannequinChooserLeavesTheFigureAndItsNumber)
{
    image(QStringLiteral("Mannequins/Homme_101.bmp"), 30, 40, 0x112233);
    image(QStringLiteral("Mannequins/Femme_215.bmp"), 30, 40, 0x445566);
    const QString out = home.file(QStringLiteral("out"));
    QDir().mkpath(out);
    QDir::setCurrent(out);

    qztest::ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        window.findChild<QComboBox*>(QStringLiteral("kinds"))->setCurrentIndex(1);
        auto* list = window.findChild<QListWidget*>(QStringLiteral("mannequins"));
        EXPECT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        // The figure selected shows beside the list, in its own colour.
        const QPixmap shown = window.findChild<QLabel*>(QStringLiteral("preview"))->pixmap();
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(shown.toImage().pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFF, 0x445566u);
        // The child kind has none: the preview says so.
        window.findChild<QComboBox*>(QStringLiteral("kinds"))->setCurrentIndex(2);
        EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("preview"))->pixmap().isNull());
        EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("preview"))->text().isEmpty());
        window.findChild<QComboBox*>(QStringLiteral("kinds"))->setCurrentIndex(1);
        return int(mrOk);
    });
    Donemannequin();
    ChooserExchangeRecord back = outside::readExchange(out);
    EXPECT_EQ(back.ChooserCode, 215);
    EXPECT_EQ(back.ChooserKind, 2);
    const QImage man(out + QStringLiteral("/Man.bmp"));
    EXPECT_EQ(man.size(), QSize(30, 40));
    EXPECT_EQ(man.pixel(5, 5) & 0xFFFFFF, 0x445566u);
    const QImage bust(out + QStringLiteral("/bust_vetement.bmp"));
    ASSERT_FALSE(bust.isNull());
    EXPECT_LE(bust.width(), 60);

    dialogs.modal(mrCancel);
    Donemannequin();
    EXPECT_EQ(outside::readExchange(out).ChooserCode, 0);
}

TEST_F(Choosers, FramingRewritesTempFromCopySize)
{
    const QString canvas = framingFiles();

    qztest::ScriptedDialogs dialogs;
    dialogs.modal(mrCancel);
    Donecadrage();
    EXPECT_EQ(QImage(canvas + QStringLiteral("/temp.bmp")).size(), QSize(100, 50));   // Cancel keeps it

    dialogs.modal([](QWidget& window) {
        window.findChild<QSpinBox*>(QStringLiteral("x"))->setValue(10);
        window.findChild<QSpinBox*>(QStringLiteral("scale"))->setValue(200);
        window.findChild<QSpinBox*>(QStringLiteral("height"))->setValue(150);
        return int(mrOk);
    });
    Donecadrage();
    const QImage framed(canvas + QStringLiteral("/temp.bmp"));
    ASSERT_EQ(framed.size(), QSize(200, 150));
    EXPECT_EQ(framed.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);    // left of the picture
    EXPECT_EQ(framed.pixel(15, 5) & 0xFFFFFF, 0x0000FFu);   // moved by 10
    EXPECT_EQ(framed.pixel(15, 99) & 0xFFFFFF, 0x0000FFu);  // scaled to 200 x 100
    EXPECT_EQ(framed.pixel(15, 101) & 0xFFFFFF, 0xFFFFFFu);
}

// The framing window shows the picture being framed where it lies on the
// drawing, and the frame drawn on it; both follow the boxes.
TEST_F(Choosers, TheFramingWindowShowsThePictureAndItsFrameFollowingTheBoxes)
{
    framingFiles();

    qztest::ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        auto* preview = window.findChild<QLabel*>(QStringLiteral("preview"));
        if (!preview) {
            ADD_FAILURE() << "no preview";
            return int(mrCancel);
        }
        // The preview as shown, and the colour at a place of the drawing.
        const auto at = [&](int x, int y) {
            const QImage shown = preview->pixmap().toImage();
            const double scale = double(shown.height()) / 300;
            return shown.isNull() ? QRgb(0) : shown.pixel(int(x * scale), int(y * scale)) & 0xFFFFFF;
        };
        EXPECT_EQ(at(50, 25), 0x0000FFu);
        EXPECT_EQ(at(150, 25), 0xFFFFFFu);
        window.findChild<QSpinBox*>(QStringLiteral("x"))->setValue(100);
        EXPECT_EQ(at(50, 25), 0xFFFFFFu);
        EXPECT_EQ(at(150, 25), 0x0000FFu);
        window.findChild<QSpinBox*>(QStringLiteral("scale"))->setValue(200);
        EXPECT_EQ(at(150, 80), 0x0000FFu);
        // Outside the frame the drawing is shaded; inside it stays as framed.
        EXPECT_EQ(at(50, 200), 0xFFFFFFu);
        window.findChild<QSpinBox*>(QStringLiteral("height"))->setValue(150);
        EXPECT_NE(at(50, 200), 0xFFFFFFu);
        EXPECT_EQ(at(50, 120), 0xFFFFFFu);
        return int(mrCancel);
    });
    Donecadrage();
    EXPECT_EQ(dialogs.modals().size(), 1u);
}

// The framing's picture at full size: the picture where it lies, the
// drawing's lines over it, the page outside the frame shaded and the frame
// drawn inside the edge of the part kept.
TEST(FramingPreview, ShowsThePicturePlacedTheDrawingShadeAndFrame)
{
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(0x0000FF);
    QImage drawing(200, 300, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    for (int y = 0; y < 300; ++y)
        drawing.setPixel(60, y, qRgb(0, 0, 0));
    outside::Framing framing;
    framing.offsetX = 10;
    framing.crop = QRect(0, 0, 120, 150);
    const QImage shown = outside::framingPreview(picture, drawing, framing, QSize(200, 300));
    ASSERT_EQ(shown.size(), QSize(200, 300));
    const auto at = [&](int x, int y) { return QColor(shown.pixel(x, y)); };
    EXPECT_EQ(at(20, 20), QColor(Qt::blue));       // the picture, moved by 10
    EXPECT_EQ(at(5, 20), QColor(Qt::white));       // left of it
    EXPECT_EQ(at(40, 100), QColor(Qt::white));     // the page within the frame
    EXPECT_GT(at(60, 100).red(), 0);                // the drawing's line, faint
    EXPECT_LT(at(60, 100).red(), 200);
    EXPECT_EQ(at(60, 100).red(), at(60, 100).blue());
    EXPECT_EQ(at(160, 100), at(40, 200));           // shaded outside the frame
    EXPECT_LT(at(160, 100).red(), 200);
    EXPECT_EQ(at(119, 75), at(1, 75));              // the frame's sides...
    EXPECT_GT(at(119, 75).red(), 200);
    EXPECT_LT(at(119, 75).green(), 60);             // ...in its own colour
    EXPECT_EQ(at(60, 149), at(119, 75));
    EXPECT_EQ(at(116, 75), QColor(Qt::white));

    // A picture shown smaller keeps the page's proportions.
    EXPECT_EQ(outside::framingPreview(picture, drawing, framing, QSize(100, 100)).size(), QSize(66, 100));
}

TEST_F(Choosers, GradientEditorReturnsTheChoiceOrWhatItGot)
{
    ChooserExchangeRecord record{};
    record.ChooserCode = 9;
    record.ChooserKind = 1;
    outside::writeExchange(root, record);
    qztest::ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        auto* list = window.findChild<QListWidget*>(QStringLiteral("ramps"));
        EXPECT_EQ(list->count(), outside::GradientRampCount);
        EXPECT_EQ(list->currentRow(), 9);
        list->setCurrentRow(13);
        return int(mrOk);
    });
    DoneExpert();
    EXPECT_EQ(outside::readExchange(root).ChooserCode, 13);
    dialogs.modal(mrCancel);
    DoneExpert();
    EXPECT_EQ(outside::readExchange(root).ChooserCode, 13);
    EXPECT_EQ(outside::readExchange(root).ChooserKind, 1);
}

TEST_F(Choosers, ToolConfigurationRewritesSlotsAndKeepsTheRest)
{
    const QString folder = home.file(QStringLiteral("own"));
    QDir().mkpath(folder);
    QByteArray bytes(int(sizeof(ProgInfRecord)), '\0');
    for (int k = 0; k < bytes.size(); ++k)
        bytes[k] = char(k % 251 + 1);
    for (int slot = 0; slot < 11; ++slot)
        bytes[slot * NameSlotSize + 10] = '\0';   // every slot a short name
    ASSERT_TRUE(qztest::writeFile(folder + QStringLiteral("/prog.inf"), bytes));
    QDir::setCurrent(folder);

    qztest::ScriptedDialogs dialogs;
    dialogs.modal([](QWidget& window) {
        window.findChild<QLineEdit*>(QStringLiteral("slot0"))->setText(QStringLiteral("/usr/bin/gimp"));
        window.findChild<QLineEdit*>(QStringLiteral("slot8"))->setText(QString());
        return int(mrOk);
    });
    configure_outils();
    const QByteArray after = qztest::readFile(folder + QStringLiteral("/prog.inf"));
    ASSERT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after.mid(2340), bytes.mid(2340));   // slots 9, 10 and the mannequin fields
    EXPECT_EQ(QByteArray(after.constData()), QByteArray("/usr/bin/gimp"));
    EXPECT_EQ(after.at(8 * NameSlotSize), '\0');
    EXPECT_EQ(after.mid(NameSlotSize, 10), bytes.mid(NameSlotSize, 10));   // slot 1 as it was
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/prog.inf")));  // the data root's untouched
}

// The records the choosers read (the exchange record, the launch table,
// the settings' language) are read only when they are regular files within
// a record's size: a link to a device, a FIFO or a file of gigabytes in
// their place is refused at once, the chooser goes on from an empty record,
// and the next write puts a record in its place.
TEST_F(Choosers, RecordsThatAreNotFilesAreRefusedAtOnce)
{
    const QString settings = home.file(QStringLiteral("Documents/para_windows_2.bin"));
    const QString table = root + QStringLiteral("/prog.inf");
    const struct {
        const char* name;
        QString path;
        std::function<void()> read;
    } cases[] = {
        {"the exchange record", root + QStringLiteral("/donnees.inf"),
         [&] {
             const ChooserExchangeRecord record = outside::readExchange(root);
             EXPECT_EQ(record.ChooserCode, 0);
             EXPECT_EQ(record.ChooserKind, 0);
             EXPECT_TRUE(SlotText(record.ChooserItemPath).isEmpty());
         }},
        {"the launch table", table,
         [&] { EXPECT_EQ(outside::readProgramSlots(root), QStringList(outside::ConfigurableProgramSlots)); }},
        {"the launch table rewritten", table,
         [&] {
             EXPECT_TRUE(outside::writeProgramSlots(root, {QStringLiteral("/usr/bin/gimp")}));
             EXPECT_TRUE(QFileInfo(table).isFile() && !QFileInfo(table).isSymLink());
             EXPECT_EQ(QFileInfo(table).size(), qint64(sizeof(ProgInfRecord)));
         }},
        {"the settings' language",
         settings,
         [&] {
             qztest::ScriptedDialogs dialogs;
             dialogs.modal(mrCancel);
             Donemannequin();
             ASSERT_EQ(dialogs.modals().size(), 1u);
             EXPECT_EQ(dialogs.modals()[0].title, QStringLiteral("Banque des mannequins"));
         }},
    };
    for (const auto& c : cases) {
        for (const qztest::HostileFile kind : qztest::HostileFiles) {
            SCOPED_TRACE(std::string(c.name) + ", " + qztest::hostileFileName(kind));
            ASSERT_TRUE(qztest::putHostileFile(c.path, kind));
            qztest::ScriptedBoxes none;
            qztest::expectCheap(qztest::measureWork(c.read));
        }
    }
}

} // namespace
