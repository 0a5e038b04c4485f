// The failures of the file paths in the user's language: the frame and the
// reason each in the language, numbers kept, the system's own words only
// where the tables have none.

#include "translations/failure_texts.h"

#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

using translations::FailureIn;
using translations::Language;

namespace {

QString systemReason(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

} // namespace

namespace {

using platform::FailureKind;
using platform::FileAction;
using platform::FileFailure;

// A failure value is said whole in the language: the frame, the file's name
// and the reason with its numbers; the system's or a library's own words
// come in only where the tables have none.
TEST(FailureTexts, AFailureValueIsSaidInTheLanguage)
{
    struct Case {
        FileFailure failure;
        Language language;
        std::string expected;
    };
    const Case cases[] = {
        {FileFailure::system(ENOSPC, FileAction::Write, QStringLiteral("/home/anne/memo1.jpg")), Language::German,
         "\"memo1.jpg\" kann nicht geschrieben werden: kein Speicherplatz mehr auf dem Gerät"},
        {FileFailure::of(FailureKind::FileTooLarge, FileAction::Read, QStringLiteral("robe.jpg"), 900, 800),
         Language::French, "Impossible de lire \"robe.jpg\" : le fichier est trop volumineux (900 octets, au plus 800)"},
        {FileFailure::of(FailureKind::NoSuchFile, FileAction::Open, QStringLiteral("/a \"b\": c.jpg")),
         Language::Spanish, "No se puede abrir \"a \"b\": c.jpg\": el archivo no existe"},
        {FileFailure::system(EROFS, FileAction::Write, {}), Language::Italian, "file system di sola lettura"},
        {FileFailure::of(FailureKind::PictureTooLarge, FileAction::Read, QStringLiteral("scan.tif"), 40000, 30000),
         Language::Italian, "Impossibile leggere \"scan.tif\": l'immagine è troppo grande (40000 x 30000 pixel)"},
        {FileFailure::of(FailureKind::PictureTooLarge, FileAction::Read, QStringLiteral("scan.tif")), Language::English,
         "Cannot read \"scan.tif\": the picture is too large"},
        {FileFailure::of(FailureKind::PictureTooLarge, FileAction::Read, QStringLiteral("bombe.bmp"), 8192, 8192),
         Language::French, "Impossible de lire \"bombe.bmp\" : l'image est trop grande (8192 x 8192 pixels)"},
        {FileFailure::of(FailureKind::PictureTooLarge, FileAction::Read, QStringLiteral("scan.png")), Language::German,
         "\"scan.png\" kann nicht gelesen werden: das Bild ist zu groß"},
        {FileFailure::library(FailureKind::PictureLibrary, FileAction::Write, QStringLiteral("x.tif"),
                              QStringLiteral("the encoder said no")),
         Language::French, "Impossible d'écrire \"x.tif\" : la bibliothèque d'images l'a refusé (the encoder said no)"},
        {FileFailure::system(EOVERFLOW, FileAction::Read, QStringLiteral("big.bin")), Language::German,
         "\"big.bin\" kann nicht gelesen werden: Systemfehler " + std::to_string(EOVERFLOW) + " ("
             + systemReason(EOVERFLOW).toStdString() + ")"},
        {FileFailure::system(EACCES, FileAction::Write, QStringLiteral("x.bmp")), Language::English,
         "Cannot write \"x.bmp\": Permission denied"},
        {FileFailure::of(FailureKind::NotADrawingFormat, FileAction::Read, QStringLiteral("robe.png")),
         Language::Spanish, "No se puede leer \"robe.png\": un dibujo es un archivo JPEG o BMP"},
        {FileFailure{}, Language::French, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureIn(c.failure, c.language), QString::fromStdString(c.expected)) << c.expected;
}

// Every kind of failure has its words in every language: none is left
// empty, none gives the same words as another kind.
TEST(FailureTexts, EveryKindHasWordsOfItsOwnInEveryLanguage)
{
    for (const Language language : translations::Languages) {
        std::map<QString, int> seen;
        for (int k = int(FailureKind::None) + 1; k <= int(FailureKind::LibraryNotLoaded); ++k) {
            const FileFailure failure = FileFailure::of(FailureKind(k), FileAction::Read, {});
            const QString reason = translations::FailureReasonIn(failure, language);
            EXPECT_FALSE(reason.isEmpty()) << k;
            EXPECT_EQ(seen.count(reason), 0u) << k << " says what " << seen[reason] << " says: " << reason.toStdString();
            seen[reason] = k;
        }
    }
}

} // namespace
