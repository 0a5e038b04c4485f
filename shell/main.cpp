// The program entry of Qz2024: the splash window, the main window, the
// message loop.
#include "platform/application.h"
#include "platform/timage.h"
#include "shell/TForm1.h"
#include "shell/first_paint_report.h"

#include <memory>

int main(int argc, char** argv)
{
    QzApplication app(argc, argv);
    std::unique_ptr<TForm1> mainWindow;
    const int startUp = QzApplication::runGuarded([&] {
        mainWindow.reset(TForm1::StartUp());
        mainWindow->ConnectShortcutsAndTimers();
        FirstPaintReport::watch(mainWindow->Image1);
        mainWindow->show();
        // The window timers and the shortcut poller run from the start.
        mainWindow->StartWindowTimers();
    });
    if (startUp != 0)
        return startUp;
    return QApplication::exec();
}
