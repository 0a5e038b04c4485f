/*
 * Builds a MessageBoxRequest from each call and answers it through the installed responder when
 * there is one, else with a QMessageBox on screen. messageBox takes the button set, icon and
 * default button out of the flag bits, while messageDlg sets the title and icon from the dialog
 * kind and keeps its mb... set. offeredResults gives the buttons in order. The on-screen path maps
 * each result to a Qt standard button and back through one shared table.
 */
#include "platform/message_box.h"

#include "platform/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

MessageBoxResponder& responderRef()
{
    // Empty until setMessageBoxResponder installs one; created on first use.
    static MessageBoxResponder responder;
    return responder;
}

struct ButtonKind {
    int result;
    QMessageBox::StandardButton button;
};

// One pair per result. Both lookups walk this table, so a result missing from it adds no button
// and reads back as 0.
constexpr ButtonKind kButtonKinds[] = {
    {IDYES, QMessageBox::Yes},     {IDNO, QMessageBox::No},         {IDOK, QMessageBox::Ok},
    {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort}, {IDRETRY, QMessageBox::Retry},
    {IDIGNORE, QMessageBox::Ignore},
};

QMessageBox::StandardButton standardButton(int result)
{
    for (const ButtonKind& kind : kButtonKinds)
        if (kind.result == result)
            return kind.button;
    return QMessageBox::NoButton;
}

int resultOf(QMessageBox::StandardButton button)
{
    for (const ButtonKind& kind : kButtonKinds)
        if (kind.button == button)
            return kind.result;
    // 0 marks a button outside the table, which showOnScreen treats as a box closed without a
    // choice.
    return 0;
}

QMessageBox::Icon iconOf(unsigned icon)
{
    switch (icon) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    // An icon value of 0, or any value not listed, gives a box without an icon.
    default: return QMessageBox::NoIcon;
    }
}

// The answer when a box is closed without pressing a button.
int closeResult(const QList<int>& offered)
{
    // Yes/No/Cancel gives IDCANCEL and Yes/No gives IDNO. Abort/Retry/Ignore offers none of the
    // three, so it gives its first button, IDABORT.
    for (int wanted : {IDCANCEL, IDNO, IDOK})
        if (offered.contains(wanted))
            return wanted;
    return offered.isEmpty() ? IDCANCEL : offered.first();
}

int showOnScreen(const MessageBoxRequest& request)
{
    const QList<int> offered = offeredResults(request);
    QMessageBox box(iconOf(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    for (int result : offered)
        box.addButton(standardButton(result));
    // An index past the offered buttons is ignored: MB_DEFBUTTON3 on an OK/Cancel box gives index
    // 2, which is not below 2, so Qt keeps its own default.
    if (request.defaultButton < unsigned(offered.size()))
        box.setDefaultButton(standardButton(offered[int(request.defaultButton)]));
    box.exec();
    // When the clicked button maps to no result, the answer is 0 and closeResult picks one from
    // the buttons offered.
    const int pressed = resultOf(box.standardButton(box.clickedButton()));
    return pressed != 0 ? pressed : closeResult(offered);
}

int ask(const MessageBoxRequest& request)
{
    // A non-empty responder answers instead of the screen, so tests never show a box.
    if (responderRef())
        return responderRef()(request);
    return showOnScreen(request);
}

} // namespace

QList<int> offeredResults(const MessageBoxRequest& request)
{
    // A message dialog's mb... set takes precedence over the MB_ button set.
    if (request.dlgButtons != 0) {
        // The order is fixed here, so mbCancel | mbOK gives {mrOk, mrCancel}. The mr... numbers
        // equal the ID numbers, so the same button table serves both kinds.
        static constexpr std::pair<MsgDlgButton, int> order[] = {
            {mbYes, mrYes},     {mbNo, mrNo},       {mbOK, mrOk},         {mbCancel, mrCancel},
            {mbAbort, mrAbort}, {mbRetry, mrRetry}, {mbIgnore, mrIgnore},
        };
        QList<int> results;
        for (const auto& [button, result] : order)
            if (request.dlgButtons & button)
                results.append(result);
        return results;
    }
    switch (request.buttons) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    // MB_OK and any value not listed give a lone OK.
    default: return {IDOK};
    }
}

int messageBox(const QString& text, const QString& title, unsigned flags)
{
    MessageBoxRequest request;
    request.text = text;
    request.title = title;
    // With MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 (0x124), the buttons are 4, the icon is
    // 0x20, and the default is 0x100 >> 8 = 1, the second button, No.
    request.buttons = flags & MB_TYPEMASK;
    if (request.buttons > MB_RETRYCANCEL)
        request.buttons = MB_OK;
    request.icon = flags & MB_ICONMASK;
    request.defaultButton = (flags & MB_DEFMASK) >> 8;
    return ask(request);
}

int messageDlg(const QString& text, MsgDlgType type, unsigned buttons)
{
    MessageBoxRequest request;
    request.text = text;
    switch (type) {
    case MsgDlgType::Warning:
        request.title = QStringLiteral("Warning");
        request.icon = MB_ICONWARNING;
        break;
    case MsgDlgType::Error:
        request.title = QStringLiteral("Error");
        request.icon = MB_ICONERROR;
        break;
    case MsgDlgType::Information:
        request.title = QStringLiteral("Information");
        request.icon = MB_ICONINFORMATION;
        break;
    case MsgDlgType::Confirmation:
        request.title = QStringLiteral("Confirmation");
        request.icon = MB_ICONQUESTION;
        break;
    case MsgDlgType::Custom:
        request.title = applicationTitle();
        break;
    }
    // No buttons at all would leave the dialog without a way to answer, so an OK button is offered
    // alone.
    request.dlgButtons = buttons != 0 ? buttons : unsigned(mbOK);
    return ask(request);
}

void showMessage(const QString& text)
{
    messageBox(text, applicationTitle(), MB_OK);
}

MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder)
{
    // The old responder is returned so a test can put it back afterwards.
    return std::exchange(responderRef(), std::move(responder));
}

} // namespace platform
