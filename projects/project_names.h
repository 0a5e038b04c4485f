#pragma once
// The names of projects, drawings and mannequin pictures: the rules a
// project's base name follows, the mannequin number a drawing's name
// carries, the picture names built from such a number, and the kind of a
// page by its size. No window is needed here.

#include "platform/picture_files.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace projects {

// The file-name part of a path: what follows its last '/' (the whole text
// when it has none).
QString fileNamePart(const QString& path);
// A name less its last 4 characters (its ".ext"); empty for a shorter name.
QString withoutExtension(const QString& name);
// Whether something is at `path` (a symbolic link is followed) that is no
// regular file: a FIFO, a device, a socket or a folder, which no drawing
// reader opens.
bool isNonRegularFile(const QString& path);

// ParseFirstNumber: the value of the decimal number that starts at the
// first digit at or after `position` of `text` (0 when `position` is
// negative or no digit follows). A number beyond the range of int32 gives
// the largest int32.
int32_t parseFirstNumber(const QString& text, qsizetype position);

// The mannequin number a drawing's name carries: the number after the
// first "_" of the file-name part (0 when there is none). Folders of a full
// path are left out, so "/a_b/2024/abcdefgh_205.jpg" gives 205.
int32_t drawingFileNumber(const QString& path);

// The mannequin picture of a number: "man_<n>.bmp" for 1..98,
// "Homme_<n>.bmp" for 100..199, "Femme_<n>.bmp" for 200..299,
// "Enfant_<n>.bmp" for 300..399; none for 0, 99, 400 and above and
// negative numbers.
std::optional<QString> mannequinFileName(int32_t number);

// The small mannequin picture of a drawing, from its name without
// extension: a stem ending in "_0".."_8" gives "man_<n>.bmp" and the
// number (which the caller keeps as the drawing's mannequin number); one
// ending in "_10".."_99" gives "man_<n>.bmp" with the number; anything else
// (a stem ending in "_9", numbers of 100 and above) gives none.
struct SmallMannequin {
    QString fileName;
    int32_t number = 0;
    bool setsMannequinNumber = false;   // the one-digit numbers
};
std::optional<SmallMannequin> smallMannequinPicture(const QString& stem);

// The first rule a project's base name breaks, in the order they are
// tested: it holds "_", it holds "-", it holds ".", it has fewer than 8
// characters or exactly 12 or 13.
enum class BaseNameFault { None, Underscore, Hyphen, FullStop, Length };
BaseNameFault checkProjectBaseName(const QString& baseName);

// The picture format of a file for the image object: the three letters
// after the first full stop of its file-name part (the folders of a path
// never count, whatever full stops they hold).
platform::PictureFormat pictureFormatOfName(const QString& path);

// The page kind of a drawing of width x height (page_kind): 1 for 458 x 430,
// 5 for 470 x 650, 4 for every other size.
int32_t pageKindForSize(int width, int height);

// The drawing's name is a mannequin-recall lock when its file-name part
// holds a capital D.
bool lockedByCapitalD(const QString& path);

} // namespace projects
