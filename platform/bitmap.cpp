#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QZ_PIXEL_POOL_ASAN 1
#endif

// ---------------------------------------------------------------------------
// The pixel pool

namespace {

// Buffers are asked of the system in whole huge pages (2 MiB, the size of a
// huge page on x86-64 and on 64-bit ARM with 4 KiB pages), so that pictures
// of nearly the same size share their kept buffers and every buffer can lie
// on huge pages.
constexpr size_t BufferStepBytes = size_t(2) << 20;

size_t roundToBufferSteps(size_t bytes)
{
    return (bytes + BufferStepBytes - 1) / BufferStepBytes * BufferStepBytes;
}

// One buffer of the pool; the cleanup information of the picture built
// over it.
struct Block {
    uchar* data;
    size_t capacity;
};

#ifndef QZ_PIXEL_POOL_ASAN
// `capacity` bytes of fresh private memory starting on a buffer step's
// boundary, with the protection `protection` (a range only reserved, with
// none, counts against no memory); null when the system has none.
uchar* mapStepAligned(size_t capacity, int protection)
{
    // One step more than needed, so that the range can start on a step's
    // boundary; the slack on both sides goes back at once.
    const int reserved = protection == PROT_NONE ? MAP_NORESERVE : 0;
    void* raw = mmap(nullptr, capacity + BufferStepBytes, protection, MAP_PRIVATE | MAP_ANONYMOUS | reserved, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + BufferStepBytes - 1) / BufferStepBytes * BufferStepBytes;
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const size_t tail = BufferStepBytes - (aligned - start))
        munmap(reinterpret_cast<void*>(aligned + capacity), tail);
    return reinterpret_cast<uchar*>(aligned);
}
#endif

// A fresh buffer of `capacity` bytes (whole buffer steps), untouched. It
// starts on a huge-page boundary and asks the kernel for huge pages where
// the kernel gives them on request: its first write then costs the system
// one fault per huge page instead of one per 4 KiB page, which on some
// machines costs many times the write itself. This is the one hint the
// program gives the kernel about its memory.
uchar* mapBlock(size_t capacity)
{
#ifdef QZ_PIXEL_POOL_ASAN
    // Under the address checker buffers come from the checked heap, so that
    // a write past the last row is caught; kept buffers are poisoned.
    return static_cast<uchar*>(std::aligned_alloc(64, capacity));
#else
    uchar* data = mapStepAligned(capacity, PROT_READ | PROT_WRITE);
    if (data)
        madvise(data, capacity, MADV_HUGEPAGE);
    return data;
#endif
}

// Whether a buffer just made holds zeros (fresh memory from the system).
constexpr bool FreshBlocksAreZero =
#ifdef QZ_PIXEL_POOL_ASAN
    false;
#else
    true;
#endif

void unmapBlock(const Block& block)
{
#ifdef QZ_PIXEL_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block.data, block.capacity);
    std::free(block.data);
#else
    munmap(block.data, block.capacity);
#endif
}

class PixelPool {
public:
    // A buffer of at least `bytes` bytes: a kept one of about that size, or
    // a fresh one (then `fresh` is set). Null when the system has none to
    // give.
    Block* take(size_t bytes, bool* fresh = nullptr)
    {
        const size_t capacity = roundToBufferSteps(bytes);
        if (fresh)
            *fresh = false;
        if (Block* block = takeKept(capacity))
            return block;
#ifndef QZ_PIXEL_POOL_ASAN
        // Memory the program has written before serves before fresh memory
        // does: the head of a larger kept buffer, else kept buffers moved
        // side by side (their pages moved, not copied) with fresh memory
        // only for what they lack.
        if (Block* block = takeHeadOfKept(capacity))
            return block;
        if (Block* block = composeFromKept(capacity))
            return block;
#endif
        if (fresh)
            *fresh = true;
        return makeFresh(capacity);
    }

