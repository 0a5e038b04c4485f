/*
 * Tests the platform dialog wrappers in two modes: ScriptedDialogs answers each modal window,
 * file, colour, font or printer-setup request from a queue and records what was asked, while
 * ScreenDialogs lets the real Qt dialogs open and whenShown acts on them from the event loop. The
 * tests check that modal outcomes map to mr values, that filter strings split into descriptions
 * and patterns, and that a Cancel leaves the caller's fields as they were.
 */
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "support/scripted_dialogs.h"
#include "support/test_support.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

using platform::FileDialog;

namespace {

// Runs `act` on the modal dialog of type T once the event loop shows it.
template <typename T>
void whenShown(std::function<void(T&)> act, bool* seen)
{
    // A zero timeout fires only once an event loop runs, here the one inside the modal exec, so
    // the active modal widget is the dialog just shown; the ASSERT returns from the lambda only,
    // and then seen stays unset.
    QTimer::singleShot(0, [act, seen] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *seen = true;
        act(*dialog);
    });
}

} // namespace

TEST(Dialogs, ScriptedModalWindowActsOnTheWindowAndRecordsIt)
{
    qztest::ScriptedDialogs dialogs;
    QDialog dialog;
    dialog.setObjectName("TForm10");
    dialog.setWindowTitle("Cadrage");
    auto* edit = new QLineEdit(&dialog);
    bool shownDuringScript = false;
    // The script runs while the window is shown, and its return value becomes the result of
    // showModal.
    dialogs.modal([&](QWidget& window) {
        shownDuringScript = window.isVisible();
        edit->setText("accepted");
        return mrOk;
    });
    EXPECT_EQ(platform::showModal(dialog), mrOk);
    EXPECT_TRUE(shownDuringScript);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("accepted"));
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("QDialog"));
    EXPECT_EQ(dialogs.modals()[0].objectName, QStringLiteral("TForm10"));
    EXPECT_EQ(dialogs.modals()[0].title, QStringLiteral("Cadrage"));

    // A ScriptedDialogs with no answer queued reports this nonfatal failure and returns mrCancel;
    // EXPECT_NONFATAL_FAILURE turns that failure into the check.
    EXPECT_NONFATAL_FAILURE(
        {
            qztest::ScriptedDialogs unscripted;
            QDialog other;
            EXPECT_EQ(platform::showModal(other), mrCancel);
        },
        "unexpected modal window");
}

TEST(Dialogs, ModalResultsOnScreen)
{
    qztest::ScreenDialogs screen;
    bool seen = false;
    {
        QDialog dialog;
        whenShown<QDialog>([](QDialog& d) { platform::setModalResult(d, mrYes); }, &seen);
        EXPECT_EQ(platform::showModal(dialog), mrYes);
    }
    {
        QDialog dialog;
        // accept maps to mrOk, and reject in the next block to mrCancel.
        whenShown<QDialog>([](QDialog& d) { d.accept(); }, &seen);
        EXPECT_EQ(platform::showModal(dialog), mrOk);
    }
    {
        QDialog dialog;
        whenShown<QDialog>([](QDialog& d) { d.reject(); }, &seen);
        EXPECT_EQ(platform::showModal(dialog), mrCancel);
    }
    // A plain window: modal while shown, its result set by the window or
    // Cancel when it is just closed.
    for (int wanted : {mrOk, mrCancel}) {
        QWidget window;
        bool modal = false;
        // The timer runs inside the loop of showModal, so even a plain QWidget can be checked to
        // be the modal widget at that moment.
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget() == &window;
            if (wanted == mrOk)
                platform::setModalResult(window, mrOk);
            else
                window.close();
        });
        EXPECT_EQ(platform::showModal(window), wanted);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(seen);
}

