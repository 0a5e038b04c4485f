// The module qzmagick: platform/magick/magick_picture.h over Magick++.
#include "platform/magick/magick_picture.h"
#include "platform/picture_budget.h"

#include <Magick++.h>

#include <tiffio.h>

#include <cstdarg>
#include <mutex>

namespace platform::magick {

namespace {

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
        Magick::ResourceLimits::memory(MagickCore::MagickSizeType(kPictureMaxPixels * kCacheBytesPerPixel));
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

Result failed(const std::exception& e)
{
    return {Outcome::Failed, magickReason(e)};
}

class MagickPicture final : public Picture {
public:
    Result ping(const QByteArray& bytes, const char* coder, std::int64_t& width, std::int64_t& height) override
    {
        const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
        MagickAtWork atWork;
        try {
            // Remarks about the header do not matter here; the full read
            // reports them.
            Magick::Image header;
            header.quiet(true);
            header.magick(coder);
            header.subRange(1);
            header.ping(blob);
            width = std::int64_t(header.columns());
            height = std::int64_t(header.rows());
            return {};
        } catch (const std::exception& e) {
            return readFailure(e);
        }
    }

    Result read(const QByteArray& bytes, const char* coder) override
    {
        image_ = Magick::Image();
        const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
        MagickAtWork atWork;
        Magick::Image image;
        Result result;
        try {
            image.magick(coder);
            image.subRange(1);
            image.read(blob);
        } catch (const Magick::WarningResourceLimit&) {
            return {Outcome::TooLarge, {}};
        } catch (const Magick::WarningCache&) {
            return {Outcome::TooLarge, {}};
        } catch (const Magick::WarningCorruptImage&) {
            // Damaged or cut-short data: refused even if part of it decoded.
            return {Outcome::Damaged, {}};
        } catch (const Magick::Warning& e) {
            // Harmless remarks of a decoder (unknown tags, profiles...).
            result.reason = magickReason(e);
        } catch (const std::exception& e) {
            return readFailure(e);
        }
        if (image.isValid() && image.columns() > 0 && image.rows() > 0)
            image_ = image;
        return result;
    }

    std::int64_t width() const override { return image_.isValid() ? std::int64_t(image_.columns()) : 0; }
    std::int64_t height() const override { return image_.isValid() ? std::int64_t(image_.rows()) : 0; }
    void clear() override { image_ = Magick::Image(); }
    std::int64_t cacheLimit() const override { return std::int64_t(Magick::ResourceLimits::memory()); }

    QImage toImage() const override
    {
        if (!image_.isValid())
            return {};
        MagickAtWork atWork;
        try {
            // Another colour space is converted in a copy of the picture.
            const auto space = image_.colorSpace();
            const bool ownSpace = space == Magick::sRGBColorspace || space == Magick::RGBColorspace
                || space == Magick::GRAYColorspace;
            Magick::Image converted;
            if (!ownSpace) {
                converted = image_;
                converted.colorSpace(Magick::sRGBColorspace);
            }
            // A handle on the same pixels: exporting them copies nothing.
            Magick::Image image = ownSpace ? image_ : converted;
            const int w = int(image.columns()), h = int(image.rows());
            // QImage's 32-bit pixels are B, G, R, A in memory on
            // little-endian machines, one packed row after the other; a
            // picture without transparency has every A at its opaque
            // value, as 32-bit RGB pixels want it.
            QImage pixels(w, h, image.matte() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (pixels.isNull())
                return {};
            image.write(0, 0, size_t(w), size_t(h), "BGRA", Magick::CharPixel, pixels.bits());
            return pixels;
        } catch (const std::exception&) {
            return {};
        }
    }

    Result fromImage(const QImage& packedRgb32) override
    {
        image_ = Magick::Image();
        MagickAtWork atWork;
        try {
            // "P": the fourth byte of each pixel is padding, so no alpha
            // channel.
            Magick::Image image(size_t(packedRgb32.width()), size_t(packedRgb32.height()), "BGRP",
                                Magick::CharPixel, packedRgb32.constBits());
            image.type(Magick::TrueColorType);
            image_ = image;
            return {};
        } catch (const std::exception& e) {
            return failed(e);
        }
    }

    Result encode(const char* coder, int quality, QByteArray& bytes) override
    {
        Magick::Blob blob;
        MagickAtWork atWork;
        try {
            Magick::Image image = image_;
            if (quality >= 0)
                image.quality(size_t(quality));
            image.write(&blob, coder);
        } catch (const Magick::Warning&) {
            // Written with a remark; the data is there.
        } catch (const std::exception& e) {
            return failed(e);
        }
        bytes = QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
        return {};
    }

private:
    // What a refused read means for the reader.
    static Result readFailure(const std::exception& e)
    {
        // Beyond a limit, or a pixel cache that cannot be had: too large,
        // never damaged.
        if (dynamic_cast<const Magick::ErrorResourceLimit*>(&e) || dynamic_cast<const Magick::WarningResourceLimit*>(&e)
            || dynamic_cast<const Magick::ErrorCache*>(&e) || dynamic_cast<const Magick::WarningCache*>(&e)
            || dynamic_cast<const std::bad_alloc*>(&e))
            return {Outcome::TooLarge, {}};
        // This build cannot decode the format at all.
        if (dynamic_cast<const Magick::ErrorMissingDelegate*>(&e))
            return failed(e);
        // The decoder gave up on the data.
        return {Outcome::Damaged, {}};
    }

    Magick::Image image_;
};

} // namespace

} // namespace platform::magick

extern "C" Q_DECL_EXPORT platform::magick::Picture* qzNewMagickPicture()
{
    platform::magick::initialiseMagick();
    return new platform::magick::MagickPicture;
}
