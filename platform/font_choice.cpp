#include "platform/font_choice.h"

#include <QFontDatabase>
#include <QSet>

namespace platform {

const QString& windowFontName()
{
    static const QString name = QStringLiteral("MS Sans Serif");
    return name;
}

const QStringList& windowFontStandIns()
{
    static const QStringList standIns = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                         QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")};
    return standIns;
}

QStringList windowFontPreferences()
{
    return QStringList{windowFontName()} + windowFontStandIns();
}

QStringList firstInstalledFamily(const QStringList& preferences, const QStringList& otherwise)
{
    // The families as Qt matches a request's family against them: by name,
    // whatever the case of its letters.
    QSet<QString> installed;
    for (const QString& family : QFontDatabase::families())
        installed.insert(family.toCaseFolded());
    for (const QString& family : preferences)
        if (installed.contains(family.toCaseFolded()))
            return {family};
    return otherwise;
}

QStringList windowFontFamilies()
{
    // Where none is installed, the request the window font always made:
    // itself and its first stand-in.
    const QStringList preferences = windowFontPreferences();
    return firstInstalledFamily(preferences, preferences.mid(0, 2));
}

} // namespace platform
