// The failures of the file paths in the user's language: the frame and the
// reason each in the language, numbers kept, what the tables do not know
// left in its own words.

#include "translations/failure_texts.h"

#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using translations::FailureIn;
using translations::Language;

namespace {

QString systemReason(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

TEST(FailureTexts, FrameAndReasonAreSaidInTheLanguage)
{
    struct Case {
        QString message;
        Language language;
        const char* expected;
    };
    const Case cases[] = {
        {QStringLiteral("Cannot write \"memo1.jpg\": ") + systemReason(ENOSPC), Language::German,
         "\"memo1.jpg\" kann nicht geschrieben werden: kein Speicherplatz mehr auf dem Gerät"},
        {QStringLiteral("Cannot read \"robe.jpg\": the file is too large (900 bytes, at most 800)"), Language::French,
         "Impossible de lire \"robe.jpg\" : le fichier est trop volumineux (900 octets, au plus 800)"},
        {QStringLiteral("Cannot read \"bombe.bmp\": the picture is too large (8192 x 8192 pixels)"), Language::French,
         "Impossible de lire \"bombe.bmp\" : l'image est trop grande (8192 x 8192 pixels)"},
        {QStringLiteral("Cannot read \"scan.png\": the picture is too large"), Language::German,
         "\"scan.png\" kann nicht gelesen werden: das Bild ist zu groß"},
        {QStringLiteral("Cannot open \"a: b.jpg\": the file does not exist"), Language::Spanish,
         "No se puede abrir \"a: b.jpg\": el archivo no existe"},
        {systemReason(EROFS), Language::Italian, "file system di sola lettura"},
        {QStringLiteral("Cannot write \"x.tif\": the encoder said no"), Language::Italian,
         "Impossibile scrivere \"x.tif\": the encoder said no"},
        {QStringLiteral("A reason of no kind"), Language::French, "A reason of no kind"},
        {QStringLiteral("Cannot write \"x.bmp\": ") + systemReason(EACCES), Language::English,
         "Cannot write \"x.bmp\": Permission denied"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureIn(c.message, c.language), QString::fromUtf8(c.expected)) << c.message.toStdString();
}

} // namespace
