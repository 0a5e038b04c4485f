// The program entry of Qz2024: the splash window, the main window, the
// message loop.
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/heap_ahead.h"
#include "platform/lazy_icons.h"
#include "platform/paint_helpers.h"
#include "platform/timage.h"
#include "platform/work_ahead.h"
#include "shell/TForm1.h"
#include "shell/first_paint_report.h"
#include "windows/Intro.h"

#include <QEvent>
#include <QTimer>

#include <memory>

// The button glyphs live in the resources of the static qzapp library.
static void initGlyphResources()
{
    Q_INIT_RESOURCE(glyphs);
}

namespace {

// Ends what the start-up holds for the main window's first paint once the
// window's page has been painted (or after a while at the latest, should it
// never be): the pixel pool makes the spares it held back, the heap ends
// the room it kept at its top, and the panes nothing has used yet are built.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(TForm1* window) : QObject(window->Image1), window_(window)
    {
        QWidget* page = window->Image1;
        page->installEventFilter(this);
        QTimer::singleShot(LatestReleaseMs, this, [this] { release(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { release(); });
        return false;
    }

private:
    static constexpr int LatestReleaseMs = 2000;

    TForm1* window_;
    bool released_ = false;

    // Once, though several paints may come before the object goes.
    void release()
    {
        if (released_)
            return;
        released_ = true;
        platform::releasePoolSpares();
        platform::endHeapRoom();
        platform::releasePaintHelpers();
        window_->buildRestOfFormsInTurn();
        deleteLater();
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Room in the heap for the start-up, its pages made ready by another
    // thread meanwhile: about 4 MB of small blocks, and the backing stores
    // of the splash and of the main window where they are plain pictures
    // (a main window as large as a screen of 1600 x 1000).
    platform::setHeapRoomAside(std::size_t(12) << 20);
    // What the first windows wait for is prepared on other threads while
    // the window thread sets up the application and builds the windows:
    // the font configuration (the splash's label is the first text), the
    // splash picture and the button glyphs (drawn with the main window).
    // The glyphs wait for the application object: Qt's picture reader
    // looks up its plugins in the application's library paths.
    platform::readFontConfigurationAhead();
    DecodeSplashPictureAhead();
    QzApplication app(argc, argv);
    // Spare page buffers and Qt's painting threads wait for the main
    // window's first paint.
    platform::holdPoolSpares();
    platform::holdPaintHelpers();
    initGlyphResources();
    // Scaled there too to the sizes of the glyph buttons the main window
    // shows at the start (the tool bars' 24 and 34, the panes' 22).
    platform::decodeGlyphsAhead(QStringLiteral(":/glyphs"), {QSize(22, 22), QSize(24, 24), QSize(34, 34)});
    std::unique_ptr<TForm1> mainWindow;
    const int startUp = QzApplication::runGuarded([&] {
        mainWindow.reset(TForm1::StartUp(TForm1::RestOfForms::AfterFirstPaint));
        mainWindow->ConnectShortcutsAndTimers();
        new AfterFirstPaint(mainWindow.get());
        FirstPaintReport::watch(mainWindow->Image1);
        mainWindow->show();
        // The window timers and the shortcut poller run from the start.
        mainWindow->StartWindowTimers();
    });
    const int result = startUp != 0 ? startUp : QApplication::exec();
    // The glyphs' thread ends before the application and Qt's own objects go.
    platform::waitForGlyphsAhead();
    return result;
}
