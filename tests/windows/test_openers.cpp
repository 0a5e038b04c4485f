// The main window's openers of the secondary windows: each command creates
// its window with what it needs, shows it modally and frees it; the workbook
// browser leaves the last folder it showed current.

#include "shell/main_window_fixture.h"

#include "platform/paths.h"
#include "platform/tfilelistbox.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "support/scripted_dialogs.h"
#include "windows/canvas_viewer.h"
#include "windows/examples_cleaner.h"
#include "windows/picture_view.h"
#include "windows/workbook_browser.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <cstdlib>

using qztest::MainWindowTest;
using qztest::ScriptedDialogs;

namespace {

class Openers : public MainWindowTest {};

// Whether `shown` (a control as drawn) shows `picture` stretched over it:
// of 100 sampled points, each channel within a JPEG's error, the few on an
// edge of the picture's drawing aside (scalings differ there).
::testing::AssertionResult showsStretched(const QImage& shown, const QImage& picture)
{
    if (shown.isNull() || picture.isNull())
        return ::testing::AssertionFailure() << "no picture";
    const QImage expected = picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const QImage drawn = shown.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = shown.height() / 20; y < shown.height(); y += shown.height() / 10)
        for (int x = shown.width() / 20; x < shown.width(); x += shown.width() / 10) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                std::abs(qBlue(a) - qBlue(b)) > 24)
                ++differing;
        }
    if (differing <= 10)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " of 100 sampled points differ";
}

} // namespace

// A first start: the shapes pane shows its example objects, the first one
// selected by the start; its enlarge button shows that object in the large
// view, as the pane's preview shows it.
TEST_F(Openers, TheLargeViewShowsTheSelectedShapeObject)
{
    TForm1* form = build();
    form->show();
    form->sSpeedButton2800->Click();   // the shapes pane
    ASSERT_TRUE(form->ListBox7->currentItem());
    ASSERT_EQ(form->ListBox7->currentItem()->text(), QStringLiteral("Objet1.JPG"));
    const QImage object(dataFile(QStringLiteral("Formes/Objet1.JPG")));
    EXPECT_TRUE(showsStretched(form->Image111254->grab().toImage(), object));

    ScriptedDialogs dialogs;
    QImage shown;
    dialogs.modal([&](QWidget& window) {
        shown = static_cast<TForm3&>(window).Image->grab().toImage();
        return 0;
    });
    form->SpeedButton742->Click();
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(shown.size(), QSize(LargeViewWidth, LargeViewHeight));
    EXPECT_TRUE(showsStretched(shown, object));
}

TEST_F(Openers, PictureViewsShowTheViewerPicture)
{
    TForm1* form = build();
    Shell.ViewerPicture->setPicture(TBitmap(200, 200));
    ScriptedDialogs dialogs;
    QSize shown;
    QString sizeLabel;
    dialogs.modal([&](QWidget& window) {
        shown = static_cast<TForm3&>(window).Image->Picture().image().size();
        return 0;
    });
    dialogs.modal([&](QWidget& window) {
        auto& viewer = static_cast<TForm13&>(window);
        sizeLabel = viewer.Label3->text() + QLatin1Char('/') + viewer.Label5->text();
        return 0;
    });
    form->SpeedButton742->Click();
    form->SpeedButton1386->Click();
    ASSERT_EQ(dialogs.modals().size(), 2u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TForm3"));
    EXPECT_EQ(shown, QSize(LargeViewWidth, LargeViewHeight));
    EXPECT_EQ(dialogs.modals()[1].className, QStringLiteral("TForm13"));
    // The canvas viewer shows the transfer picture with its recorded size.
    EXPECT_EQ(sizeLabel, QStringLiteral("%1/%2").arg(Banks.TransferPictureWidth).arg(Banks.TransferPictureHeight));
    EXPECT_EQ(Shell.ViewerPicture->Picture().Width(), form->OverlayImage->Picture().Width());
}

TEST_F(Openers, WorkbookBrowserStartsAtTheImagesFolderAndLeavesTheLastFolderCurrent)
{
    TForm1* form = build();
    const QString images = QDir(dataFile(QStringLiteral("Images"))).canonicalPath();
    const QString year = images + QStringLiteral("/2024");
    ASSERT_TRUE(QDir().mkpath(year + QStringLiteral("/Hiver")));
    // Whatever folder is current, the browser starts at the data root's
    // Images folder.
    platform::setCurrentFolder(year + QStringLiteral("/Hiver"));
    QString root;
    ScriptedDialogs dialogs;
    dialogs.modal([&](QWidget& window) {
        auto& browser = static_cast<TafficheForm&>(window);
        root = browser.ShownFolder();
        browser.DirectoryListBox1->setDirectory(year);
        return 0;
    });
    form->OpenWorkbookBrowser();
    ASSERT_EQ(dialogs.modals().size(), 1u);
    EXPECT_EQ(dialogs.modals()[0].className, QStringLiteral("TafficheForm"));
    EXPECT_EQ(root, images);
    EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(), year);

    // From the menu, the recall panel is shown again for the work year
    // once the browser closes.
    root.clear();
    form->Label3->clear();
    dialogs.modal([&](QWidget& window) {
        root = static_cast<TafficheForm&>(window).ShownFolder();
        return 0;
    });
    form->Afficherlescollectionsexistantes1->trigger();
    ASSERT_EQ(dialogs.modals().size(), 2u);
    EXPECT_EQ(root, images);
    EXPECT_EQ(form->Label3->text(), Shell.WorkYear);
    EXPECT_FALSE(Shell.WorkYear.isEmpty());
}

TEST_F(Openers, ExamplesCleanerFromBothMenus)
{
    TForm1* form = build();
    ScriptedDialogs dialogs;
    dialogs.modal(0).modal(0);
    form->Nettoyer1->trigger();
    form->MenuItem44->trigger();
    ASSERT_EQ(dialogs.modals().size(), 2u);
    for (const auto& modal : dialogs.modals()) {
        EXPECT_EQ(modal.className, QStringLiteral("TForm11"));
        EXPECT_EQ(modal.title, QStringLiteral("Les exemples"));
    }
}
