#pragma once
// A bitmap as the drawing code sees it: a 32-bit RGB picture with a canvas.

#include <QImage>
#include <memory>

class TCanvas;

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);            // white
    explicit TBitmap(const QImage& image);     // converted to 32-bit RGB
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // New size; the kept area keeps its pixels, a grown area is white.
    void SetSize(int width, int height);
    void Assign(const TBitmap& other) { *this = other; }
    bool Empty() const { return image_.isNull(); }

    // The pixels (always QImage::Format_RGB32).
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);

    // Drawn transparently: the colour of the bottom-left pixel is left out.
    bool Transparent = false;

    TCanvas& Canvas();

private:
    QImage image_;
    std::unique_ptr<TCanvas> canvas_;
};
