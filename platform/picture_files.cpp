#include "platform/picture_files.h"
#include "platform/bitmap.h"
#include "platform/jpeg_codec.h"
#include "platform/picture_budget.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"

#include "platform/magick/magick_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <dlfcn.h>

#include <climits>
#include <mutex>

namespace platform {

namespace {

struct FormatEntry {
    const char* letters;
    PictureFormat format;
};

constexpr FormatEntry kFormatLetters[] = {
    {"bmp", PictureFormat::Bmp},  {"jpg", PictureFormat::Jpeg}, {"jpe", PictureFormat::Jpeg},
    {"jfi", PictureFormat::Jpeg}, {"gif", PictureFormat::Gif},  {"png", PictureFormat::Png},
    {"ico", PictureFormat::Ico},  {"cur", PictureFormat::Ico},  {"tif", PictureFormat::Tiff},
    {"tga", PictureFormat::Tga},  {"pcx", PictureFormat::Pcx},  {"wbm", PictureFormat::Wbmp},
    {"wmf", PictureFormat::Wmf},  {"emf", PictureFormat::Wmf},
};

// ImageMagick coder of each format.
const char* coderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "BMP3";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Ico: return "ICO";
    case PictureFormat::Tiff: return "TIFF";
    case PictureFormat::Tga: return "TGA";
    case PictureFormat::Pcx: return "PCX";
    case PictureFormat::Wbmp: return "WBMP";
    case PictureFormat::Wmf: return "WMF";
    case PictureFormat::Unknown: break;
    }
    return nullptr;
}

// The reader of a format: BMP files are read by the general BMP coder, which
// knows every version of the header.
const char* readerName(PictureFormat format)
{
    return format == PictureFormat::Bmp ? "BMP" : coderName(format);
}

// A 32-bit RGB picture with rows packed end to end (as ImageMagick imports them).
QImage packedRgb32(const QImage& image)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.bytesPerLine() != qsizetype(rgb.width()) * 4)
        rgb = rgb.copy();
    return rgb;
}

// Reads a picture file whole, within the size of the largest picture file;
// false with `failure` set when it is missing, not a regular file, too large
// for a picture, unreadable or empty.
bool readPictureBytes(const QString& path, QByteArray& bytes, FileFailure& failure)
{
    const ReadResult read = readFileWhole(path, kPictureFileMaxBytes, bytes);
    if (!read) {
        failure = read.failure;
        return false;
    }
    if (bytes.isEmpty()) {
        failure = FileFailure::of(FailureKind::EmptyFile, FileAction::Read, path);
        return false;
    }
    return true;
}

// Sets `failure`, when the caller wants it, and gives false.
bool failWith(FileFailure* failure, const FileFailure& what)
{
    if (failure)
        *failure = what;
    return false;
}

// Writes the encoded picture through the one write path.
bool writePictureFile(const QString& path, QByteArrayView bytes, FileFailure* failure)
{
    const WriteResult written = writeFileAtomically(path, bytes);
    return written.ok() || failWith(failure, written.failure);
}

