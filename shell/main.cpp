// The program entry of Qz2024: the splash window, the main window, the
// message loop.
#include "platform/application.h"
#include "platform/screen_fit.h"
#include "platform/timage.h"
#include "shell/TForm1.h"
#include "shell/first_paint_report.h"

#include <QEvent>
#include <QTimer>

#include <memory>

// The button glyphs live in the resources of the static qzapp library.
static void initGlyphResources()
{
    Q_INIT_RESOURCE(glyphs);
}

namespace {

// Once the main window's page has been painted (or after a while at the
// latest, should it never be), the message loop builds the panes nothing
// has used yet, one per turn.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(TForm1* window) : QObject(window->Image1), window_(window)
    {
        QWidget* page = window->Image1;
        page->installEventFilter(this);
        QTimer::singleShot(LatestStartMs, this, [this] { start(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { start(); });
        return false;
    }

private:
    static constexpr int LatestStartMs = 2000;

    TForm1* window_;
    bool started_ = false;

    // Once, though several paints may come before the object goes.
    void start()
    {
        if (started_)
            return;
        started_ = true;
        window_->buildRestOfFormsInTurn();
        deleteLater();
    }
};

// How long a window manager has to frame and maximise the main window.
constexpr int WindowManagerGraceMs = 1000;

} // namespace

int main(int argc, char** argv)
{
    QzApplication app(argc, argv);
    initGlyphResources();
    std::unique_ptr<TForm1> mainWindow;
    const int startUp = QzApplication::runGuarded([&] {
        mainWindow.reset(TForm1::StartUp(TForm1::RestOfForms::AfterFirstPaint));
        mainWindow->ConnectShortcutsAndTimers();
        new AfterFirstPaint(mainWindow.get());
        FirstPaintReport::watch(mainWindow->Image1);
        mainWindow->show();
        // Once a window manager would have framed and maximised it.
        QTimer::singleShot(WindowManagerGraceMs, mainWindow.get(), [window = mainWindow.get()] {
            platform::maximiseWithoutWindowManager(*window);
        });
        // The window timers and the shortcut poller run from the start.
        mainWindow->StartWindowTimers();
    });
    return startUp != 0 ? startUp : QApplication::exec();
}
