#include "platform/font_choice.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <QtGlobal>

#include <fontconfig/fontconfig.h>

#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#define QZ_SEEDS_FONT_FALLBACKS 1
#include <QtGui/private/qfontconfigdatabase_p.h>
#include <QtGui/private/qfontdatabase_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#endif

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

QStringList sortedFontFallbacks(const QString& family)
{
    // The pattern Qt's fontconfig database builds for an upright font of
    // the common script: the family, the slant, and the languages of the
    // system's default pattern, then fontconfig's substitutions.
    QStringList fallbacks;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return fallbacks;
    const QByteArray name = family.toUtf8();
    FcValue value;
    value.type = FcTypeString;
    value.u.s = reinterpret_cast<const FcChar8*>(name.constData());
    FcPatternAdd(pattern, FC_FAMILY, value, FcTrue);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (!family.isEmpty()) {
        if (FcPattern* defaults = FcPatternCreate()) {
            FcDefaultSubstitute(defaults);
            FcChar8* language = nullptr;
            if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
                FcPatternAddString(pattern, FC_LANG, language);
            FcPatternDestroy(defaults);
        }
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted)
        return fallbacks;
    QSet<QString> seen{family.toCaseFolded()};
    for (int i = 0; i < sorted->nfont; ++i) {
        FcChar8* found = nullptr;
        if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &found) != FcResultMatch)
            continue;
        const QString foundFamily = QString::fromUtf8(reinterpret_cast<const char*>(found));
        if (!seen.contains(foundFamily.toCaseFolded())) {
            seen.insert(foundFamily.toCaseFolded());
            fallbacks << foundFamily;
        }
    }
    FcFontSetDestroy(sorted);
    return fallbacks;
}

bool seedFontFallbacks(const QString& family, const QStringList& fallbacks)
{
#ifdef QZ_SEEDS_FONT_FALLBACKS
    const QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    if (!integration || !dynamic_cast<const QFontconfigDatabase*>(integration->fontDatabase()))
        return false;
    QFontDatabasePrivate* database = QFontDatabasePrivate::ensureFontDatabase();
    const QtFontFallbacksCacheKey key = {family, QFont::StyleNormal, QFont::AnyStyle, QChar::Script_Common};
    if (database->fallbacksCache.contains(key))
        return false;
    // Qt keeps the families its database holds, by name or by one of their
    // other names, whatever the case of their letters.
    QStringList kept;
    for (const QString& name : fallbacks) {
        for (int i = 0; i < database->count; ++i) {
            const QtFontFamily* held = database->families[i];
            if (held->name.compare(name, Qt::CaseInsensitive) == 0 || held->aliases.contains(name, Qt::CaseInsensitive)) {
                kept << name;
                break;
            }
        }
    }
    return database->fallbacksCache.insert(key, new QStringList(std::move(kept)));
#else
    Q_UNUSED(family);
    Q_UNUSED(fallbacks);
    return false;
#endif
}

const QString& genericDefaultFamily()
{
    static const QString family = QStringLiteral("Sans Serif");
    return family;
}

} // namespace platform
