#include "platform/picture_files.h"
#include "platform/bitmap.h"
#include "platform/jpeg_codec.h"
#include "platform/picture_budget.h"
#include "platform/raster_readers.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"

#include "platform/magick/magick_picture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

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

using rasters::le16At;
using rasters::le32At;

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
    header.offset = le32At(bytes, 10);
    const quint32 headerSize = le32At(bytes, 14);
    if (headerSize == 12) {
        header.width = le16At(bytes, 18);
        header.height = le16At(bytes, 20);
        header.bits = le16At(bytes, 24);
        header.known = true;
    } else if (headerSize >= 40 && bytes.size() >= 34) {
        header.width = std::abs(qint64(qint32(le32At(bytes, 18))));
        header.height = std::abs(qint64(qint32(le32At(bytes, 22))));
        header.bits = le16At(bytes, 28);
        header.compression = le32At(bytes, 30);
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
// Reading

namespace {

// Formats decoded by Qt's readers (and the program's own JPEG decoder), each
// straight into 32-bit pixels or into the reader's own pixels and then
// converted once; every other format goes through ImageMagick.
bool readByQt(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp:
    case PictureFormat::Jpeg:
    case PictureFormat::Gif:
    case PictureFormat::Png:
    case PictureFormat::Tiff: return true;
    default: return false;
    }
}

// Qt's name of a format the image object reads through Qt.
QByteArray qtReaderName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Png: return "png";
    case PictureFormat::Tiff: return "tiff";
    default: return {};
    }
}

// Bytes a pixel of a Qt reader's own format may take when the reader does
// not tell its format in advance: four 32-bit floating-point channels, the
// widest it decodes.
constexpr std::int64_t kWidestReaderPixelBytes = 16;

// What a Qt reader holds besides the 32-bit picture: the picture in its own
// pixels when they are not 32-bit ones the program takes as they are.
std::int64_t qtReaderBytes(QImage::Format format, std::int64_t pixels)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return 0;
    default:
        if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
            return pixels * kWidestReaderPixelBytes;
        return (pixels * QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
    }
}

