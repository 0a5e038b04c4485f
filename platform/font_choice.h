#pragma once
// Fonts asked for by a family this machine may not have: the window font
// of the program's texts, and the application's default font, which the
// desktop names by a fontconfig alias. For such a family Qt sorts every
// font of the system by fontconfig's fallback rules before it draws the
// first character; these spare the window thread that sorting and end in
// the very fonts Qt would have chosen.

#include <QString>
#include <QStringList>

namespace platform {

// The window font of the texts and of the text tool.
const QString& windowFontName();
// The sans fonts that stand in for it where it is not installed, in order
// of preference (the application's font substitutions).
const QStringList& windowFontStandIns();
// The window font, then its stand-ins.
QStringList windowFontPreferences();

// The first of `preferences` installed on this machine (letter case
// aside), alone, as the families of a font; `otherwise` when none is.
// Reads Qt's font database, which the first text reads anyway. Qt lists
// fontconfig's generic names too ("Sans Serif", "Serif", "Monospace"),
// which it still draws through a look-up: a list of real families is
// meant.
QStringList firstInstalledFamily(const QStringList& preferences, const QStringList& otherwise);

// The families a label in the window font asks for: the one Qt would end
// in, so that it looks nothing up.
QStringList windowFontFamilies();

// fontconfig's fallback families of `family` in an upright style for text
// of any script, in the order and with the names Qt's fontconfig database
// gives them (the family itself left out, each name once). Needs no
// application object; empty when fontconfig finds nothing.
QStringList sortedFontFallbacks(const QString& family);

// Gives Qt's font database `fallbacks` (as sortedFontFallbacks gives them)
// as what its own look-up for `family` in an upright style, any style
// hint, common script would have found, keeping the installed families
// only, as Qt does. False, and Qt looks them up itself when it needs them,
// where its font database is not fontconfig's, where this Qt keeps its
// look-ups in another way, or where it holds that family's already. Call
// on the window thread.
bool seedFontFallbacks(const QString& family, const QStringList& fallbacks);

// The application's default font when the desktop gives none of its own:
// the family the generic desktop theme names.
const QString& genericDefaultFamily();

} // namespace platform
