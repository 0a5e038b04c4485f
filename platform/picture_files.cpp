#include "platform/picture_files.h"
#include "platform/bitmap.h"
#include "platform/picture_budget.h"
#include "platform/safe_write.h"

#include <Magick++.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <tiffio.h>

#include <cstdarg>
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

// libtiff reports problems through process-wide handlers. ImageMagick's TIFF
// coder installs handlers that expect one of its own reads to be running;
// the same library also serves Qt's TIFF reader, where such a report would
// reach a dead ImageMagick exception and abort the program. Ours forward to
// ImageMagick only while it works and drop the rest (Qt's reader goes by
// libtiff's return codes).
TIFFErrorHandler g_magickTiffError = nullptr;
TIFFErrorHandler g_magickTiffWarning = nullptr;
int g_magickBusy = 0;

void forwardTiffError(const char* module, const char* format, va_list args)
{
    if (g_magickBusy > 0 && g_magickTiffError)
        g_magickTiffError(module, format, args);
}

void forwardTiffWarning(const char* module, const char* format, va_list args)
{
    if (g_magickBusy > 0 && g_magickTiffWarning)
        g_magickTiffWarning(module, format, args);
}

// Marks the time ImageMagick decodes or encodes.
struct MagickAtWork {
    MagickAtWork() { ++g_magickBusy; }
    ~MagickAtWork() { --g_magickBusy; }
    MagickAtWork(const MagickAtWork&) = delete;
    MagickAtWork& operator=(const MagickAtWork&) = delete;
};

void initialiseMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // The picture budget, so that ImageMagick refuses what the header
        // check lets through (a size it learns only while decoding); the
        // system policy may lower these further, never raise them.
        Magick::ResourceLimits::width(MagickCore::MagickSizeType(kPictureMaxSide));
        Magick::ResourceLimits::height(MagickCore::MagickSizeType(kPictureMaxSide));
        Magick::ResourceLimits::area(MagickCore::MagickSizeType(kPictureMaxPixels));
        Magick::ResourceLimits::memory(MagickCore::MagickSizeType(kMagickMemoryLimit));
        // No pixel cache in files: a picture that does not fit the memory
        // budget fails instead of spilling into the system's temporary
        // folder, outside the data root.
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::listLength(256);
        // Load the TIFF coder now, so that its libtiff handlers are in place
        // before ours wrap them.
        MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
        MagickCore::GetMagickInfo("TIFF", exception);
        MagickCore::DestroyExceptionInfo(exception);
        g_magickTiffError = TIFFSetErrorHandler(forwardTiffError);
        g_magickTiffWarning = TIFFSetWarningHandler(forwardTiffWarning);
    });
}

// "prog: improper image header `x' @ error/png.c/..." -> "improper image header".
QString magickReason(const std::exception& e)
{
    QString text = QString::fromLocal8Bit(e.what());
    const int at = text.indexOf(QLatin1String(" @ "));
    if (at >= 0)
        text.truncate(at);
    const int colon = text.indexOf(QLatin1String(": "));
    if (colon > 0 && !text.left(colon).contains(QLatin1Char(' ')))
        text = text.mid(colon + 2);
    const int quote = text.indexOf(QLatin1String(" `"));
    if (quote >= 0)
        text.truncate(quote);
    text = text.trimmed();
    return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

QString fileLabel(const QString& path)
{
    return QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
}

// 32-bit RGB with rows packed end to end (as ImageMagick imports them).
QImage packedRgb32(const QImage& image)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.bytesPerLine() != qsizetype(rgb.width()) * 4)
        rgb = rgb.copy();
    return rgb;
}

// Writes the encoded picture through the one write path.
bool writePictureFile(const QString& path, QByteArrayView bytes, QString* error)
{
    const WriteResult written = writeFileAtomically(path, bytes);
    if (!written.ok() && error)
        *error = cannotWriteMessage(path, written.error);
    return written.ok();
}

bool writeWithQt(const QImage& image, const QString& path, const char* format, int quality, QString* error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: the picture is empty").arg(fileLabel(path));
        return false;
    }
    // Encoded in memory first: a failure of the encoder leaves no file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(qBound(0, quality, 100));
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(fileLabel(path), writer.errorString());
        return false;
    }
    buffer.close();
    return writePictureFile(path, bytes, error);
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
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        return scan < 0 || bytes.indexOf("\xFF\xD9", scan) < 0;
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

struct PictureImage::Data {
    Magick::Image image;
    bool valid = false;
};

PictureImage::PictureImage() : d_(std::make_unique<Data>())
{
    initialiseMagick();
}

PictureImage::~PictureImage() = default;