// Lays a picture with transparency over white, in its own pixels, and
// makes it a 32-bit RGB picture: no second picture is made.
void layOverWhite(QImage& image)
{
    if (!image.hasAlphaChannel()) {
        if (image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_RGB32);
        return;
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Over opaque white, a premultiplied channel c of alpha a gives
            // c + 255 - a.
            const QRgb p = line[x];
            const int clear = 255 - qAlpha(p);
            line[x] = qRgb(qRed(p) + clear, qGreen(p) + clear, qBlue(p) + clear);
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

// The refusals before anything is decoded, whatever the reader: a declared
// size beyond the budget (`width` below 0 when no size is known), a read
// that would cost more than its file's read budget, data cut short. Empty
// when the picture may be decoded. `decoderBytes`: what the decoder holds
// besides the 32-bit picture; `format`: Qt's name of the format.
FileFailure refusalBeforeDecoding(const QString& path, const QByteArray& bytes, std::int64_t width,
                                  std::int64_t height, std::int64_t decoderBytes, const QByteArray& format)
{
    if (width >= 0 && !pictureWithinBudget(width, height))
        return width > 0 && height > 0 ? pictureTooLarge(path, width, height) : pictureDamaged(path);
    if (width > 0 && !pictureReadAffordable(width, height, bytes.size(), decoderBytes))
        return pictureTooLarge(path, width, height);
    if (dataCutShort(bytes, format))
        return pictureDamaged(path);
    return {};
}

// No picture, `failure` set when the caller wants it.
QImage noPicture(FileFailure* failure, const FileFailure& what)
{
    failWith(failure, what);
    return QImage();
}

// The plain raster formats the program decodes itself (platform/raster_readers.h).
enum class OwnRaster { None, Tga, Pcx };

OwnRaster ownRasterOf(PictureFormat format)
{
    return format == PictureFormat::Tga ? OwnRaster::Tga
        : format == PictureFormat::Pcx  ? OwnRaster::Pcx
                                        : OwnRaster::None;
}

// The plain raster format of a file whose format the content tells: PCX by
// its header, TGA (which has no signature) by a name ending in ".tga" and a
// header that reads as one.
OwnRaster ownRasterOf(const QByteArray& bytes, const QString& path)
{
    if (rasters::looksLikePcx(bytes))
        return OwnRaster::Pcx;
    if (QFileInfo(path).suffix().compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0
        && rasters::tgaHeader(bytes).known)
        return OwnRaster::Tga;
    return OwnRaster::None;
}

// Decodes a TGA or PCX file into 32-bit RGB pixels of the pixel pool,
// within its read budget (the decoder holds one row besides the picture),
// at `scaledSize` when it is valid.
QImage decodeOwnRaster(const QByteArray& bytes, const QString& path, OwnRaster raster, const QSize& scaledSize,
                       FileFailure* failure)
{
    const rasters::RasterHeader header =
        raster == OwnRaster::Tga ? rasters::tgaHeader(bytes) : rasters::pcxHeader(bytes);
    if (!header.known)
        return noPicture(failure, pictureDamaged(path));
    const bool scaled = scaledSize.isValid();
    const std::int64_t scaledBytes =
        scaled ? std::int64_t(scaledSize.width()) * scaledSize.height() * kPictureBytesPerPixel : 0;
    if (const FileFailure refused =
            refusalBeforeDecoding(path, bytes, header.width, header.height, scaledBytes, QByteArray());
        refused.failed())
        return noPicture(failure, refused);
    QImage image = newPicture(int(header.width), int(header.height));
    if (image.isNull())
        return noPicture(failure, pictureTooLarge(path, header.width, header.height));
    const bool decoded = raster == OwnRaster::Tga ? rasters::decodeTga(bytes, image) : rasters::decodePcx(bytes, image);
    if (!decoded)
        return noPicture(failure, pictureDamaged(path));
    if (scaled)
        image = image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (failure)
        *failure = {};
    return image;
}

// Decodes the bytes of a picture file read from `path` with Qt's readers
// (the program's own JPEG decoder first), in the format `qtFormat` or, when
// it is empty, the one the content tells; at `scaledSize` when it is valid.
QImage decodeWithQt(const QByteArray& bytes, const QString& path, const QSize& scaledSize,
                    const QByteArray& qtFormat, FileFailure* failure)
{
    // Qt's own limit, below the budget, would refuse pictures the budget
    // allows: it is raised to match once.
    static std::once_flag budgetApplied;
    std::call_once(budgetApplied, [] { QImageReader::setAllocationLimit(kQtAllocationLimitMegabytes); });

    // A decoded picture is checked against the budget once more.
    auto withinBudget = [](const QImage& image) { return pictureWithinBudget(image.width(), image.height()); };
    const bool scaled = scaledSize.isValid();
    const std::int64_t scaledBytes =
        scaled ? std::int64_t(scaledSize.width()) * scaledSize.height() * kPictureBytesPerPixel : 0;

    // The program's own JPEG drawings decode straight into 32-bit pixels;
    // every JPEG tells what its coefficients cost.
    std::int64_t coefficientBytes = 0;
    const bool jpegFormat = qtFormat.isEmpty() || qtFormat == "jpeg";
    if (jpegFormat && jpeg::looksLikeJpeg(bytes)) {
        jpeg::Decoder decoder(bytes);
        const jpeg::Header& header = decoder.header();
        coefficientBytes = header.coefficientBytes;
        if (header.outcome == jpeg::Outcome::Done) {
            // Scaled, it decodes at a reduced scale; the budget is that of
            // the whole picture all the same, which any opening of the file
            // asks.
            if (const FileFailure refused =
                    refusalBeforeDecoding(path, bytes, header.width, header.height, coefficientBytes, "jpeg");
                refused.failed())
                return noPicture(failure, refused);
            QImage image;
            if (decoder.decode(image, scaledSize) != jpeg::Outcome::Done)
                return noPicture(failure, pictureDamaged(path));
            if (!withinBudget(image))
                return noPicture(failure, pictureTooLarge(path, image.width(), image.height()));
            if (failure)
                *failure = {};
            return image;
        }
    }

    if (qtFormat.isEmpty())
        if (const OwnRaster raster = ownRasterOf(bytes, path); raster != OwnRaster::None)
            return decodeOwnRaster(bytes, path, raster, scaledSize, failure);

    // The buffer shares the bytes, which it only reads.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, qtFormat);
    reader.setDecideFormatFromContent(qtFormat.isEmpty());
    const QByteArray format = qtFormat.isEmpty() ? reader.format() : qtFormat;
    if (format.isEmpty() || (!qtFormat.isEmpty() && !reader.canRead()))
        return noPicture(failure, qtFormat.isEmpty()
                                      ? FileFailure::of(FailureKind::NotAPictureFile, FileAction::Read, path)
                                      : pictureDamaged(path));
    // The declared size, from Qt's reader or from the header itself; the
    // reader's own pixels only when it read the header (it tells no format
    // it could not read).
    std::int64_t width = -1, height = -1;
    QImage::Format readerFormat = QImage::Format_Invalid;
    if (const QSize declared = reader.size(); declared.isValid()) {
        width = declared.width();
        height = declared.height();
        readerFormat = reader.imageFormat();
    } else if (const BmpHeader header = format == "bmp" ? bmpHeader(bytes) : BmpHeader(); header.known) {
        width = header.width;
        height = header.height;
    }
    // Scaled, Qt's readers decode the whole picture and then scale it.
    const std::int64_t pixels = width > 0 ? width * height : 0;
    const std::int64_t decoderBytes =
        qtReaderBytes(readerFormat, pixels) + coefficientBytes + scaledBytes;
    if (const FileFailure refused = refusalBeforeDecoding(path, bytes, width, height, decoderBytes, format);
        refused.failed())
        return noPicture(failure, refused);
    // A colour picture of known size is decoded straight into pixels of the
    // pixel pool, which the reader fills whole.
    QImage image;
    if (scaled)
        reader.setScaledSize(scaledSize);
    else if (width > 0 && readerFormat == QImage::Format_RGB32)
        image = newPicture(int(width), int(height));
    if (!reader.read(&image) || image.isNull())
        return noPicture(failure, pictureDamaged(path));
    if (!withinBudget(image))
        return noPicture(failure, pictureTooLarge(path, image.width(), image.height()));
    layOverWhite(image);
    if (failure)
        *failure = {};
    return image;
}

} // namespace

bool readPictureFile(const QString& path, QByteArray& bytes, FileFailure* failure)
{
    FileFailure why;
    return readPictureBytes(path, bytes, why) || failWith(failure, why);
}

QImage decodePicture(const QByteArray& bytes, const QString& path, FileFailure* failure)
{
    return decodeWithQt(bytes, path, QSize(), {}, failure);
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
    // ImageMagick's picture, for the formats only it reads and for every
    // save; made when first needed.
    std::unique_ptr<magick::Picture> picture;
    // The picture held, as 32-bit RGB pixels; null when the object is empty.
    QImage image;
};

PictureImage::PictureImage() : d_(std::make_unique<Data>()) {}

PictureImage::~PictureImage() = default;

bool PictureImage::IsValid() const { return !d_->image.isNull(); }
int PictureImage::GetWidth() const { return d_->image.width(); }
int PictureImage::GetHeight() const { return d_->image.height(); }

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
    d_->image = QImage();
    lastError_ = {};
    if (!readerName(format)) {
        lastError_ = FileFailure::of(FailureKind::UnknownFormat, FileAction::Read, path);
        return false;
    }
    // The file is read here and handed over as bytes with its format named,
    // so nothing in the file name can choose another decoder.
    QByteArray bytes;
    if (!readPictureBytes(path, bytes, lastError_))
        return false;
    return Decode(bytes, path, format);
}

