#include "platform/application.h"

#include "platform/font_choice.h"
#include "platform/key_tracker.h"
#include "platform/lazy_icons.h"
#include "platform/message_box.h"
#include "platform/scroll_bar_style.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>

#include <optional>

namespace platform {

void Abort()
{
    throw EAbort();
}

namespace {

// Kept apart from Qt's application display name, which the window system
// adds to the title of every window.
std::optional<QString>& titleStore()
{
    static std::optional<QString> title;
    return title;
}

} // namespace

QString applicationTitle()
{
    return titleStore().value_or(QGuiApplication::applicationDisplayName());
}

void setApplicationTitle(const QString& title)
{
    titleStore() = title;
}

void showException(std::exception_ptr error)
{
    if (!error)
        return;
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown exception");
    }
    messageBox(text, applicationTitle(), MB_OK | MB_ICONERROR);
}

} // namespace platform

QzApplication::QzApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The shortcut poller may ask about keys pressed before its first poll.
    platform::KeyTracker::instance();
    // Button glyphs are decoded when first drawn: most stand on hidden panes.
    platform::installLazyIcons();
    platform::installProgramStyle();
    // The windows' own font of the texts and the text tool comes out in a
    // sans font of this machine.
    QFont::insertSubstitutions(platform::windowFontName(), platform::windowFontStandIns());
}

QzApplication::~QzApplication() = default;

bool QzApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The handler did not finish: a window whose close handler raised
        // stays open.
        if (event->type() == QEvent::Close)
            event->ignore();
        platform::showException(std::current_exception());
        return false;
    }
}

int QzApplication::runGuarded(const std::function<void()>& startUp)
{
    try {
        startUp();
        return 0;
    } catch (...) {
        platform::showException(std::current_exception());
        return StartUpFailed;
    }
}