bool writeWithQt(const QImage& image, const QString& path, const char* format, int quality, FileFailure* failure)
{
    if (image.isNull())
        return failWith(failure, FileFailure::of(FailureKind::EmptyPicture, FileAction::Write, path));
    // Encoded in memory first: a failure of the encoder leaves no file.
    QByteArray bytes;
    if (qstrcmp(format, "jpeg") == 0) {
        const jpeg::Outcome encoded = jpeg::encode(image.convertToFormat(QImage::Format_RGB32), quality, bytes);
        if (encoded == jpeg::Outcome::Failed)
            return failWith(failure, FileFailure::of(FailureKind::NotEncoded, FileAction::Write, path));
        if (encoded == jpeg::Outcome::Done)
            return writePictureFile(path, bytes, failure);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(qBound(0, quality, 100));
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        return failWith(failure,
                        FileFailure::library(FailureKind::PictureLibrary, FileAction::Write, path, writer.errorString()));
    buffer.close();
    return writePictureFile(path, bytes, failure);
}

// ---------------------------------------------------------------------------
// What a file's bytes declare, read without decoding them

quint32 readLe32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 readLe16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// BMP compression codes.
constexpr quint32 kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpBitFields = 3, kBmpAlphaBitFields = 6;

struct BmpHeader {
    bool known = false; // a header whose layout is understood
    qint64 offset = 0, width = 0, height = 0, bits = 0;
    quint32 compression = kBmpRgb;
};

BmpHeader bmpHeader(const QByteArray& bytes)
{
    BmpHeader header;
    if (bytes.size() < 26)
        return header;
    header.offset = readLe32(bytes, 10);
    const quint32 headerSize = readLe32(bytes, 14);
    if (headerSize == 12) {
        header.width = readLe16(bytes, 18);
        header.height = readLe16(bytes, 20);
        header.bits = readLe16(bytes, 24);
        header.known = true;
    } else if (headerSize >= 40 && bytes.size() >= 34) {
        header.width = std::abs(qint64(qint32(readLe32(bytes, 18))));
        header.height = std::abs(qint64(qint32(readLe32(bytes, 22))));
        header.bits = readLe16(bytes, 28);
        header.compression = readLe32(bytes, 30);
        header.known = true;
    }
    return header;
}

// Whether the run-length codes of an RLE8 or RLE4 bitmap reach the
// end-of-bitmap code (or at least the end of the last row) before the file
// ends.
bool rleComplete(const QByteArray& bytes, const BmpHeader& header)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    const bool fourBits = header.compression == kBmpRle4;
    qsizetype pos = qsizetype(header.offset);
    qint64 rows = 0;
    while (pos + 2 <= size) {
        const uchar count = p[pos], code = p[pos + 1];
        pos += 2;
        if (count > 0)
            continue;          // a run of one colour
        if (code == 0) {
            ++rows;            // end of a row
        } else if (code == 1) {
            return true;       // end of the bitmap
        } else if (code == 2) {
            if (pos + 2 > size)
                return false;
            rows += p[pos + 1];   // a jump down
            pos += 2;
        } else {
            // A run of `code` literal pixels, padded to a whole word.
            const qsizetype length = fourBits ? (code + 1) / 2 : code;
            pos += length + (length & 1);
        }
    }
    return rows >= header.height;
}

// Skips a chain of GIF data sub-blocks; false when it runs past the end.
bool skipGifSubBlocks(const uchar* p, qsizetype size, qsizetype& pos)
{
    while (pos < size) {
        const uchar length = p[pos++];
        if (length == 0)
            return true;
        pos += length;
    }
    return false;
}

// Whether a GIF holds its first picture whole: the blocks before it, its
// colour table and every sub-block of its data.
bool gifFirstPictureComplete(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    constexpr uchar kExtension = 0x21, kImageDescriptor = 0x2C, kColourTableFlag = 0x80;
    if (size < 13)
        return false;
    qsizetype pos = 13;
    if (p[10] & kColourTableFlag)
        pos += qsizetype(3) << ((p[10] & 7) + 1);
    while (pos < size) {
        if (p[pos] == kExtension) {
            pos += 2;
            if (!skipGifSubBlocks(p, size, pos))
                return false;
        } else if (p[pos] == kImageDescriptor) {
            if (pos + 10 > size)
                return false;
            const uchar flags = p[pos + 9];
            pos += 10;
            if (flags & kColourTableFlag)
                pos += qsizetype(3) << ((flags & 7) + 1);
            pos += 1;   // the LZW code size
            return skipGifSubBlocks(p, size, pos);
        } else {
            return false;   // the trailer or an unknown block before any picture
        }
    }
    return false;
}

// The name Qt's readers give the formats whose data is checked below.
QByteArray qtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Gif: return "gif";
    default: return {};
    }
}

