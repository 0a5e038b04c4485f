#pragma once
// A bitmap as the drawing code sees it: a 32-bit RGB picture with a canvas.

#include <QImage>

#include <cstddef>
#include <cstdint>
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

    int Width() const { return resized_.isValid() ? resized_.width() : image_.width(); }
    int Height() const { return resized_.isValid() ? resized_.height() : image_.height(); }
    // New size; the kept area keeps its pixels, a grown area is white. A
    // white picture stays white pixels shared; a picture of its own takes
    // its new size when its pixels are next read or written, so that a size
    // given and then replaced by another picture costs nothing.
    void SetSize(int width, int height);
    void Assign(const TBitmap& other) { *this = other; }
    bool Empty() const { return image_.isNull(); }

    // The pixels (always QImage::Format_RGB32). Copies of a bitmap share
    // them until one of the copies is drawn on.
    QImage& image()
    {
        takeNewSize();
        return image_;
    }
    const QImage& image() const
    {
        takeNewSize();
        return image_;
    }
    void setImage(const QImage& image);
    // The pixels, made this bitmap's own first when a copy shares them (the
    // own copy of a page-sized picture comes from the pixel pool; a white
    // picture's own pixels are written white rather than copied). Code that
    // writes pixels goes through here.
    QImage& writableImage();

    // Drawn transparently: the colour of the bottom-left pixel is left out.
    bool Transparent = false;

    TCanvas& Canvas();

private:
    // Makes the pixels of the size SetSize gave, when one is waiting.
    void takeNewSize() const
    {
        if (resized_.isValid())
            makeNewSize();
    }
    void makeNewSize() const;

    mutable QImage image_;
    // The size SetSize gave that the pixels have not taken yet (invalid when
    // none), and the top-left part of `image_` it keeps.
    mutable QSize resized_;
    mutable QSize kept_;
    std::unique_ptr<TCanvas> canvas_;
};

namespace platform {

// The pixel pool: the one place that makes page-sized buffers (pictures,
// and the byte masks of fills and shapes). A buffer a picture gives back is
// kept for the session and handed to the next picture of about its size,
// or of a smaller size (its head; the rest stays kept), or laid side by
// side with other kept buffers for a larger one (their pages moved, not
// copied; fresh memory only for what they lack), so that a command writes
// into memory the program has touched before rather than waiting for the
// system to lay out fresh memory, which costs far more than the drawing
// itself. A buffer is made only when a picture asks for it, never ahead of
// need, and nothing is left for later on the event loop.

// Pictures of at least this many bytes use the pool.
inline constexpr qsizetype PooledPictureBytes = qsizetype(1) << 20;
// Bytes the pool keeps for reuse at most; beyond that the buffers given
// back longest ago go back to the system.
inline constexpr qint64 PixelPoolKeptBytes = qint64(512) << 20;

// A 32-bit RGB picture whose pixels are not set yet (a null picture when a
// side is not positive or the memory cannot be had); `format` may name
// another format of 32 bits a pixel.
QImage newPicture(int width, int height, QImage::Format format = QImage::Format_RGB32);
// The same, white all over (filled past the caches: a picture this large
// is read back only later). Null for an empty size.
QImage newWhitePicture(int width, int height);
// A copy of `source` as a 32-bit RGB picture that shares nothing with it.
QImage copyPicture(const QImage& source);
// Whether `image` lies over the read-only white pixels that white pictures
// share (it is white all over and has no pixels of its own yet).
bool sharesWhitePixels(const QImage& image);

// Work bytes of a picture's size (a fill's or a shape's mask, one byte a
// pixel), all zero when made: from a buffer of the pool when they are
// page-sized, given back to it when they are made again at another size or
// end; smaller ones lie on the heap.
class WorkBytes {
public:
    WorkBytes() = default;
    explicit WorkBytes(std::size_t size) { assignZeros(size); }
    ~WorkBytes();
    WorkBytes(const WorkBytes&) = delete;
    WorkBytes& operator=(const WorkBytes&) = delete;

    // `size` bytes, all zero; the buffer held is used again when it is large
    // enough.
    void assignZeros(std::size_t size);
    // None; the buffer goes back to the pool.
    void clear();
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::uint8_t& operator[](std::size_t k) { return data_[k]; }
    std::uint8_t operator[](std::size_t k) const { return data_[k]; }

private:
    void* block_ = nullptr;        // the pool's buffer, or null
    std::unique_ptr<std::uint8_t[]> heap_;
    std::size_t heapSize_ = 0;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

struct PixelPoolStats {
    qint64 keptBytes = 0;    // buffers waiting for reuse
    qint64 freshBuffers = 0; // buffers asked of the system so far
    qint64 reusedBuffers = 0; // buffers handed out again so far
    qint64 freshBytes = 0;   // bytes of fresh memory asked of the system so far
};
PixelPoolStats pixelPoolStats();
// Gives every buffer the pool keeps back to the system.
void trimPixelPool();

} // namespace platform