bool PictureImage::Decode(const QByteArray& bytes, const QString& path, PictureFormat format)
{
    d_->image = QImage();
    lastError_ = {};
    const char* coder = readerName(format);
    if (!coder) {
        lastError_ = FileFailure::of(FailureKind::UnknownFormat, FileAction::Read, path);
        return false;
    }
    if (readByQt(format)) {
        d_->image = decodeWithQt(bytes, path, QSize(), qtReaderName(format), &lastError_);
        return !d_->image.isNull();
    }
    if (const OwnRaster raster = ownRasterOf(format); raster != OwnRaster::None) {
        d_->image = decodeOwnRaster(bytes, path, raster, QSize(), &lastError_);
        return !d_->image.isNull();
    }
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
    // The declared size first, and what ImageMagick's pixel cache will
    // hold: a picture its cache cannot take is too large, like one beyond
    // the read's budget.
    if (!accepted(image->ping(bytes, coder, declaredWidth, declaredHeight)))
        return false;
    const std::int64_t cacheBytes = declaredWidth * declaredHeight * magick::kCacheBytesPerPixel;
    if (pictureWithinBudget(declaredWidth, declaredHeight) && cacheBytes > image->cacheLimit()) {
        lastError_ = pictureTooLarge(path, declaredWidth, declaredHeight);
        return false;
    }
    if (const FileFailure refused = refusalBeforeDecoding(path, bytes, declaredWidth, declaredHeight, cacheBytes,
                                                          QByteArray());
        refused.failed()) {
        lastError_ = refused;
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
    // The pixels leave ImageMagick's cache, which is let go at once.
    QImage decoded = image->toImage();
    image->clear();
    if (decoded.isNull()) {
        lastError_ = pictureTooLarge(path, width, height);
        return false;
    }
    layOverWhite(decoded);
    d_->image = decoded;
    return true;
}

QImage PictureImage::MakeBitmap() const
{
    return d_->image;
}

bool PictureImage::CreateFromBitmap(const QImage& bitmap)
{
    d_->image = QImage();
    lastError_ = {};
    if (bitmap.isNull()) {
        lastError_ = FileFailure::of(FailureKind::EmptyPicture, FileAction::Write, {});
        return false;
    }
    d_->image = bitmap.convertToFormat(QImage::Format_RGB32);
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
    if (d_->image.isNull())
        return fail(FailureKind::NoPicture);
    if (format == PictureFormat::Wmf)
        return fail(FailureKind::WmfReadOnly);
    const char* coder = coderName(format);
    if (!coder)
        return fail(FailureKind::UnknownFormat);
    magick::Picture* image = picture(FileAction::Write, path);
    if (!image)
        return false;
    const magick::Result taken = image->fromImage(packedRgb32(d_->image));
    if (taken.outcome != magick::Outcome::Done) {
        lastError_ = FileFailure::library(FailureKind::PictureLibrary, FileAction::Write, path, taken.reason);
        return false;
    }
    QByteArray bytes;
    const magick::Result encoded = image->encode(coder, format == PictureFormat::Jpeg ? 90 : -1, bytes);
    image->clear();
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

QImage loadPictureScaled(const QString& path, const QSize& scaledSize, FileFailure* failure)
{
    QByteArray bytes;
    if (FileFailure why; !readPictureBytes(path, bytes, why))
        return noPicture(failure, why);
    return decodeWithQt(bytes, path, scaledSize, {}, failure);
}

QImage loadPictureKeepingBytes(const QString& path, QByteArray& fileBytes, FileFailure* failure)
{
    fileBytes.clear();
    QByteArray bytes;
    if (FileFailure why; !readPictureBytes(path, bytes, why))
        return noPicture(failure, why);
    QImage picture = decodeWithQt(bytes, path, QSize(), {}, failure);
    if (!picture.isNull())
        fileBytes = std::move(bytes);
    return picture;
}

bool writePictureBytes(const QString& path, QByteArrayView bytes, FileFailure* failure)
{
    return writePictureFile(path, bytes, failure);
}

bool saveJpeg(const QImage& image, const QString& path, int quality, FileFailure* failure)
{
    return writeWithQt(image, path, "jpeg", quality, failure);
}

bool saveBmp(const QImage& image, const QString& path, FileFailure* failure)
{
    return writeWithQt(image, path, "bmp", -1, failure);
}

} // namespace platform
