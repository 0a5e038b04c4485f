#include "platform/work_ahead.h"

#include "platform/font_choice.h"

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QSysInfo>

#include <fontconfig/fontconfig.h>
#include <png.h>

#include <future>
#include <memory>
#include <utility>

namespace platform {

WorkAhead::WorkAhead(std::function<void()> work)
    : thread_([this, work = std::move(work)] {
          work();
          done_.store(true, std::memory_order_release);
          done_.notify_all();
      })
{
}

WorkAhead::~WorkAhead()
{
    waitForEnd();
}

void WorkAhead::waitForEnd()
{
    if (thread_.joinable())
        thread_.join();
}

void WorkAhead::wait()
{
    done_.wait(false, std::memory_order_acquire);
}

namespace {

// The font configuration read ahead: the configuration is loaded once the
// promise is kept; the thread goes on to sort the default font's fallback
// families. Kept until the process ends; the destructor waits for the
// thread.
struct FontConfigurationAhead {
    std::promise<void> loaded;
    std::shared_future<void> whenLoaded = loaded.get_future().share();
    QStringList defaultFallbacks;
    bool fallbacksTaken = false;
    std::unique_ptr<WorkAhead> work;
};
std::unique_ptr<FontConfigurationAhead> FontsAhead;

} // namespace

void readFontConfigurationAhead()
{
    if (FontsAhead)
        return;
    FontsAhead = std::make_unique<FontConfigurationAhead>();
    FontsAhead->work = std::make_unique<WorkAhead>([ahead = FontsAhead.get()] {
        // Qt's font database starts from the library's current configuration,
        // which this loads once for the whole process.
        FcInit();
        ahead->loaded.set_value();
        ahead->defaultFallbacks = sortedFontFallbacks(genericDefaultFamily());
    });
}

void waitForFontConfiguration()
{
    if (FontsAhead)
        FontsAhead->whenLoaded.wait();
}

bool useDefaultFontFallbacksAhead()
{
    if (!FontsAhead || FontsAhead->fallbacksTaken)
        return false;
    // The sorting is done; the thread may still be ending, which is not
    // waited for.
    FontsAhead->work->wait();
    FontsAhead->fallbacksTaken = true;
    // Only for the font the sorting was made for: the generic desktop's
    // default, upright, with no style hint Qt would add to the look-up.
    const QFont font = QGuiApplication::font();
    if (font.families() != QStringList{genericDefaultFamily()} || font.style() != QFont::StyleNormal ||
        font.styleHint() != QFont::AnyStyle || font.fixedPitch() || FontsAhead->defaultFallbacks.isEmpty())
        return false;
    return seedFontFallbacks(genericDefaultFamily(), FontsAhead->defaultFallbacks);
}

QImage decodePlainPng(const QByteArray& bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), size_t(bytes.size())))
        return {};
    // Only what needs no conversion: 8-bit colour, no palette, no colour
    // space of its own (the library would convert those to sRGB).
    const png_uint_32 colour = image.format & ~PNG_FORMAT_FLAG_ALPHA;
    if (colour != PNG_FORMAT_RGB || (image.flags & PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB) ||
        image.width > 32767 || image.height > 32767) {
        png_image_free(&image);
        return {};
    }
    const bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    QImage picture(int(image.width), int(image.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull()) {
        png_image_free(&image);
        return {};
    }
    // Qt's 32-bit pixels are 0xAARRGGBB words.
    image.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (!png_image_finish_read(&image, nullptr, picture.bits(), png_int_32(picture.bytesPerLine()), nullptr))
        return {};
    return picture;
}

} // namespace platform
