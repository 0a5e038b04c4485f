#pragma once
// The hand-off files of the layered-file companion programs: the project
// path they are given, Infos.txt (the project record with that path over
// its start), Infos1.txt (the path alone, in a 260-byte buffer) and the
// opener's answer Test.txt (the record's layout; its first name slot names
// the chosen file, "riein" when nothing was chosen).

#include "shell/state_records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Size of the project record (info.txt) and of Infos.txt.
inline constexpr qsizetype ProjectInfosSize = 3217172;
// The record's memo names: 30 name slots from its start.
inline constexpr int ProjectMemoNameCount = 30;
// The opener's answer fills the first ten of them.
inline constexpr int LayerOpenAnswerSlots = 10;

inline constexpr char InfosHandOffFileName[] = "Infos.txt";
inline constexpr char InfosSaveHandOffFileName[] = "Infos1.txt";
inline constexpr char LayerOpenAnswerFileName[] = "Test.txt";
// What the opener answers when the user chose nothing.
inline constexpr char NothingChosen[] = "riein";

// The companion programs' file names.
namespace layer_tool {
inline constexpr char Import[] = "layerin";
inline constexpr char Export[] = "layerout";
inline constexpr char Save[] = "layersave";
inline constexpr char Open[] = "layeropen";
inline constexpr char PatternMaker[] = "patternmaker";
} // namespace layer_tool

// The path handed to the tools: the collection folder (the data root's
// Images, the working year and, for a collection, its name; the year folder
// itself gives two separators in a row) and the current project file, as
// UTF-8 bytes cut to 259 like a name slot.
QByteArray LayeredProjectPath(const QString& dataRoot, const QString& workYear, const QString& collection,
                              const QString& currentProjectFile);

// Infos.txt: a copy of the record with the path and its terminator over its
// start; the record itself is left as it is.
QByteArray InfosHandOff(QByteArrayView record, const QByteArray& path);

// Infos1.txt: the 260-byte buffer of the layered save with the path and its
// terminator over its start; the bytes after them stay what the previous
// save left.
void PutPathInSaveBuffer(NameSlot& buffer, const QByteArray& path);

// The opener's answer as read from Test.txt.
struct LayerOpenAnswer {
    // The first ten name slots, each bounded to 259 bytes; `present[i]`
    // tells whether the file held slot i up to its terminator.
    QByteArray names[LayerOpenAnswerSlots];
    bool present[LayerOpenAnswerSlots] = {};
    // The name of the chosen file (slot 0), empty when nothing was chosen:
    // "riein", a missing or short file, or a slot 0 without a terminator.
    QByteArray chosen;
};
LayerOpenAnswer ReadLayerOpenAnswer(const QByteArray& fileBytes);

// The project file the opener's choice stands for: the picture the opener
// left next to the chosen file, named as the file up to its first full stop
// (from the name's second character) followed by ".jpg". The chosen name is
// taken against `collectionFolder` (absolute or relative); a picture that
// would lie anywhere but directly in that folder gives an empty name.
QString LayeredPictureName(const QByteArray& chosen, const QString& collectionFolder);
