#pragma once
// What went wrong with a file, as the read and write paths and the picture
// readers and writers tell it: a value, never a sentence. The window words
// it in the interface language (translations/failure_texts.h); nothing
// below the window holds words of any language for it.
//
// A failure names what was being done (opening, reading or writing), the
// file (empty when none is concerned, such as a picture that could not be
// encoded before it had a name), the kind of failure and its data: the
// sizes of a file or picture that is too large, the system's error number
// with the system's own words for it, or the words of the picture library
// that refused a picture.

#include <QString>
#include <QtGlobal>

namespace platform {

// What was being done to the file.
enum class FileAction {
    Open,
    Read,
    Write,
};

// Why it failed.
enum class FailureKind {
    None,              // no failure
    System,            // the system refused: errorNumber, in its words systemText
    NotRegularFile,    // a folder, a device, a FIFO or a socket in a file's place
    FileTooLarge,      // `first` bytes, at most `second`
    FileGrewTooLarge,  // it grew beyond `first` bytes while it was read
    EmptyFile,         // a file of no bytes where a picture was expected
    NoSuchFile,        // nothing of that name
    InvalidName,       // a name that cannot name a file
    NotAbsolutePath,   // a folder named by a relative path where a whole path is needed
    NoNumberInName,    // a name that holds no number where the file is known by one
    SaveUnfinished,    // a save of several files stopped before it was done
    FolderNotMade,     // the folder the file goes into cannot be made
    EmptyPicture,      // a picture without pixels to write
    NoPicture,         // nothing to write: no picture is held
    NotEncoded,        // the picture could not be encoded
    NothingEncoded,    // the encoder gave no bytes
    PictureNotMade,    // the picture to write could not be made
    UnknownFormat,     // no known picture format
    NoFormatForName,   // no picture format is known for the file's name
    NotADrawingFormat, // a drawing is a JPEG or BMP file
    WmfReadOnly,       // WMF pictures are read, never written
    NoPictureInFile,   // the file holds no picture
    NotAPictureFile,   // the file is no picture file
    PictureTooLarge,   // beyond the picture budget: `first` x `second` pixels (0 x 0 when not known)
    DamagedPicture,    // the picture data is damaged or incomplete
    PictureLibrary,    // the picture library refused, in its words systemText
    LibraryNotLoaded,  // the picture library cannot be loaded, why in systemText
};

struct FileFailure {
    FailureKind kind = FailureKind::None;
    FileAction action = FileAction::Read;
    QString path;           // the file, as the caller named it; empty when no file is concerned
    qint64 first = 0;       // the kind's numbers
    qint64 second = 0;
    int errorNumber = 0;    // the system's error number (System)
    QString systemText;     // the system's or the picture library's own words, as they came

    bool failed() const { return kind != FailureKind::None; }
    bool operator==(const FileFailure&) const = default;

    // A failure of the kind, with its numbers.
    static FileFailure of(FailureKind kind, FileAction action, const QString& path, qint64 first = 0,
                          qint64 second = 0);
    // The system's refusal `errorNumber`, with its words.
    static FileFailure system(int errorNumber, FileAction action, const QString& path);
    // A refusal in the words of the picture library or of another library
    // (`words`, as they came).
    static FileFailure library(FailureKind kind, FileAction action, const QString& path, const QString& words);

    // The same failure, of the file `file` when it names none (a picture
    // that could not be encoded before the caller wrote it to `file`).
    FileFailure naming(const QString& file) const;
};

} // namespace platform
