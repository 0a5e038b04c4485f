// Fonts asked for by a family this machine may not have: the first
// installed family of a preference list, fontconfig's fallback families
// sorted as Qt sorts them, and those given to Qt's font database ahead.
#include "platform/font_choice.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformfontdatabase.h>
#include <qpa/qplatformintegration.h>
#include <gtest/gtest.h>

namespace {

const QString Absent = QStringLiteral("Qz Absent Face");

// What a label draws with: the family, size and weight Qt ends in.
struct Drawn {
    QString family;
    int pixelSize;
    int weight;
    bool italic;
    bool operator==(const Drawn&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Drawn& drawn)
{
    return out << drawn.family.toStdString() << ' ' << drawn.pixelSize << "px weight " << drawn.weight
               << (drawn.italic ? " italic" : "");
}
Drawn drawnWith(const QFont& font)
{
    const QFontInfo info(font);
    return {info.family(), info.pixelSize(), info.weight(), info.italic()};
}

TEST(FontChoice, FirstInstalledFamilyOfAPreferenceList)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_GE(installed.size(), 2);
    const QString first = installed.front();
    const QString second = installed.back();
    const QStringList otherwise = {Absent, first};
    const struct {
        const char* what;
        QStringList preferences;
        QStringList chosen;
    } cases[] = {
        {"installed first", {second, first}, {second}},
        {"absent first", {Absent, QStringLiteral("Qz Other Absent Face"), first, second}, {first}},
        {"letter case aside, as asked", {Absent, first.toUpper()}, {first.toUpper()}},
        {"none installed", {Absent, QStringLiteral("Qz Other Absent Face")}, otherwise},
        {"no preference", {}, otherwise},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::firstInstalledFamily(c.preferences, otherwise), c.chosen) << c.what;
}

TEST(FontChoice, WindowFontDrawsWhatItsFallbackGave)
{
    // The request the window font made through Qt's fallback: the window
    // font, its first stand-in, and the substitutions of the application.
    QFont throughFallback;
    throughFallback.setFamilies({platform::windowFontName(), platform::windowFontStandIns().front()});
    QFont chosen;
    chosen.setFamilies(platform::windowFontFamilies());
    for (const int pixels : {11, 13}) {
        throughFallback.setPixelSize(pixels);
        chosen.setPixelSize(pixels);
        for (const bool bold : {false, true}) {
            throughFallback.setBold(bold);
            chosen.setBold(bold);
            EXPECT_EQ(drawnWith(chosen), drawnWith(throughFallback)) << pixels << (bold ? " bold" : "");
        }
    }
    // It names an installed family, so that Qt looks nothing up.
    EXPECT_EQ(platform::windowFontFamilies().size(), 1);
    EXPECT_TRUE(QFontDatabase::families().contains(platform::windowFontFamilies().front(), Qt::CaseInsensitive));
}

TEST(FontChoice, FallbacksAreSortedAsQtsFontconfigDatabaseSortsThem)
{
    const QPlatformFontDatabase* qtsOwn = QGuiApplicationPrivate::platformIntegration()->fontDatabase();
    ASSERT_NE(qtsOwn, nullptr);
    for (const QString& family : {platform::genericDefaultFamily(), platform::windowFontName(), QStringLiteral("Monospace"),
                                  QStringLiteral("DejaVu Sans"), Absent}) {
        const QStringList sorted = platform::sortedFontFallbacks(family);
        EXPECT_FALSE(sorted.isEmpty()) << family.toStdString();
        EXPECT_EQ(sorted, qtsOwn->fallbacksForFamily(family, QFont::StyleNormal, QFont::AnyStyle, QChar::Script_Common))
            << family.toStdString();
    }
}

TEST(FontChoice, DefaultFontEndsInTheFirstInstalledFallback)
{
    // The default font of the generic desktop, a fontconfig alias: Qt draws
    // it in the first installed family of its fallbacks.
    const QFont requested(platform::genericDefaultFamily(), 9);
    const QStringList resolved =
        platform::firstInstalledFamily(platform::sortedFontFallbacks(platform::genericDefaultFamily()), {});
    ASSERT_EQ(resolved.size(), 1);
    EXPECT_EQ(QFontInfo(requested).family(), resolved.front());
}

TEST(FontChoice, SeededFallbacksAreTheOnesQtDrawsWith)
{
    const QString seeded = QStringLiteral("Qz Seeded Face");
    // A family other than the one Qt's own look-up would end in, so that
    // only the seeded list can lead there.
    const QString ownChoice = QFontInfo(QFont(QStringLiteral("Qz Unseeded Face"))).family();
    QString other;
    // A family of one maker, listed by its name alone.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin))
        if (family.compare(ownChoice, Qt::CaseInsensitive) != 0 && !family.contains(QLatin1Char('[')) &&
            !QFontDatabase::isPrivateFamily(family) && QFontDatabase::isSmoothlyScalable(family)) {
            other = family;
            break;
        }
    ASSERT_FALSE(other.isEmpty());
    // Families the database does not hold are left out, as Qt does.
    ASSERT_TRUE(platform::seedFontFallbacks(seeded, {Absent, other, ownChoice}));
    EXPECT_EQ(QFontInfo(QFont(seeded, 10)).family(), other);
    EXPECT_EQ(QFontInfo(QFont(seeded, 12, QFont::Bold)).family(), other);
    // Once held, a family's fallbacks stay Qt's.
    EXPECT_FALSE(platform::seedFontFallbacks(seeded, {ownChoice}));
    EXPECT_EQ(QFontInfo(QFont(seeded, 14)).family(), other);
}

} // namespace
