#include "platform/jpeg_codec.h"

#include "platform/bitmap.h"

#include <QColorSpace>
#include <QtMath>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace platform::jpeg {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the function that started the step. The steps
// below hold no C++ object that a jump would skip.
struct ErrorManager {
    jpeg_error_mgr pub;   // first, so that libjpeg's pointer is ours
    std::jmp_buf jump;
};

[[noreturn]] void leaveStep(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings about damaged data are not printed: the caller decides.
void keepQuiet(j_common_ptr) {}

void installErrorManager(ErrorManager& errors, j_common_ptr info)
{
    info->err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = leaveStep;
    errors.pub.output_message = keepQuiet;
}

// Rows handed to libjpeg per call.
constexpr int RowsPerCall = 16;

// The pixels of a 32-bit RGB picture as libjpeg names their byte order.
constexpr J_COLOR_SPACE PixelLayout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Qt's reader decodes at full quality unless asked otherwise: the accurate
// inverse transform and smooth upsampling, libjpeg's own defaults.
void setReaderQuality(jpeg_decompress_struct& info)
{
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
}

// Qt's reader turns comments, orientation data and colour profiles into
// picture properties; a file that holds one is left to it.
constexpr int PropertyMarkers[] = {JPEG_COM, JPEG_APP0 + 1, JPEG_APP0 + 2};

} // namespace

bool looksLikeJpeg(const QByteArray& bytes)
{
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

// ---------------------------------------------------------------------------
// Decoding

struct Decoder::Session {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    bool created = false;
};

namespace {

bool createDecompress(jpeg_decompress_struct& info, ErrorManager& errors)
{
    installErrorManager(errors, reinterpret_cast<j_common_ptr>(&info));
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    return true;
}

bool readHeader(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& bytes)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)(bytes.size()));
    // A marker is kept with its first byte only: its presence is enough
    // (a limit of none would skip it).
    for (int marker : PropertyMarkers)
        jpeg_save_markers(&info, marker, 1);
    jpeg_read_header(&info, TRUE);
    return true;
}

bool startDecompress(jpeg_decompress_struct& info, ErrorManager& errors)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_start_decompress(&info);
    return true;
}

