#pragma once
// The application object: exception rules of the event dispatch, the silent
// abort and the application title.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <string>

namespace platform {

// Base of the program's own exceptions; the message is what the standard
// exception box shows.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// The silent abort: ends the chain of handlers that raised it and shows
// nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// Raises the silent abort.
[[noreturn]] void Abort();

// The application title (the title of the standard exception box and of
// plain message boxes).
QString applicationTitle();
void setApplicationTitle(const QString& title);

// Shows an exception the way the dispatch does: one error box (OK, error
// icon) with the exception's message, titled with the application title.
// The silent abort shows nothing.
void showException(std::exception_ptr error);

} // namespace platform

// The program's application object. An exception escaping an event handler
// is shown in the standard exception box and the program goes on; the
// silent abort is swallowed without a word. A close event whose handler
// raised keeps its window open.
class QzApplication : public QApplication {
    Q_OBJECT
public:
    QzApplication(int& argc, char** argv);
    ~QzApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs start-up work (creating the windows). An exception escaping it is
    // shown in the standard exception box (the silent abort shows nothing)
    // and the result is then StartUpFailed, which the program returns as its
    // exit code; otherwise the result is 0.
    static constexpr int StartUpFailed = 1;
    static int runGuarded(const std::function<void()>& startUp);
};