TEST(Dialogs, FilterParsing)
{
    // Seven fields split at the bar give three description and mask pairs plus a lone Dernier;
    // descriptions lose their bracketed part and masks split at semicolons, so four entries
    // result.
    const auto entries = FileDialog::parseFilter(
        "Tous (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp|Fichier (*.TIF)|*.tif|Dernier");
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].description, QStringLiteral("Tous"));
    EXPECT_EQ(entries[0].patterns, (QStringList{"*.jpg", "*.jpeg", "*.bmp"}));
    EXPECT_EQ(entries[1].description, QStringLiteral("Bitmaps"));
    EXPECT_EQ(entries[2].patterns, QStringList{"*.tif"});
    EXPECT_EQ(entries[3].description, QStringLiteral("Dernier"));   // no mask: everything
    EXPECT_EQ(entries[3].patterns, QStringList{"*"});
    EXPECT_TRUE(FileDialog::parseFilter("").isEmpty());
}

TEST(Dialogs, ScriptedFileDialogsRecordTheRequest)
{
    qztest::ScriptedDialogs dialogs;
    // Answers are taken in order: the path for the first file dialog, then an empty string, which
    // counts as Cancel, for the second.
    dialogs.file("/data/Images/robe.jpg").file("");
    FileDialog open(FileDialog::Mode::Open);
    open.filter = "Bitmaps (*.bmp)|*.bmp";
    open.initialDir = "/data/Images";
    open.defaultExt = "rtf";
    EXPECT_TRUE(open.execute());
    EXPECT_EQ(open.fileName, QStringLiteral("/data/Images/robe.jpg"));
    FileDialog save(FileDialog::Mode::Save);
    save.fileName = "proposed.jpg";
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(save.fileName, QStringLiteral("proposed.jpg"));   // Cancel changes nothing
    // Each request is recorded with the fields set before execute, including the name proposed to
    // the Save dialog.
    ASSERT_EQ(dialogs.files().size(), 2u);
    EXPECT_EQ(dialogs.files()[0].mode, FileDialog::Mode::Open);
    EXPECT_EQ(dialogs.files()[0].filter, QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    EXPECT_EQ(dialogs.files()[0].initialDir, QStringLiteral("/data/Images"));
    EXPECT_EQ(dialogs.files()[0].defaultExt, QStringLiteral("rtf"));
    EXPECT_EQ(dialogs.files()[1].mode, FileDialog::Mode::Save);
    EXPECT_EQ(dialogs.files()[1].fileName, QStringLiteral("proposed.jpg"));
}

TEST(Dialogs, FileDialogOnScreenTakesFilterFolderAndDefaultExtension)
{
    qztest::ScreenDialogs screen;
    qztest::TempHome home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Images/Hiver"));
    FileDialog save(FileDialog::Mode::Save);
    save.title = "Enregistrer";
    save.filter = "JPEG (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp";
    // filterIndex counts from 1, so 2 selects the Bitmaps filter, and it reads back as 2 after
    // execute.
    save.filterIndex = 2;
    save.initialDir = home.file("images/hiver");   // found whatever the case
    save.defaultExt = "bmp";
    bool seen = false;
    whenShown<QFileDialog>(
        [&](QFileDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Enregistrer"));
            EXPECT_EQ(d.nameFilters(), (QStringList{"JPEG (*.jpg)", "Bitmaps (*.bmp)"}));
            EXPECT_EQ(d.selectedNameFilter(), QStringLiteral("Bitmaps (*.bmp)"));
            // Paths go through canonicalPath so that links in the temporary home cannot make the
            // same folder compare unequal.
            EXPECT_EQ(QDir(d.directory()).canonicalPath(), QDir(home.file("Images/Hiver")).canonicalPath());
            d.selectFile("manteau");
            static_cast<QDialog&>(d).accept();
        },
        &seen);
    ASSERT_TRUE(save.execute());
    EXPECT_TRUE(seen);
    // The typed name has no extension, so defaultExt adds .bmp.
    EXPECT_EQ(QFileInfo(save.fileName).fileName(), QStringLiteral("manteau.bmp"));
    EXPECT_EQ(QFileInfo(save.fileName).dir().canonicalPath(), QDir(home.file("Images/Hiver")).canonicalPath());
    EXPECT_EQ(save.filterIndex, 2);

    whenShown<QFileDialog>([](QFileDialog& d) { d.reject(); }, &seen);
    const QString before = save.fileName;
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(save.fileName, before);
}

TEST(Dialogs, ColourAndFontDialogsScriptedAndOnScreen)
{
    qztest::ScreenDialogs screen;
    {
        qztest::ScriptedDialogs dialogs;
        // color(std::nullopt) queues a Cancel for the second execute.
        dialogs.color(RGB(10, 20, 30)).color(std::nullopt);
        platform::ColorDialog colour;
        colour.color = clRed;
        EXPECT_TRUE(colour.execute());
        EXPECT_EQ(colour.color, RGB(10, 20, 30));
        EXPECT_FALSE(colour.execute());
        EXPECT_EQ(colour.color, RGB(10, 20, 30));
        // Each request records the colour the dialog started with: clRed, then the colour the
        // first answer set.
        EXPECT_EQ(dialogs.colorRequests(), (std::vector<TColor>{clRed, RGB(10, 20, 30)}));
    }
    bool seen = false;
    platform::ColorDialog colour;
    colour.color = clNavy;
    whenShown<QColorDialog>(
        [](QColorDialog& d) {
            // clNavy reaches the Qt dialog as red 0, green 0, blue 128.
            EXPECT_EQ(d.currentColor(), QColor(0, 0, 128));
            d.setCurrentColor(QColor(200, 100, 50));
            d.accept();
        },
        &seen);
    ASSERT_TRUE(colour.execute());
    EXPECT_EQ(colour.color, RGB(200, 100, 50));   // red in the low byte

    platform::FontDialog font;
    font.font.color = clNavy;
    font.font.size = 12;
    whenShown<QFontDialog>(
        [](QFontDialog& d) {
            // The size of 12 reaches the Qt dialog as its point size, and the size of 20 and the
            // underline chosen there come back into font.font.
            EXPECT_EQ(d.currentFont().pointSize(), 12);
            QFont chosen = d.currentFont();
            chosen.setPointSize(20);
            chosen.setUnderline(true);
            d.setCurrentFont(chosen);
            d.accept();
        },
        &seen);
    ASSERT_TRUE(font.execute());
    EXPECT_EQ(font.font.size, 20);
    EXPECT_TRUE(font.font.underline);
    EXPECT_EQ(font.font.color, clNavy);   // the dialog leaves the colour
    EXPECT_TRUE(seen);
}

TEST(Dialogs, ScriptedFontAndPrinterSetup)
{
    qztest::ScriptedDialogs dialogs;
    platform::FontChoice chosen;
    chosen.name = "Arial";
    chosen.size = 14;
    chosen.italic = true;
    // Two font answers, a chosen font then a Cancel, and two printer-setup answers, one accepted
    // with a landscape change and one refused.
    dialogs.font(chosen).font(std::nullopt);
    dialogs.printerSetup(true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); }).printerSetup(false);

    platform::FontDialog font;
    EXPECT_TRUE(font.execute());
    EXPECT_EQ(font.font.name, QStringLiteral("Arial"));
    EXPECT_FALSE(font.execute());
    EXPECT_EQ(font.font.size, 14);
    ASSERT_EQ(dialogs.fontRequests().size(), 2u);
    // The first request records the starting font of a new FontDialog: MS Sans Serif at size 8.
    EXPECT_EQ(dialogs.fontRequests()[0].name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(dialogs.fontRequests()[0].size, 8);

    QPrinter printer;
    platform::PrinterSetupDialog setup;
    EXPECT_TRUE(setup.execute(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The free function printerSetupDialog takes the second queued answer, so both calls are
    // counted.
    EXPECT_FALSE(platform::printerSetupDialog(printer));
    EXPECT_EQ(dialogs.printerSetupCount(), 2);
}
