#pragma once
// What the secondary windows share: the texts by interface language, the
// outer size of a window as the program states it, and the placements.

#include "platform/screen_fit.h"
#include "translations/language.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>

class QObject;
class QScrollArea;
class QWidget;

namespace windows {

// Registers the pictures the windows use (the button glyphs, the help
// pages); the resources live in a static library.
void initWindowResources();

// A control of a secondary window and the messages of the language tables
// that give its caption and its hint (nullptr leaves the design's).
struct ControlTexts {
    QObject* control;
    const char* caption;
    const char* hint;
};
// Sets the captions and hints of `texts` in the interface language
// `languageId`.
void setTexts(std::initializer_list<ControlTexts> texts, translations::Language languageId);

// What the frame of a window with a title bar takes of its outer size.
inline constexpr QSize FrameAllowance = platform::WindowFrameAllowance;
// The client size of a window given by its outer size.
QSize clientSizeForOuter(int outerWidth, int outerHeight);

// Places `window` in the middle of the screen it would open on.
void centreOnScreen(QWidget& window);
// Places `window` in the middle of `over` (the screen's middle when null).
void centreOver(QWidget& window, const QWidget* over);

// Lines up a row of controls left to right: each keeps its designed place
// and width unless a label's text needs more room in the interface font or
// the control before it ends further right, so no text is cut or covered.
void lineUp(std::initializer_list<QWidget*> line);

// Gives every wrapped label of `window` (its direct children) the height its
// text needs in the interface font, moving the controls below it down by
// what it grew, and makes the window (of a fixed size) that much taller.
void growWrappedLabels(QWidget& window);

// Sizes the content of a scroll box (not resizable with the box) to hold
// every child, so that the box scrolls over what does not fit.
void fitScrollContents(QScrollArea& box);

} // namespace windows