bool readRows(jpeg_decompress_struct& info, ErrorManager& errors, uchar* pixels, qsizetype stride)
{
    if (setjmp(errors.jump))
        return false;
    JSAMPROW rows[RowsPerCall];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(RowsPerCall, info.output_height - first);
        for (JDIMENSION k = 0; k < count; ++k)
            rows[k] = pixels + stride * qsizetype(first + k);
        jpeg_read_scanlines(&info, rows, count);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

Decoder::Decoder(const QByteArray& bytes) : session_(new Session)
{
    Session& s = *session_;
    if (!looksLikeJpeg(bytes) || !createDecompress(s.info, s.errors))
        return;
    s.created = true;
    if (!readHeader(s.info, s.errors, bytes))
        return;
    header_.width = s.info.image_width;
    header_.height = s.info.image_height;
    if (jpeg_has_multiple_scans(&s.info)) {
        for (int c = 0; c < s.info.num_components; ++c) {
            const jpeg_component_info& component = s.info.comp_info[c];
            header_.coefficientBytes += qint64(component.width_in_blocks) * component.height_in_blocks
                * DCTSIZE2 * qint64(sizeof(JCOEF));
        }
    }
    const bool plainColour = s.info.num_components == 3 && s.info.jpeg_color_space == JCS_YCbCr;
    header_.outcome = plainColour && !s.info.marker_list ? Outcome::Done : Outcome::NotMine;
}

Decoder::~Decoder()
{
    if (session_->created)
        jpeg_destroy_decompress(&session_->info);
    delete session_;
}

Outcome Decoder::decode(QImage& image, const QSize& scaledSize)
{
    if (header_.outcome != Outcome::Done)
        return Outcome::NotMine;
    jpeg_decompress_struct& info = session_->info;
    ErrorManager& errors = session_->errors;
    const bool scaled = scaledSize.isValid() && !scaledSize.isEmpty();
    if (scaled && info.image_width > 0 && info.image_height > 0) {
        // The smallest scale M/8 that still covers the size asked for.
        const double factor = std::min(double(info.image_width) / scaledSize.width(),
                                       double(info.image_height) / scaledSize.height());
        info.scale_num = JDIMENSION(std::clamp(qCeil(8 / factor), 1, 8));
        info.scale_denom = 8;
    }
    info.out_color_space = PixelLayout;
    setReaderQuality(info);
    if (!startDecompress(info, errors))
        return Outcome::Failed;
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    QImage decoded = scaled ? QImage(width, height, QImage::Format_RGB32) : newPicture(width, height);
    if (decoded.isNull() || !readRows(info, errors, decoded.bits(), decoded.bytesPerLine()))
        return Outcome::Failed;
    // The resolution the file declares, per inch or per centimetre.
    if (info.density_unit == 1) {
        decoded.setDotsPerMeterX(int(100. * info.X_density / 2.54));
        decoded.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) {
        decoded.setDotsPerMeterX(int(100. * info.X_density));
        decoded.setDotsPerMeterY(int(100. * info.Y_density));
    }
    if (scaled && decoded.size() != scaledSize)
        decoded = decoded.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = decoded;
    return Outcome::Done;
}

// ---------------------------------------------------------------------------
// Encoding

namespace {

// libjpeg's output goes straight into a byte array that doubles as needed.
struct Destination {
    jpeg_destination_mgr pub;   // first, so that libjpeg's pointer is ours
    QByteArray* bytes;
};

constexpr qsizetype FirstOutputBytes = qsizetype(64) << 10;

void startOutput(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<Destination*>(info->dest);
    dest->bytes->resize(FirstOutputBytes);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET*>(dest->bytes->data());
    dest->pub.free_in_buffer = size_t(dest->bytes->size());
}

boolean growOutput(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<Destination*>(info->dest);
    const qsizetype used = dest->bytes->size();
    dest->bytes->resize(used * 2);
    dest->pub.next_output_byte = reinterpret_cast<JOCTET*>(dest->bytes->data()) + used;
    dest->pub.free_in_buffer = size_t(used);
    return TRUE;
}

void endOutput(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<Destination*>(info->dest);
    dest->bytes->resize(dest->bytes->size() - qsizetype(dest->pub.free_in_buffer));
}

// The resolution stored in the file header, chosen as Qt's writer chooses
// it: per inch or per centimetre, whichever states the picture's own more
// closely.
struct Density {
    UINT8 unit;
    UINT16 x, y;
};

Density densityOf(const QImage& image)
{
    const int dpmx = image.dotsPerMeterX(), dpmy = image.dotsPerMeterY();
    const qreal diffInch = qAbs(dpmx * 2.54 / 100. - qRound(dpmx * 2.54 / 100.))
        + qAbs(dpmy * 2.54 / 100. - qRound(dpmy * 2.54 / 100.));
    const qreal diffCm =
        (qAbs(dpmx / 100. - qRound(dpmx / 100.)) + qAbs(dpmy / 100. - qRound(dpmy / 100.))) * 2.54;
    if (diffInch < diffCm)
        return {1, UINT16(qRound(dpmx * 2.54 / 100.)), UINT16(qRound(dpmy * 2.54 / 100.))};
    return {2, UINT16((dpmx + 50) / 100), UINT16((dpmy + 50) / 100)};
}

bool createCompress(jpeg_compress_struct& info, ErrorManager& errors)
{
    installErrorManager(errors, reinterpret_cast<j_common_ptr>(&info));
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    return true;
}

bool compress(jpeg_compress_struct& info, ErrorManager& errors, Destination& dest, const QImage& image,
              int quality, Density density)
{
    if (setjmp(errors.jump))
        return false;
    dest.pub.init_destination = startOutput;
    dest.pub.empty_output_buffer = growOutput;
    dest.pub.term_destination = endOutput;
    info.dest = &dest.pub;
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = PixelLayout;
    jpeg_set_defaults(&info);
    info.density_unit = density.unit;
    info.X_density = density.x;
    info.Y_density = density.y;
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const uchar* pixels = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    JSAMPROW rows[RowsPerCall];
    while (info.next_scanline < info.image_height) {
        const JDIMENSION first = info.next_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(RowsPerCall, info.image_height - first);
        for (JDIMENSION k = 0; k < count; ++k)
            rows[k] = const_cast<JSAMPROW>(pixels + stride * qsizetype(first + k));
        jpeg_write_scanlines(&info, rows, count);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

Outcome encode(const QImage& image, int quality, QByteArray& bytes)
{
    if (image.format() != QImage::Format_RGB32 || image.isNull() || image.colorSpace().isValid()
        || !image.textKeys().isEmpty())
        return Outcome::NotMine;
    jpeg_compress_struct info{};
    ErrorManager errors{};
    Destination dest{};
    dest.bytes = &bytes;
    if (!createCompress(info, errors))
        return Outcome::Failed;
    // Without a quality, Qt's writer's own.
    const int stored = quality < 0 ? 75 : std::min(quality, 100);
    const bool done = compress(info, errors, dest, image, stored, densityOf(image));
    jpeg_destroy_compress(&info);
    if (!done)
        bytes.clear();
    return done ? Outcome::Done : Outcome::Failed;
}

} // namespace platform::jpeg
