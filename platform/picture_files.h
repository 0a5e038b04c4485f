#pragma once
// Picture files.
//
// Two ways in and out, as the program routes them:
//  - project drawings and the pictures read by content go through Qt's own
//    readers (loadPicture), the program's own JPEG drawings through
//    libjpeg-turbo directly (jpeg_codec.h), to the same files and pixels;
//    JPEG and BMP drawings are written the same way (saveJpeg, saveBmp);
//  - the image object PictureImage loads a file by name and format, makes a
//    bitmap of it, is made from a bitmap and saves it by name and format.
//    It decodes BMP, JPEG, GIF, PNG and TIFF with the same readers as
//    loadPicture, straight into 32-bit pixels; the other formats, and every
//    save, go through ImageMagick, in a module loaded the first time a
//    picture needs it, so that a session that never reads or writes such a
//    picture never loads ImageMagick.
//
// Nothing here throws: failures come back as false / a null image together
// with what went wrong (file_failure.h), which the window words. Every
// reader reads only a regular file within the size of the largest picture
// file (kPictureFileMaxBytes, through safe_read.h): a FIFO, a device or a
// file of hundreds of megabytes is refused at once (not a regular file, the
// file too large). Every reader then checks the size a file
// declares against the one picture budget, and what the read would cost
// against the read budget of its file (picture_budget.h), before it decodes
// anything, and refuses cut-short data instead of filling the rest; the
// refusals read the same whatever the format. A read holds the file's
// bytes, the picture and at most the decoder's own copy of it. Every writer
// encodes in memory and writes once through the one write path
// (safe_write.h), so a failed save leaves an existing file as it was and
// says why.

#include "platform/file_failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <memory>

class TBitmap;

namespace platform {

namespace magick {
class Picture;
}

// Formats of the image object, told by the three letters of a file name.
enum class PictureFormat {
    Unknown = 0, // no format: nothing is decoded or written
    Bmp,
    Jpeg,
    Gif,
    Png,
    Ico,  // also ".cur"
    Tiff,
    Tga,
    Pcx,
    Wbmp,
    Wmf,  // read only (".wmf"; ".emf" is taken for it as well)
};

// The format named by the first three letters of `letters`, whatever their
// case: "bmp"; "jpg", "jpe", "jfi"; "gif"; "png"; "ico", "cur"; "tif"; "tga";
// "pcx"; "wbm"; "wmf", "emf". Anything else, or fewer than three letters,
// is Unknown.
PictureFormat formatFromLetters(const QString& letters);

// The three characters after the first "." of `path` (the whole path, folders
// included), lower-cased; empty when the path holds no ".".
QString lettersAfterFirstDot(const QString& path);

// Whether the format can be written (every known format but WMF).
bool canWriteFormat(PictureFormat format);

// The image object. One picture at a time; a failed load leaves it empty.
class PictureImage {
public:
    PictureImage();
    ~PictureImage();
    PictureImage(const PictureImage&) = delete;
    PictureImage& operator=(const PictureImage&) = delete;

    // Same as formatFromLetters.
    static PictureFormat GetTypeIdFromName(const QString& letters) { return formatFromLetters(letters); }

    // Decodes the file in the given format (the content must be of that
    // format). On failure the object is empty and GetLastError() tells what
    // went wrong.
    bool Load(const QString& path, PictureFormat format);
    // The same for the bytes of a file read from `path` (readPictureFile),
    // which its failures name.
    bool Decode(const QByteArray& bytes, const QString& path, PictureFormat format);

    // The picture as a 32-bit RGB bitmap; transparent pixels are laid over
    // white. A null image when the object is empty.
    QImage MakeBitmap() const;

    // Takes a copy of the bitmap's picture; false for an empty bitmap.
    bool CreateFromBitmap(const QImage& bitmap);
    bool CreateFromBitmap(const TBitmap& bitmap);

    // Writes the picture in the given format; a failed save leaves an
    // existing file as it was.
    bool Save(const QString& path, PictureFormat format);

    // The last failure; none after a success.
    const FileFailure& GetLastError() const { return lastError_; }

    bool IsValid() const;
    int GetWidth() const;
    int GetHeight() const;

private:
    // ImageMagick's picture, made when first needed; null with lastError_
    // set (`action` on `path`) when the module cannot be loaded.
    magick::Picture* picture(FileAction action, const QString& path);

    struct Data;
    std::unique_ptr<Data> d_;
    FileFailure lastError_;
};

// Reads the bytes of a picture file, the first step of every reader: only a
// regular file within kPictureFileMaxBytes, not empty; false with
// `failure` set otherwise.
bool readPictureFile(const QString& path, QByteArray& bytes, FileFailure* failure = nullptr);
// Decodes the bytes of a picture file read from `path` (which its failures
// name), as loadPicture does.
QImage decodePicture(const QByteArray& bytes, const QString& path, FileFailure* failure = nullptr);

// Reads a picture file with Qt's readers (BMP, JPEG and the other formats Qt
// knows, told by the content). Returns a 32-bit RGB image, or a null image
// with `failure` set when the file is missing, not a picture, damaged or
// incomplete, beyond the picture budget or beyond its file's read budget.
QImage loadPicture(const QString& path, FileFailure* failure = nullptr);
// The same read, the picture decoded straight at `scaledSize` (a JPEG
// decodes at a reduced scale first, so a small copy of a large drawing
// costs a fraction of the whole picture); the budgets apply to the size
// the file declares.
QImage loadPictureScaled(const QString& path, const QSize& scaledSize, FileFailure* failure = nullptr);

// The same read as loadPicture, which also gives the file's bytes as they
// were read (empty when the picture could not be had): a picture written
// back unchanged is written with them, never coded again, since each new
// coding of a JPEG changes its pixels a little.
QImage loadPictureKeepingBytes(const QString& path, QByteArray& fileBytes, FileFailure* failure = nullptr);
// Writes the bytes of a picture file as they were read, through the one
// write path; a failure tells what went wrong, as the savers do.
bool writePictureBytes(const QString& path, QByteArrayView bytes, FileFailure* failure = nullptr);

// Writes a JPEG at the given quality (0..100; the program's drawings
// use 100); a failure leaves the old file intact.
bool saveJpeg(const QImage& image, const QString& path, int quality, FileFailure* failure = nullptr);

// Writes a Windows bitmap (24 bits per pixel).
bool saveBmp(const QImage& image, const QString& path, FileFailure* failure = nullptr);

} // namespace platform
