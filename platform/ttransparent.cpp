#include "platform/ttransparent.h"

#include "platform/bitmap.h"

QRgb TransparentKeyColor(const QImage& image)
{
    if (image.isNull())
        return 0;
    return image.pixel(0, image.height() - 1) | 0xFF000000u;
}

QImage KeyOutTransparentColor(const QImage& image)
{
    QImage out;
    KeyOutTransparentColor(image, out, image.rect());
    return out;
}

void KeyOutTransparentColor(const QImage& image, QImage& out, const QRect& area)
{
    if (image.isNull()) {
        out = QImage();
        return;
    }
    if (out.size() != image.size() || out.format() != QImage::Format_ARGB32_Premultiplied)
        out = platform::newPicture(image.width(), image.height(), QImage::Format_ARGB32_Premultiplied);
    const QRect r = area & image.rect();
    if (r.isEmpty())
        return;
    const QImage* source = &image;
    QImage converted;
    if (image.format() != QImage::Format_RGB32) {
        converted = image.copy(r).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        source = &converted;
    }
    const QPoint origin = source == &image ? r.topLeft() : QPoint(0, 0);
    const QRgb key = TransparentKeyColor(image) & 0x00FFFFFFu;
    const bool opaqueSource = source->format() == QImage::Format_RGB32;
    for (int y = 0; y < r.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source->constScanLine(origin.y() + y)) + origin.x();
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(r.top() + y)) + r.left();
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = in[x];
            if ((p & 0x00FFFFFFu) == key && (opaqueSource || qAlpha(p) == 255))
                line[x] = 0;
            else
                line[x] = opaqueSource ? (p | 0xFF000000u) : p;
        }
    }
}
