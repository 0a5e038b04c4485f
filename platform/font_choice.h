#pragma once
// The window font of the program's texts, a family this machine may not
// have. For such a family Qt sorts every font of the system by fontconfig's
// fallback rules before it draws the first character; asking for the
// installed family it would end in spares that sorting.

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

} // namespace platform
