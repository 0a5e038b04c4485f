#pragma once
// A bitmap as the drawing code sees it: a 32-bit RGB picture with a canvas.

#include <QImage>
#include <memory>

class TCanvas;

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);            // white (white pages of one size share their pixels)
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

    // The pixels (always QImage::Format_RGB32). Copies of a bitmap share
    // them until one of the copies is drawn on.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);
    // The pixels, made this bitmap's own first when a copy shares them (the
    // own copy of a page-sized picture comes from the pixel pool). Code that
    // writes pixels goes through here.
    QImage& writableImage();

    // Drawn transparently: the colour of the bottom-left pixel is left out.
    bool Transparent = false;

    TCanvas& Canvas();

private:
    QImage image_;
    std::unique_ptr<TCanvas> canvas_;
};

namespace platform {

// The pixel pool. A page-sized picture takes its pixels from buffers that
// earlier pictures gave back, so that a command does not wait for the
// system to hand out (and clear) fresh memory, which costs far more than
// the drawing itself. Whenever a picture takes a buffer, a spare of the
// same size is made ready once the program waits for the user again (on the
// application's event loop), so the next command that needs one finds it.

// Pictures of at least this many bytes use the pool.
inline constexpr qsizetype PooledPictureBytes = qsizetype(1) << 20;
// Bytes the pool keeps for reuse at most; beyond that the oldest buffers go
// back to the system.
inline constexpr qint64 PixelPoolKeptBytes = qint64(512) << 20;

// A 32-bit RGB picture whose pixels are not set yet (a null picture when a
// side is not positive or the memory cannot be had).
QImage newPicture(int width, int height);
// The same, white all over (filled past the caches: a picture this large
// is read back only later). Null for an empty size.
QImage newWhitePicture(int width, int height);
// A copy of `source` as a 32-bit RGB picture that shares nothing with it.
QImage copyPicture(const QImage& source);
// Whether `image` lies over the read-only white pixels that white pictures
// share (it is white all over and has no pixels of its own yet).
bool sharesWhitePixels(const QImage& image);

struct PixelPoolStats {
    qint64 keptBytes = 0;    // buffers waiting for reuse
    qint64 freshBuffers = 0; // buffers asked of the system so far
    qint64 reusedBuffers = 0; // buffers handed out again so far
};
PixelPoolStats pixelPoolStats();
// Gives every buffer the pool keeps back to the system.
void trimPixelPool();

} // namespace platform