// Decoders hand back whatever part of a cut-short file they decoded, filling
// the rest; a file that ends before its first picture does is refused here
// instead. `format` is Qt's name of the format.
bool dataCutShort(const QByteArray& bytes, const QByteArray& format)
{
    if (format == "bmp") {
        if (bytes.size() < 26)
            return true;
        const BmpHeader header = bmpHeader(bytes);
        // A size beyond the budget is refused as such, before this check.
        if (!header.known || !pictureWithinBudget(header.width, header.height))
            return false;
        if (header.compression == kBmpRle8 || header.compression == kBmpRle4)
            return !rleComplete(bytes, header);
        // Uncompressed rows have a size known in advance.
        if (header.compression != kBmpRgb && header.compression != kBmpBitFields
            && header.compression != kBmpAlphaBitFields)
            return false;
        const qint64 stride = ((header.width * header.bits + 31) / 32) * 4;
        return qint64(bytes.size()) < header.offset + stride * header.height;
    }
    if (format == "jpeg" || format == "jpg") {
        // The end marker is looked for from the end, where a whole file has
        // it, rather than through the whole of the picture's data.
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        return scan < 0 || bytes.lastIndexOf("\xFF\xD9") <= scan;
    }
    if (format == "gif")
        return !gifFirstPictureComplete(bytes);
    return false;
}

} // namespace

PictureFormat formatFromLetters(const QString& letters)
{
    if (letters.size() < 3)
        return PictureFormat::Unknown;
    const QString key = letters.left(3).toLower();
    for (const FormatEntry& entry : kFormatLetters)
        if (key == QLatin1String(entry.letters))
            return entry.format;
    return PictureFormat::Unknown;
}

QString lettersAfterFirstDot(const QString& path)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return path.mid(dot + 1, 3).toLower();
}

bool canWriteFormat(PictureFormat format)
{
    return format != PictureFormat::Unknown && format != PictureFormat::Wmf;
}

// ---------------------------------------------------------------------------
// PictureImage

namespace {

// The module that holds ImageMagick, loaded the first time a picture needs
// it: next to the program, else where the build tree puts it. Its entry, or
// null with why in `why`: the loader's words, or the module's name when it
// is missing or holds no entry.
magick::NewPictureFunction magickModule(QString& why)
{
    static std::once_flag once;
    static magick::NewPictureFunction entry = nullptr;
    static QString failure;
    std::call_once(once, [] {
        const QString name = QStringLiteral("libqzmagick.so");
        QStringList places;
        if (QCoreApplication::instance())
            places << QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
        places << QStringLiteral(QZ_MAGICK_MODULE_PATH);
        for (const QString& place : places) {
            if (!QFileInfo(place).isFile())
                continue;
            void* module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                failure = QString::fromLocal8Bit(dlerror());
                return;
            }
            entry = reinterpret_cast<magick::NewPictureFunction>(dlsym(module, magick::kNewPictureSymbol));
            if (!entry)
                failure = name;
            return;
        }
        failure = name;
    });
    if (!entry)
        why = failure;
    return entry;
}

} // namespace

struct PictureImage::Data {
    std::unique_ptr<magick::Picture> picture;
    bool valid = false;
};

PictureImage::PictureImage() : d_(std::make_unique<Data>()) {}

PictureImage::~PictureImage() = default;

bool PictureImage::IsValid() const { return d_->valid; }
int PictureImage::GetWidth() const { return d_->valid ? int(d_->picture->width()) : 0; }
int PictureImage::GetHeight() const { return d_->valid ? int(d_->picture->height()) : 0; }

magick::Picture* PictureImage::picture(FileAction action, const QString& path)
{
    if (!d_->picture) {
        QString why;
        if (const magick::NewPictureFunction newPicture = magickModule(why))
            d_->picture.reset(newPicture());
        else
            lastError_ = FileFailure::library(FailureKind::LibraryNotLoaded, action, path, why);
    }
    return d_->picture.get();
}