    // A buffer given back, kept for the next picture of its size.
    void keep(Block* block)
    {
        std::deque<Block*> surplus;
        {
            std::lock_guard lock(mutex_);
#ifdef QZ_PIXEL_POOL_ASAN
            ASAN_POISON_MEMORY_REGION(block->data, block->capacity);
#endif
            kept_.push_back(block);
            keptBytes_ += qint64(block->capacity);
            while (keptBytes_ > platform::PixelPoolKeptBytes && !kept_.empty()) {
                keptBytes_ -= qint64(kept_.front()->capacity);
                surplus.push_back(kept_.front());
                kept_.pop_front();
            }
        }
        release(surplus);
    }

    void trim()
    {
        std::deque<Block*> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(kept_);
            keptBytes_ = 0;
        }
        release(all);
    }

    platform::PixelPoolStats stats()
    {
        std::lock_guard lock(mutex_);
        return {keptBytes_, fresh_, reused_, freshBytes_};
    }

private:
    // The kept buffer for a picture of `capacity` bytes: the smallest of
    // those that waste at most a quarter. Called with the mutex held.
    std::deque<Block*>::iterator findKept(size_t capacity)
    {
        auto best = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            const size_t c = (*it)->capacity;
            if (c < capacity || c > capacity + capacity / 4)
                continue;
            if (best == kept_.end() || c <= (*best)->capacity)
                best = it;
        }
        return best;
    }

    Block* takeKept(size_t capacity)
    {
        std::lock_guard lock(mutex_);
        const auto it = findKept(capacity);
        if (it == kept_.end())
            return nullptr;
        Block* block = *it;
        kept_.erase(it);
        keptBytes_ -= qint64(block->capacity);
        ++reused_;
#ifdef QZ_PIXEL_POOL_ASAN
        ASAN_UNPOISON_MEMORY_REGION(block->data, block->capacity);
#endif
        return block;
    }

#ifndef QZ_PIXEL_POOL_ASAN
    // The first `capacity` bytes of the smallest kept buffer larger than
    // takeKept would hand out; its tail stays kept as a buffer of its own.
    Block* takeHeadOfKept(size_t capacity)
    {
        std::lock_guard lock(mutex_);
        auto best = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if ((*it)->capacity > capacity && (best == kept_.end() || (*it)->capacity < (*best)->capacity))
                best = it;
        if (best == kept_.end())
            return nullptr;
        Block* tail = *best;
        auto* head = new Block{tail->data, capacity};
        tail->data += capacity;
        tail->capacity -= capacity;
        keptBytes_ -= qint64(capacity);
        ++reused_;
        return head;
    }

    // A buffer of `capacity` bytes laid out from kept buffers smaller than
    // it, the largest first, moved one after the other into one range, and
    // fresh memory for the rest; null when none is kept or the system
    // refuses.
    Block* composeFromKept(size_t capacity)
    {
        std::lock_guard lock(mutex_);
        if (kept_.empty())
            return nullptr;
        uchar* const base = mapStepAligned(capacity, PROT_NONE);
        if (!base)
            return nullptr;
        std::vector<Block*> order(kept_.begin(), kept_.end());
        std::stable_sort(order.begin(), order.end(),
                         [](const Block* a, const Block* b) { return a->capacity > b->capacity; });
        size_t laid = 0;
        for (Block* block : order) {
            if (block->capacity > capacity - laid)
                continue;
            if (mremap(block->data, block->capacity, block->capacity, MREMAP_MAYMOVE | MREMAP_FIXED, base + laid)
                == MAP_FAILED)
                continue;
            laid += block->capacity;
            keptBytes_ -= qint64(block->capacity);
            kept_.erase(std::find(kept_.begin(), kept_.end(), block));
            delete block;
            if (laid == capacity)
                break;
        }
        if (laid == 0) {
            munmap(base, capacity);
            return nullptr;
        }
        if (laid < capacity) {
            if (mmap(base + laid, capacity - laid, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                     0)
                == MAP_FAILED) {
                munmap(base, capacity);
                return nullptr;
            }
            madvise(base + laid, capacity - laid, MADV_HUGEPAGE);
            ++fresh_;
            freshBytes_ += qint64(capacity - laid);
        }
        ++reused_;
        return new Block{base, capacity};
    }
