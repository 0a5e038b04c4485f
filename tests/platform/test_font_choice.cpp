// Fonts asked for by a family this machine may not have: the first
// installed family of a preference list, and the window font's.
#include "platform/font_choice.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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

} // namespace
