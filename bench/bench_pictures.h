#pragma once
// What several benchmarks draw, decode and lay out alike: a garment drawing
// of any page size, libjpeg-turbo's own decode of a file, and the collection
// folder of a fresh home.

#include "platform/bitmap.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <memory>

// A garment drawing on a white page of w x h, like the pages the program
// writes: outlines, flat fills, a gradient, a hatched zone and strokes. A
// `variant` of 0 or more adds a mark at a place of its own, so that pictures
// of different variants differ. The picture's pixels come from the pixel
// pool, as the program's pictures do, unless `pooled` is false: a
// benchmark's own yardstick takes none of the buffers the program would
// reuse.
inline QImage benchGarmentDrawing(int w, int h, int variant = -1, bool pooled = true)
{
    QImage image = pooled ? platform::newPicture(w, h) : QImage(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    const double sx = w / 827.0;
    const double sy = h / 1170.0;
    const auto at = [&](double x, double y) { return QPoint(int(x * sx), int(y * sy)); };
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, std::max(3, int(2 * sx))));
    painter.setBrush(QColor(190, 40, 70));
    painter.drawEllipse(at(413.5, 220), int(150 * sx), int(120 * sy));
    QLinearGradient gradient(0, 380 * sy, 0, 1000 * sy);
    gradient.setColorAt(0, QColor(30, 80, 200));
    gradient.setColorAt(1, QColor(240, 220, 120));
    painter.setBrush(gradient);
    painter.drawPolygon(QPolygon({at(260, 380), at(570, 380), at(700, 1000), at(130, 1000)}));
    painter.setBrush(QBrush(QColor(20, 120, 60), Qt::DiagCrossPattern));
    painter.drawRect(QRect(at(220, 1020), at(620, 1140)));
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    for (double y = 30; y < 1170; y += 40)
        painter.drawLine(at(25, y), at(90, y + 20));
    if (variant >= 0) {
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(QColor(20 + 10 * variant, 40, 200 - 8 * variant));
        painter.drawEllipse(at(70 + 33 * variant, 1117), int(20 * sx), int(20 * sx));
    }
    return image;
}

// libjpeg-turbo alone: the file decoded at the smallest scale M/8 that still
// covers minWidth x minHeight (the whole picture without them), 4 bytes a
// pixel as the page holds them, into the memory `buffer` gives for the
// decoded bytes; false when the file cannot be opened or `buffer` gives
// none.
inline bool benchDecodeJpegInto(const QString& path, const std::function<unsigned char*(std::size_t)>& buffer,
                                unsigned minWidth = 0, unsigned minHeight = 0)
{
    FILE* file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_denom = 8;
    info.scale_num = 8;
    // Without a size to cover, the whole picture: every scale covers none.
    if (minWidth > 0 || minHeight > 0)
        for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num)
            if (info.image_width * info.scale_num / 8 >= minWidth
                && info.image_height * info.scale_num / 8 >= minHeight)
                break;
    jpeg_start_decompress(&info);
    const std::size_t stride = std::size_t(info.output_width) * 4;
    unsigned char* pixels = buffer(stride * info.output_height);
    if (pixels) {
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels != nullptr;
}

// The same decode into a buffer of its own.
inline std::unique_ptr<unsigned char[]> benchDecodeJpeg(const QString& path, unsigned minWidth = 0,
                                                        unsigned minHeight = 0)
{
    std::unique_ptr<unsigned char[]> pixels;
    benchDecodeJpegInto(
        path,
        [&pixels](std::size_t bytes) {
            pixels.reset(new unsigned char[bytes]);
            return pixels.get();
        },
        minWidth, minHeight);
    return pixels;
}

// The collection "Printemps" of this year under the data root of `home`,
// made; its path.
inline QString benchCollectionFolder(const QString& home)
{
    const QString folder = home + QStringLiteral("/Documents/Couturaline/Images/")
        + QString::number(QDate::currentDate().year()) + QStringLiteral("/Printemps");
    QDir().mkpath(folder);
    return folder;
}