bool PictureImage::Load(const QString& path, PictureFormat format)
{
    if (d_->picture)
        d_->picture->clear();
    d_->valid = false;
    lastError_ = {};

    const char* coder = readerName(format);
    if (!coder) {
        lastError_ = FileFailure::of(FailureKind::UnknownFormat, FileAction::Read, path);
        return false;
    }
    // The file is read here and handed over as bytes with its format named,
    // so nothing in the file name can choose another decoder.
    QByteArray bytes;
    if (!readPictureBytes(path, bytes, lastError_))
        return false;
    magick::Picture* image = picture(FileAction::Read, path);
    if (!image)
        return false;

    std::int64_t declaredWidth = 0, declaredHeight = 0;
    // What a refusal of ImageMagick reads as; false when it refused.
    auto accepted = [&](const magick::Result& result) {
        switch (result.outcome) {
        case magick::Outcome::Done: return true;
        case magick::Outcome::TooLarge: lastError_ = pictureTooLarge(path, declaredWidth, declaredHeight); break;
        case magick::Outcome::Damaged: lastError_ = pictureDamaged(path); break;
        case magick::Outcome::Failed:
            lastError_ = FileFailure::library(FailureKind::PictureLibrary, FileAction::Read, path, result.reason);
            break;
        }
        return false;
    };
    // The declared size first.
    if (!accepted(image->ping(bytes, coder, declaredWidth, declaredHeight)))
        return false;
    if (!pictureWithinBudget(declaredWidth, declaredHeight)) {
        lastError_ = declaredWidth > 0 && declaredHeight > 0 ? pictureTooLarge(path, declaredWidth, declaredHeight)
                                                             : pictureDamaged(path);
        return false;
    }
    if (dataCutShort(bytes, qtFormatName(format))) {
        lastError_ = pictureDamaged(path);
        return false;
    }
    const magick::Result read = image->read(bytes, coder);
    if (!accepted(read))
        return false;
    const std::int64_t width = image->width(), height = image->height();
    if (width == 0 || height == 0) {
        // A decoder's remark with nothing decoded means damaged data.
        lastError_ = read.reason.isEmpty() ? FileFailure::of(FailureKind::NoPictureInFile, FileAction::Read, path)
                                           : pictureDamaged(path);
        return false;
    }
    if (!pictureWithinBudget(width, height)) {
        lastError_ = pictureTooLarge(path, width, height);
        image->clear();
        return false;
    }
    d_->valid = true;
    return true;
}

QImage PictureImage::MakeBitmap() const
{
    return d_->valid ? d_->picture->toImage() : QImage();
}

bool PictureImage::CreateFromBitmap(const QImage& bitmap)
{
    d_->valid = false;
    lastError_ = {};
    if (bitmap.isNull()) {
        lastError_ = FileFailure::of(FailureKind::EmptyPicture, FileAction::Write, {});
        return false;
    }
    magick::Picture* image = picture(FileAction::Write, {});
    if (!image)
        return false;
    const magick::Result taken = image->fromImage(packedRgb32(bitmap));
    if (taken.outcome != magick::Outcome::Done) {
        lastError_ = FileFailure::library(FailureKind::PictureLibrary, FileAction::Write, {}, taken.reason);
        return false;
    }
    d_->valid = true;
    return true;
}

bool PictureImage::CreateFromBitmap(const TBitmap& bitmap)
{
    return CreateFromBitmap(bitmap.image());
}

bool PictureImage::Save(const QString& path, PictureFormat format)
{
    lastError_ = {};
    const auto fail = [&](FailureKind kind) {
        lastError_ = FileFailure::of(kind, FileAction::Write, path);
        return false;
    };
    if (!d_->valid)
        return fail(FailureKind::NoPicture);
    if (format == PictureFormat::Wmf)
        return fail(FailureKind::WmfReadOnly);
    const char* coder = coderName(format);
    if (!coder)
        return fail(FailureKind::UnknownFormat);
    QByteArray bytes;
    const magick::Result encoded = d_->picture->encode(coder, format == PictureFormat::Jpeg ? 90 : -1, bytes);
    if (encoded.outcome != magick::Outcome::Done) {
        lastError_ = FileFailure::library(FailureKind::PictureLibrary, FileAction::Write, path, encoded.reason);
        return false;
    }
    if (bytes.isEmpty())
        return fail(FailureKind::NothingEncoded);
    return writePictureFile(path, bytes, &lastError_);
}

// ---------------------------------------------------------------------------
// Qt's readers and writers

QImage loadPicture(const QString& path, FileFailure* failure)
{
    return loadPictureScaled(path, QSize(), failure);
}

namespace {

// Decodes the bytes of the picture file `path`, as loadPictureScaled says.
QImage decodePictureFile(const QString& path, QByteArray& bytes, const QSize& scaledSize, FileFailure* failure);

} // namespace

