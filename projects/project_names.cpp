/*
 * Pure string and size rules with no stored state. fileNamePart and withoutExtension cut a path
 * down to a name or a stem. drawingFileNumber passes the file-name part to parseFirstNumber, which
 * clamps to int32. mannequinFileName and smallMannequinPicture turn a number or a stem's trailing
 * "_n" into a picture name. checkProjectBaseName tests its rules in a fixed order, pageKindForSize
 * matches exact sizes, and pictureFormatOfName hands the file-name part to the platform's format
 * lookup.
 */
#include "projects/project_names.h"

#include "canvas/tool_codes.h"

#include <QFileInfo>

#include <limits>

namespace projects {

QString fileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when there is no '/', so mid(0) keeps the whole text; "a/b.jpg" gives
    // "b.jpg".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString withoutExtension(const QString& name)
{
    // Exactly four characters lives up to the empty result too: "abcd" gives empty, "ab.jpg" gives
    // "ab".
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

bool isNonRegularFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isFile();
}

int32_t parseFirstNumber(const QString& text, qsizetype position)
{
    if (position < 0)
        return 0;
    qsizetype at = position;
    // Skips to the first ASCII digit; if none follows, the loop below never runs and 0 is
    // returned.
    while (at < text.size() && !(text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9')))
        ++at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at) {
        value = value * 10 + (text[at].unicode() - '0');
        // The 64-bit accumulator is tested after every digit, so it is clamped before it can
        // overflow: "2147483648" reaches 2147483648 and gives 2147483647.
        if (value > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
    }
    return int32_t(value);
}

int32_t drawingFileNumber(const QString& path)
{
    const QString name = fileNamePart(path);
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    // Parsing starts at the first underscore, so digits before it are ignored: "ab7_x12_3.jpg"
    // gives 12, and "abc_x.jpg" gives 0.
    return underscore < 0 ? 0 : parseFirstNumber(name, underscore);
}

std::optional<QString> mannequinFileName(int32_t number)
{
    const char* prefix = nullptr;
    // 0, 99 and negative numbers match no range and give nullopt.
    if (number >= 1 && number <= 98)
        prefix = "man_";
    else if (number >= 100 && number <= 199)
        prefix = "Homme_";
    else if (number >= 200 && number <= 299)
        prefix = "Femme_";
    else if (number >= 300 && number <= 399)
        prefix = "Enfant_";
    if (!prefix)
        return std::nullopt;
    return QString::fromLatin1(prefix) + QString::number(number) + QStringLiteral(".bmp");
}

std::optional<SmallMannequin> smallMannequinPicture(const QString& stem)
{
    auto endsWithNumber = [&](int n) {
        return stem.endsWith(QLatin1Char('_') + QString::number(n), Qt::CaseInsensitive);
    };
    auto picture = [](int n, bool setsNumber) {
        return SmallMannequin{QStringLiteral("man_%1.bmp").arg(n), n, setsNumber};
    };
    // A stem ending "_11" does not end with "_1", because its second-to-last character is '1', not
    // '_'. The two passes cannot both match, and "_9" or "_09" matches neither.
    for (int n = 0; n <= 8; ++n)
        if (endsWithNumber(n))
            return picture(n, true);
    for (int n = 10; n <= 99; ++n)
        if (endsWithNumber(n))
            return picture(n, false);
    return std::nullopt;
}

BaseNameFault checkProjectBaseName(const QString& baseName)
{
    // The tests run in order, so a name holding both "_" and "." reports Underscore.
    if (baseName.contains(QLatin1Char('_')))
        return BaseNameFault::Underscore;
    if (baseName.contains(QLatin1Char('-')))
        return BaseNameFault::Hyphen;
    if (baseName.contains(QLatin1Char('.')))
        return BaseNameFault::FullStop;
    const qsizetype length = baseName.size();
    // The length is counted in QString units: 11 characters passes, 12 and 13 fail, and 14 passes.
    if (length < 8 || length == 12 || length == 13)
        return BaseNameFault::Length;
    return BaseNameFault::None;
}

platform::PictureFormat pictureFormatOfName(const QString& path)
{
    return platform::formatFromLetters(platform::lettersAfterFirstDot(fileNamePart(path)));
}

int32_t pageKindForSize(int width, int height)
{
    // Only exact sizes count; 459 x 430 gives OtherSize.
    if (width == 458 && height == 430)
        return page_kind::Page458x430;
    if (width == 470 && height == 650)
        return page_kind::Mannequin470x650;
    return page_kind::OtherSize;
}

bool lockedByCapitalD(const QString& path)
{
    // The test is case-sensitive, so a lower-case d does not lock. Folder names are ignored.
    return fileNamePart(path).contains(QLatin1Char('D'));
}

} // namespace projects
