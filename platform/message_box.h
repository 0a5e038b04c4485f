#pragma once
// Message boxes: one function (text, title, buttons | icon) returning the
// button pressed. Tests answer the boxes through a responder.

#include <QString>
#include <functional>

// Buttons (low four bits of the flags).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONHAND = MB_ICONERROR;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button (the first one when none is given).
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Buttons pressed.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal results of dialogs and windows; the same numbers as the buttons.
constexpr int mrNone = 0;
constexpr int mrOk = IDOK;
constexpr int mrCancel = IDCANCEL;
constexpr int mrAbort = IDABORT;
constexpr int mrRetry = IDRETRY;
constexpr int mrIgnore = IDIGNORE;
constexpr int mrYes = IDYES;
constexpr int mrNo = IDNO;

namespace platform {

// Kinds of message dialogs (their title and icon).
enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of message dialogs, combined with '|'.
enum MsgDlgButton : unsigned {
    mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8, mbAbort = 0x10, mbRetry = 0x20, mbIgnore = 0x40,
};

// One box as it was asked for.
struct MessageBoxRequest {
    QString text;
    QString title;
    unsigned buttons = MB_OK;   // MB_OK ... MB_RETRYCANCEL
    unsigned icon = 0;          // 0 or MB_ICON...
    unsigned defaultButton = 0; // 0 for the first button, 1 for the second, 2 for the third
    unsigned dlgButtons = 0;    // the mb... set of a message dialog, else 0
};

// Shows a box; `flags` combines one MB_ button set, an icon and a default
// button. Returns the ID of the button pressed; closing the box without a
// choice gives IDCANCEL (IDNO for a Yes/No box, IDOK for an OK box).
int messageBox(const QString& text, const QString& title, unsigned flags = MB_OK);

// A message dialog: titled by its kind ("Warning", "Error", "Information",
// "Confirmation"; the application title for Custom), the buttons of
// `buttons` in the order Yes, No, OK, Cancel, Abort, Retry, Ignore. Returns
// the modal result of the button pressed.
int messageDlg(const QString& text, MsgDlgType type, unsigned buttons);

// A plain box with an OK button, titled with the application title.
void showMessage(const QString& text);

// The buttons a request offers, as results, in order.
QList<int> offeredResults(const MessageBoxRequest& request);

// Replaces the boxes on screen by `responder`, which answers each request
// with a button result; returns the responder it replaces. An empty
// responder restores the boxes on screen.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder);

} // namespace platform