QImage loadPictureScaled(const QString& path, const QSize& scaledSize, FileFailure* failure)
{
    QByteArray bytes;
    if (FileFailure why; !readPictureBytes(path, bytes, why)) {
        failWith(failure, why);
        return QImage();
    }
    return decodePictureFile(path, bytes, scaledSize, failure);
}

QImage loadPictureKeepingBytes(const QString& path, QByteArray& fileBytes, FileFailure* failure)
{
    fileBytes.clear();
    QByteArray bytes;
    if (FileFailure why; !readPictureBytes(path, bytes, why)) {
        failWith(failure, why);
        return QImage();
    }
    QImage picture = decodePictureFile(path, bytes, QSize(), failure);
    if (!picture.isNull())
        fileBytes = std::move(bytes);
    return picture;
}

bool writePictureBytes(const QString& path, QByteArrayView bytes, FileFailure* failure)
{
    return writePictureFile(path, bytes, failure);
}

namespace {

QImage decodePictureFile(const QString& path, QByteArray& bytes, const QSize& scaledSize, FileFailure* failure)
{
    // Qt's own limit, below the budget, would refuse pictures the budget
    // allows: it is raised to match once.
    static std::once_flag budgetApplied;
    std::call_once(budgetApplied, [] { QImageReader::setAllocationLimit(kQtAllocationLimitMegabytes); });

    auto fail = [&](const FileFailure& what) {
        failWith(failure, what);
        return QImage();
    };

    // The refusals before anything is decoded: a declared size beyond the
    // budget (-1 when none is known), data cut short.
    auto refusal = [&](std::int64_t width, std::int64_t height, const QByteArray& format) {
        if (width >= 0 && !pictureWithinBudget(width, height))
            return width > 0 && height > 0 ? pictureTooLarge(path, width, height) : pictureDamaged(path);
        if (dataCutShort(bytes, format))
            return pictureDamaged(path);
        return FileFailure();
    };
    // A decoded picture is checked against the budget once more.
    auto withinBudget = [](const QImage& image) { return pictureWithinBudget(image.width(), image.height()); };

    // The program's own JPEG drawings decode straight into 32-bit pixels.
    if (jpeg::looksLikeJpeg(bytes)) {
        jpeg::Decoder decoder(bytes);
        if (const jpeg::Header& header = decoder.header(); header.outcome == jpeg::Outcome::Done) {
            if (const FileFailure refused = refusal(header.width, header.height, "jpeg"); refused.failed())
                return fail(refused);
            QImage image;
            if (decoder.decode(image, scaledSize) != jpeg::Outcome::Done)
                return fail(pictureDamaged(path));
            if (!withinBudget(image))
                return fail(pictureTooLarge(path, image.width(), image.height()));
            if (failure)
                *failure = {};
            return image;
        }
    }

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return fail(FileFailure::of(FailureKind::NotAPictureFile, FileAction::Read, path));
    // The declared size, from Qt's reader or from the header itself.
    std::int64_t width = -1, height = -1;
    if (const QSize declared = reader.size(); declared.isValid()) {
        width = declared.width();
        height = declared.height();
    } else if (const BmpHeader header = format == "bmp" ? bmpHeader(bytes) : BmpHeader(); header.known) {
        width = header.width;
        height = header.height;
    }
    if (const FileFailure refused = refusal(width, height, format); refused.failed())
        return fail(refused);
    // A colour picture of known size is decoded straight into pixels of the
    // pixel pool, which the reader fills whole.
    QImage image;
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    else if (width > 0 && reader.imageFormat() == QImage::Format_RGB32)
        image = newPicture(int(width), int(height));
    if (!reader.read(&image) || image.isNull())
        return fail(pictureDamaged(path));
    if (!withinBudget(image))
        return fail(pictureTooLarge(path, image.width(), image.height()));
    if (image.hasAlphaChannel()) {
        QImage rgb(image.size(), QImage::Format_RGB32);
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
        painter.end();
        image = rgb;
    }
    if (failure)
        *failure = {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

bool saveJpeg(const QImage& image, const QString& path, int quality, FileFailure* failure)
{
    return writeWithQt(image, path, "jpeg", quality, failure);
}

bool saveBmp(const QImage& image, const QString& path, FileFailure* failure)
{
    return writeWithQt(image, path, "bmp", -1, failure);
}

} // namespace platform
