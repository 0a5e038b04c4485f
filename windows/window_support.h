#pragma once
// What the secondary windows share: the texts by interface language, the
// outer size of a window as the program states it, and the placements.

#include <QRect>
#include <QSize>
#include <QString>

#include <initializer_list>

class QScrollArea;
class QWidget;

namespace windows {

// Registers the pictures the windows use (the button glyphs, the help
// pages); the resources live in a static library.
void initWindowResources();

// Languages of the interface (LanguageId).
enum Language : int { French = 0, English = 1, Italian = 2, German = 3, Spanish = 4 };

// A text of a secondary window: the French, English or Italian one for those
// languages, the design text (`design`) for the others.
struct WindowText {
    const char* design;
    const char* french;
    const char* english;
    const char* italian;
    QString pick(int languageId) const;
};

// The caption of the "Fermer" button of the picture windows.
inline const WindowText CloseCaption{"Fermer", "Fermer", "Close", " Chiudere "};

// What the frame of a window with a title bar takes of its outer size.
inline constexpr QSize FrameAllowance(16, 39);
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

// Sizes the content of a scroll box (not resizable with the box) to hold
// every child, so that the box scrolls over what does not fit.
void fitScrollContents(QScrollArea& box);

} // namespace windows
