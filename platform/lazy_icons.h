#pragma once

// Icons from picture files are decoded when first drawn, not when made.
//
// The windows set several hundred button glyphs as they are built, most of
// them on panes that are hidden until a command shows them. Once
// installed, an icon made from a PNG file (QIcon(fileName), QIcon::addFile,
// and the icons of the generated forms) keeps only the file name until it is
// painted or asked for a pixmap or its sizes. Each of the program's own
// glyphs (resource files) is decoded once and shared by all its icons.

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

// Picture files decoded so far by the lazy icons.
int lazyIconFilesDecoded();

// The program's glyphs smoothed down to a size so far, once for each glyph
// and size.
int lazyGlyphsSmoothed();

} // namespace platform
