#include "platform/bitmap.h"
#include "platform/canvas.h"

static QImage whiteImage(int width, int height)
{
    QImage img(qMax(0, width), qMax(0, height), QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) : image_(whiteImage(width, height)) {}

TBitmap::TBitmap(const QImage& image) { setImage(image); }

TBitmap::TBitmap(const TBitmap& other) : Transparent(other.Transparent), image_(other.image_) {}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) {
        image_ = other.image_;
        Transparent = other.Transparent;
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::setImage(const QImage& image)
{
    image_ = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

void TBitmap::SetSize(int width, int height)
{
    // No side below zero; a side of zero leaves an empty bitmap.
    width = qMax(0, width);
    height = qMax(0, height);
    if (width == 0 || height == 0) {
        image_ = QImage();
        return;
    }
    if (width == Width() && height == Height())
        return;
    QImage grown = whiteImage(width, height);
    const int w = qMin(width, Width()), h = qMin(height, Height());
    for (int y = 0; y < h; ++y)
        std::memcpy(grown.scanLine(y), image_.constScanLine(y), size_t(w) * 4);
    image_ = grown;
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(this);
    return *canvas_;
}