#endif

    Block* makeFresh(size_t capacity)
    {
        uchar* data = mapBlock(capacity);
        if (!data)
            return nullptr;
        std::lock_guard lock(mutex_);
        ++fresh_;
        freshBytes_ += qint64(capacity);
        return new Block{data, capacity};
    }

    static void release(const std::deque<Block*>& blocks)
    {
        for (Block* block : blocks) {
            unmapBlock(*block);
            delete block;
        }
    }

    std::mutex mutex_;
    std::deque<Block*> kept_; // given back longest ago first
    qint64 keptBytes_ = 0;
    qint64 fresh_ = 0;
    qint64 freshBytes_ = 0;
    qint64 reused_ = 0;
};

// Lives as long as the process: pictures may give their buffers back while
// static objects are being destroyed.
PixelPool& pool()
{
    static PixelPool* const instance = new PixelPool;
    return *instance;
}

void giveBackToPool(void* info)
{
    pool().keep(static_cast<Block*>(info));
}

// Whitens everything of `image` outside its top-left keptWidth x keptHeight.
void whitenOutside(QImage& image, int keptWidth, int keptHeight)
{
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(row + (y < keptHeight ? keptWidth : 0), row + w, QRgb(0xFFFFFFFFu));
    }
}

} // namespace

namespace platform {

QImage newPicture(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const qint64 bytesPerLine = qint64(width) * 4;
    const qint64 bytes = bytesPerLine * height;
    if (bytes < PooledPictureBytes || bytesPerLine > qint64(INT_MAX) || bytes / bytesPerLine != height
        || QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return QImage(width, height, format);
    Block* block = pool().take(size_t(bytes));
    if (!block)
        return QImage(width, height, format);
    QImage image(block->data, width, height, qsizetype(bytesPerLine), format, giveBackToPool, block);
    if (image.isNull())
        giveBackToPool(block);
    return image;
}

QImage newWhitePicture(int width, int height)
{
    QImage picture = newPicture(width, height);
    // White is every byte at 0xFF: the C library's fill writes a picture
    // this large past the caches.
    static_assert(WhitePixel == 0xFFFFFFFFu);
    if (!picture.isNull())
        std::memset(picture.bits(), 0xFF, size_t(picture.sizeInBytes()));
    return picture;
}

QImage copyPicture(const QImage& source)
{
    if (source.isNull())
        return QImage();
    if (source.format() != QImage::Format_RGB32)
        return source.convertToFormat(QImage::Format_RGB32);
    QImage copy = newPicture(source.width(), source.height());
    if (copy.isNull())
        return copy;
    if (copy.bytesPerLine() == source.bytesPerLine()) {
        std::memcpy(copy.bits(), source.constBits(), size_t(source.sizeInBytes()));
    } else {
        const size_t rowBytes = size_t(source.width()) * 4;
        for (int y = 0; y < source.height(); ++y)
            std::memcpy(copy.scanLine(y), source.constScanLine(y), rowBytes);
    }
    return copy;
}

WorkBytes::~WorkBytes()
{
    clear();
}

void WorkBytes::clear()
{
    if (block_)
        pool().keep(static_cast<Block*>(block_));
    block_ = nullptr;
    heap_.reset();
    heapSize_ = 0;
    data_ = nullptr;
    size_ = 0;
}

void WorkBytes::assignZeros(size_t size)
{
    if (size < size_t(PooledPictureBytes)) {
        if (block_ || heapSize_ < size) {
            clear();
            heap_ = std::make_unique<std::uint8_t[]>(size);   // zeroed
            heapSize_ = size;
        } else {
            std::memset(heap_.get(), 0, size);
        }
        data_ = heap_.get();
        size_ = size;
        return;
    }
    const auto* held = static_cast<const Block*>(block_);
    if (!held || held->capacity != roundToBufferSteps(size)) {
        clear();
        bool fresh = false;
        Block* block = pool().take(size, &fresh);
        if (!block)
            throw std::bad_alloc();
        block_ = block;
        data_ = block->data;
        if (!(fresh && FreshBlocksAreZero))
            std::memset(data_, 0, size);
    } else {
        std::memset(data_, 0, size);
    }
    size_ = size;
}

PixelPoolStats pixelPoolStats()
{
    return pool().stats();
}

void trimPixelPool()
{
    pool().trim();
}

} // namespace platform

// ---------------------------------------------------------------------------
// TBitmap

namespace {

// Read-only white pixels that white pictures of every page size are laid
// over. A picture over read-only pixels gets pixels of its own when it is
// first drawn on, so that a page nothing is drawn on costs no memory of its
// own, whatever its size (the program keeps many such pages ready, in half
// a dozen sizes, and its zoomed layers are white pages up to sixteen times
// the page). A block serves every picture that fits in it; a larger
// picture gets a larger block, and a block lives as long as a picture lies
// over it.
struct WhiteBlock {
    std::shared_ptr<const Block> pixels;
};

// The white blocks alive, so that a picture can be told to lie over one.
struct WhiteBlocks {
    std::mutex mutex;
    std::vector<const Block*> blocks;
};

WhiteBlocks& whiteBlocks()
{
    static WhiteBlocks* const instance = new WhiteBlocks;   // lives as long as the process
    return *instance;
}

// One buffer step of white, written once, in memory that can be mapped
// again and again (-1 when the system has none). A white block is this
// step mapped read-only side by side as often as the block needs: a white
// picture of any size costs no memory and no write of its own, and what is
// read of it comes from the same few pages.
int whiteStepFile()
{
    static const int file = [] {
        const int fd = memfd_create("qz-white", MFD_CLOEXEC);
        if (fd < 0)
            return -1;
        void* step = MAP_FAILED;
        if (ftruncate(fd, off_t(BufferStepBytes)) == 0)
            step = mmap(nullptr, BufferStepBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (step == MAP_FAILED) {
            close(fd);
            return -1;
        }
        std::memset(step, 0xFF, BufferStepBytes);   // 0xFFFFFFFF: white in 32-bit RGB
        munmap(step, BufferStepBytes);
        return fd;
    }();
    return file;
}

// `capacity` bytes of white (whole buffer steps): the white step mapped
// over a range of that size, else (no such memory) a buffer written white.
uchar* mapWhite(size_t capacity)
{
    if (const int fd = whiteStepFile(); fd >= 0) {
        void* range = mmap(nullptr, capacity, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED)
            return nullptr;
        auto* base = static_cast<uchar*>(range);
        for (size_t at = 0; at < capacity; at += BufferStepBytes) {
            if (mmap(base + at, BufferStepBytes, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) == MAP_FAILED) {
                munmap(range, capacity);
                return nullptr;
            }
        }
        return base;
    }
    uchar* data = mapBlock(capacity);
    if (data)
        std::memset(data, 0xFF, capacity);
    return data;
}

void unmapWhite(const Block& block)
{
    if (whiteStepFile() >= 0)
        munmap(block.data, block.capacity);
    else
        unmapBlock(block);
}

// White pixels for pictures of up to `bytes` bytes. Half as much again as
// asked for, so that the slightly larger pictures that follow the
// first page (work pictures of a few more rows) share the same block.
std::shared_ptr<const Block> newWhitePixels(size_t bytes)
{
    const size_t capacity = roundToBufferSteps(bytes + bytes / 2);
    uchar* data = mapWhite(capacity);
    if (!data)
        return nullptr;
    const auto* made = new Block{data, capacity};
    {
        WhiteBlocks& alive = whiteBlocks();
        std::lock_guard lock(alive.mutex);
        alive.blocks.push_back(made);
    }
    return std::shared_ptr<const Block>(made, [](const Block* block) {
        {
            WhiteBlocks& alive = whiteBlocks();
            std::lock_guard lock(alive.mutex);
            std::erase(alive.blocks, block);
        }
        unmapWhite(*block);
        delete block;
    });
}

void releaseWhite(void* info)
{
    delete static_cast<WhiteBlock*>(info);
}

// A white picture over the largest white block so far (a new one when the
// picture does not fit).
QImage whiteOverBlock(int width, int height)
{
    static std::shared_ptr<const Block> largest;   // guarded by the caller's mutex
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (!largest || largest->capacity < bytes)
        largest = newWhitePixels(bytes);
    if (!largest)
        return QImage();
    auto* block = new WhiteBlock{largest};
    const QImage white(static_cast<const uchar*>(block->pixels->data), width, height,
                       qsizetype(width) * 4, QImage::Format_RGB32, releaseWhite, block);
    if (white.isNull())
        delete block;
    return white;
}

} // namespace

// A white picture. White pictures of one size (all but the smallest) share
// one picture until one is drawn on, so that the many blank work pictures of
// the start write no pixels. The pictures of the sizes asked for last are
// kept (they cost no pixels of their own), so that a picture drawn on for
// the first time is seen to share and takes pixels of its own (from the pool
// for a page).
static QImage whiteImage(int width, int height)
{
    // Below this a picture fills its own pixels: writing them costs less
    // than finding the shared ones.
    constexpr qint64 kSharedWhiteBytes = qint64(64) << 10;
    if (width <= 0 || height <= 0 || qint64(width) * height * 4 < kSharedWhiteBytes) {
        QImage img(qMax(0, width), qMax(0, height), QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }
    constexpr size_t kSizesKept = 64;
    static std::mutex mutex;
    // Most recently asked for first; lives as long as the process.
    static auto* const recent = new std::deque<QImage>;
    std::lock_guard lock(mutex);
    const QSize size(width, height);
    for (auto it = recent->begin(); it != recent->end(); ++it) {
        if (it->size() == size) {
            const QImage white = *it;
            recent->erase(it);
            recent->push_front(white);
            return white;
        }
    }
    QImage white = whiteOverBlock(width, height);
    if (white.isNull())
        return white;
    recent->push_front(white);
    if (recent->size() > kSizesKept)
        recent->pop_back();
    return white;
}

namespace platform {

bool sharesWhitePixels(const QImage& image)
{
    if (image.isNull())
        return false;
    const uchar* pixels = image.constBits();
    WhiteBlocks& alive = whiteBlocks();
    std::lock_guard lock(alive.mutex);
    return std::any_of(alive.blocks.begin(), alive.blocks.end(), [pixels](const Block* block) {
        return pixels >= block->data && pixels < block->data + block->capacity;
    });
}

} // namespace platform

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) : image_(whiteImage(width, height)) {}

TBitmap::TBitmap(const QImage& image) { setImage(image); }

TBitmap::TBitmap(const TBitmap& other)
    : Transparent(other.Transparent), image_(other.image_), resized_(other.resized_), kept_(other.kept_)
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) {
        image_ = other.image_;
        resized_ = other.resized_;
        kept_ = other.kept_;
        Transparent = other.Transparent;
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::setImage(const QImage& image)
{
    image_ = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    resized_ = QSize();
}

QImage& TBitmap::writableImage()
{
    takeNewSize();
    if (!image_.isNull() && !image_.isDetached())
        image_ = platform::sharesWhitePixels(image_) ? platform::newWhitePicture(Width(), Height())
                                                     : platform::copyPicture(image_);
    return image_;
}

void TBitmap::SetSize(int width, int height)
{
    // No side below zero; a side of zero leaves an empty bitmap.
    width = qMax(0, width);
    height = qMax(0, height);
    if (width == 0 || height == 0) {
        image_ = QImage();
        resized_ = QSize();
        return;
    }
    if (width == Width() && height == Height())
        return;
    // A picture that is white still stays white whatever its size: it goes
    // on sharing white pixels rather than copying them.
    if (image_.isNull() || platform::sharesWhitePixels(image_)) {
        image_ = whiteImage(width, height);
        resized_ = QSize();
        return;
    }
    kept_ = (resized_.isValid() ? kept_ : image_.size()).boundedTo(QSize(width, height));
    resized_ = QSize(width, height);
}

void TBitmap::makeNewSize() const
{
    const QSize size = resized_;
    const QSize kept = kept_;
    resized_ = QSize();
    if (size == image_.size() && kept == size)
        return;
    QImage grown = platform::newPicture(size.width(), size.height());
    if (grown.isNull()) {
        image_ = grown;
        return;
    }
    for (int y = 0; y < kept.height(); ++y)
        std::memcpy(grown.scanLine(y), image_.constScanLine(y), size_t(kept.width()) * 4);
    whitenOutside(grown, kept.width(), kept.height());
    image_ = grown;
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(this);
    return *canvas_;
}
