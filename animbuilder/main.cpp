// The program entry of Flipreel: the main window and the message loop.
#include "animbuilder/main_window.h"
#include "platform/application.h"

#include <memory>

int main(int argc, char** argv)
{
    QzApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("FLIPREEL (v1)"));
    std::unique_ptr<TMainForm> mainForm;
    const int startUp = QzApplication::runGuarded([&] { mainForm = std::make_unique<TMainForm>(); });
    if (startUp != 0)
        return startUp;
    // A failed start-up step is shown and the window opens as far as it got.
    mainForm->FormCreate();
    mainForm->show();
    return QApplication::exec();
}