bool PictureImage::IsValid() const { return d_->valid; }
int PictureImage::GetWidth() const { return d_->valid ? int(d_->image.columns()) : 0; }
int PictureImage::GetHeight() const { return d_->valid ? int(d_->image.rows()) : 0; }

bool PictureImage::Load(const QString& path, PictureFormat format)
{
    d_->image = Magick::Image();
    d_->valid = false;
    lastError_.clear();

    const char* coder = readerName(format);
    if (!coder) {
        lastError_ = QStringLiteral("Cannot read %1: unknown picture format").arg(fileLabel(path));
        return false;
    }
    // The file is read here and handed over as bytes with its format named,
    // so nothing in the file name can choose another decoder.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        lastError_ = QStringLiteral("Cannot open %1: %2").arg(fileLabel(path), file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        lastError_ = QStringLiteral("Cannot read %1: the file is empty").arg(fileLabel(path));
        return false;
    }

    const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
    MagickAtWork atWork;
    Magick::Image image;
    QString warning;
    std::int64_t declaredWidth = 0, declaredHeight = 0;
    try {
        // Look at the declared size first (remarks about the header do not
        // matter here; the full read below reports them).
        Magick::Image header;
        header.quiet(true);
        header.magick(coder);
        header.subRange(1);
        header.ping(blob);
        declaredWidth = std::int64_t(header.columns());
        declaredHeight = std::int64_t(header.rows());
        if (!pictureWithinBudget(declaredWidth, declaredHeight)) {
            lastError_ = declaredWidth > 0 && declaredHeight > 0
                ? pictureTooLargeMessage(path, declaredWidth, declaredHeight)
                : pictureDamagedMessage(path);
            return false;
        }
        if (dataCutShort(bytes, qtFormatName(format))) {
            lastError_ = pictureDamagedMessage(path);
            return false;
        }
        image.magick(coder);
        image.subRange(1);
        image.read(blob);
    } catch (const Magick::ErrorResourceLimit&) {
        lastError_ = pictureTooLargeMessage(path, declaredWidth, declaredHeight);
        return false;
    } catch (const Magick::WarningResourceLimit&) {
        lastError_ = pictureTooLargeMessage(path, declaredWidth, declaredHeight);
        return false;
    } catch (const Magick::ErrorMissingDelegate& e) {
        // This build cannot decode the format at all.
        lastError_ = QStringLiteral("Cannot read %1: %2").arg(fileLabel(path), magickReason(e));
        return false;
    } catch (const Magick::WarningCorruptImage&) {
        // Damaged or cut-short data: refused even if part of it decoded.
        lastError_ = pictureDamagedMessage(path);
        return false;
    } catch (const Magick::Warning& e) {
        // Harmless remarks of a decoder (unknown tags, profiles...), unless
        // nothing could be decoded at all.
        warning = magickReason(e);
    } catch (const std::exception&) {
        // The decoder gave up on the data.
        lastError_ = pictureDamagedMessage(path);
        return false;
    }
    if (!image.isValid() || image.columns() == 0 || image.rows() == 0) {
        lastError_ = warning.isEmpty()
            ? QStringLiteral("Cannot read %1: no picture in the file").arg(fileLabel(path))
            : pictureDamagedMessage(path);
        return false;
    }
    if (!pictureWithinBudget(std::int64_t(image.columns()), std::int64_t(image.rows()))) {
        lastError_ = pictureTooLargeMessage(path, std::int64_t(image.columns()), std::int64_t(image.rows()));
        return false;
    }
    d_->image = image;
    d_->valid = true;
    return true;
}

QImage PictureImage::MakeBitmap() const
{
    if (!d_->valid)
        return {};
    MagickAtWork atWork;
    try {
        Magick::Image image = d_->image;
        const auto space = image.colorSpace();
        if (space != Magick::sRGBColorspace && space != Magick::RGBColorspace
            && space != Magick::GRAYColorspace)
            image.colorSpace(Magick::sRGBColorspace);
        const int w = int(image.columns()), h = int(image.rows());
        QImage argb(w, h, QImage::Format_ARGB32);
        if (argb.isNull())
            return {};
        // QImage's 32-bit pixels are B, G, R, A in memory on little-endian
        // machines, one packed row after the other.
        image.write(0, 0, size_t(w), size_t(h), "BGRA", Magick::CharPixel, argb.bits());
        if (!image.matte())
            return argb.convertToFormat(QImage::Format_RGB32);
        QImage rgb(w, h, QImage::Format_RGB32);
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, argb);
        return rgb;
    } catch (const std::exception&) {
        return {};
    }
}

