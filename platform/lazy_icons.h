#pragma once

// Icons from picture files are decoded when first drawn, not when made.
//
// The windows set several hundred button glyphs as they are built, most of
// them on panes that are hidden until a command shows them. Once
// installed, an icon made from a PNG file (QIcon(fileName), QIcon::addFile,
// and the icons of the generated forms) keeps only the file name until it is
// painted or asked for a pixmap or its sizes. Each of the program's own
// glyphs (resource files) is decoded once and shared by all its icons.

#include <QList>
#include <QStringList>
#include <QSize>

class QIcon;
class QImage;
class QPixmap;
class QString;

namespace platform {

// Makes PNG icons lazy in this process; call once, after the application
// object exists and before the first window is built.
void installLazyIcons();

// A lazy icon of the PNG file `fileName`, made directly: the same icon as
// QIcon(fileName) once installLazyIcons has run, without Qt's search of its
// icon plugins for the file's suffix.
QIcon lazyIcon(const QString& fileName);

// A PNG file read by Qt's own PNG decoder, without loading the system's
// image plugins (the first plugin-guessed read loads them all); null when
// the file is missing or not a PNG.
QImage readPngImage(const QString& fileName);
QPixmap readPng(const QString& fileName);

// Decodes every PNG of the resource folder `folder` (such as ":/glyphs")
// on a thread of its own, first those an icon was made for (the main
// window's shown panes make theirs before it is painted; in the order they
// were made), then the others by name; an icon drawn later takes its picture from there
// rather than decoding the file on the window thread (a picture not ready
// yet is decoded there as before). Each picture is also scaled there to
// each of `drawnSizes`, as Qt's icon scales it when asked for a pixmap of
// that size: such a pixmap of an icon of the glyph alone is taken from
// there, the same pixels. Call once, at start-up, after the application
// object exists (the readers look up their plugins in its library paths).
void decodeGlyphsAhead(const QString& folder, const QList<QSize>& drawnSizes = {});
// Waits until the glyphs asked for ahead are decoded and their thread has
// ended (at once when none were); returns how many were.
int waitForGlyphsAhead();
// The files decoded ahead (or being decoded), in the order they were.
QStringList glyphsDecodedAhead();

// Picture files decoded so far by the lazy icons (a picture decoded ahead
// counts when an icon first takes it).
int lazyIconFilesDecoded();
// Glyph pixmaps taken from a scaling done ahead so far.
int lazyIconPixmapsScaledAhead();

} // namespace platform
