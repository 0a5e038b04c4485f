#pragma once
// Caption and hint of a control as the language tables see them: the text of
// a label, button, menu item or tab sheet, the title of a group box or menu;
// the tool tip. Both programs' language passes set them through these.

#include <QString>

class QObject;

namespace translations {

QString CaptionOf(const QObject* control);
QString HintOf(const QObject* control);
void SetCaption(QObject* control, const QString& text);
void SetHint(QObject* control, const QString& text);

} // namespace translations