bool PictureImage::CreateFromBitmap(const QImage& bitmap)
{
    d_->image = Magick::Image();
    d_->valid = false;
    lastError_.clear();
    if (bitmap.isNull()) {
        lastError_ = QStringLiteral("The bitmap is empty");
        return false;
    }
    const QImage rgb = packedRgb32(bitmap);
    MagickAtWork atWork;
    try {
        // "P": the fourth byte of each pixel is padding, so no alpha channel.
        d_->image = Magick::Image(size_t(rgb.width()), size_t(rgb.height()), "BGRP", Magick::CharPixel,
                                  rgb.constBits());
        d_->image.type(Magick::TrueColorType);
        d_->valid = true;
        return true;
    } catch (const std::exception& e) {
        lastError_ = QStringLiteral("Cannot take the bitmap: %1").arg(magickReason(e));
        d_->image = Magick::Image();
        return false;
    }
}

bool PictureImage::CreateFromBitmap(const TBitmap& bitmap)
{
    return CreateFromBitmap(bitmap.image());
}

bool PictureImage::Save(const QString& path, PictureFormat format)
{
    lastError_.clear();
    if (!d_->valid) {
        lastError_ = QStringLiteral("Cannot write %1: there is no picture").arg(fileLabel(path));
        return false;
    }
    if (format == PictureFormat::Wmf) {
        lastError_ = QStringLiteral("Cannot write %1: WMF pictures can be read, not written").arg(fileLabel(path));
        return false;
    }
    const char* coder = coderName(format);
    if (!coder) {
        lastError_ = QStringLiteral("Cannot write %1: unknown picture format").arg(fileLabel(path));
        return false;
    }
    Magick::Blob blob;
    MagickAtWork atWork;
    try {
        Magick::Image image = d_->image;
        if (format == PictureFormat::Jpeg)
            image.quality(90);
        image.write(&blob, coder);
    } catch (const Magick::Warning&) {
        // Written with a remark; the data is there.
    } catch (const std::exception& e) {
        lastError_ = QStringLiteral("Cannot write %1: %2").arg(fileLabel(path), magickReason(e));
        return false;
    }
    if (blob.length() == 0) {
        lastError_ = QStringLiteral("Cannot write %1: nothing was encoded").arg(fileLabel(path));
        return false;
    }
    return writePictureFile(path, QByteArrayView(static_cast<const char*>(blob.data()), qsizetype(blob.length())),
                            &lastError_);
}

// ---------------------------------------------------------------------------
// Qt's readers and writers

QImage loadPicture(const QString& path, QString* error)
{
    return loadPictureScaled(path, QSize(), error);
}

QImage loadPictureScaled(const QString& path, const QSize& scaledSize, QString* error)
{
    // Qt's own limit, below the budget, would refuse pictures the budget
    // allows: it is raised to match once.
    static std::once_flag budgetApplied;
    std::call_once(budgetApplied, [] { QImageReader::setAllocationLimit(kQtAllocationLimitMegabytes); });

    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return QImage();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open %1: %2").arg(fileLabel(path), file.errorString()));
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return fail(QStringLiteral("Cannot read %1: the file is empty").arg(fileLabel(path)));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return fail(QStringLiteral("Cannot read %1: not a picture file").arg(fileLabel(path)));
    // The declared size, from Qt's reader or from the header itself.
    std::int64_t width = -1, height = -1;
    if (const QSize declared = reader.size(); declared.isValid()) {
        width = declared.width();
        height = declared.height();
    } else if (const BmpHeader header = format == "bmp" ? bmpHeader(bytes) : BmpHeader(); header.known) {
        width = header.width;
        height = header.height;
    }
    if (width >= 0 && !pictureWithinBudget(width, height))
        return fail(width > 0 && height > 0 ? pictureTooLargeMessage(path, width, height)
                                            : pictureDamagedMessage(path));
    if (dataCutShort(bytes, format))
        return fail(pictureDamagedMessage(path));
    // A colour picture of known size is decoded straight into pixels of the
    // pixel pool, which the reader fills whole.
    QImage image;
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize);
    else if (width > 0 && reader.imageFormat() == QImage::Format_RGB32)
        image = newPicture(int(width), int(height));
    if (!reader.read(&image) || image.isNull())
        return fail(pictureDamagedMessage(path));
    if (!pictureWithinBudget(image.width(), image.height()))
        return fail(pictureTooLargeMessage(path, image.width(), image.height()));
    if (image.hasAlphaChannel()) {
        QImage rgb(image.size(), QImage::Format_RGB32);
        rgb.fill(Qt::white);
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
        painter.end();
        image = rgb;
    }
    if (error)
        error->clear();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool saveJpeg(const QImage& image, const QString& path, int quality, QString* error)
{
    return writeWithQt(image, path, "jpeg", quality, error);
}

bool saveBmp(const QImage& image, const QString& path, QString* error)
{
    return writeWithQt(image, path, "bmp", -1, error);
}

} // namespace platform
