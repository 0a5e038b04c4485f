#include "platform/bitmap.h"
#include "platform/canvas.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <QCoreApplication>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QZ_PIXEL_POOL_ASAN 1
#endif

// ---------------------------------------------------------------------------
// The pixel pool

namespace {

// Buffers are asked of the system in whole steps of this size, so that
// pictures of nearly the same size share their kept buffers.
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
    size_t demandSize = 0;   // the size the picture over it asked for, rounded
};

uchar* mapBlock(size_t capacity)
{
#ifdef QZ_PIXEL_POOL_ASAN
    // Under the address checker buffers come from the checked heap, so that
    // a write past the last row is caught; kept buffers are poisoned.
    return static_cast<uchar*>(std::aligned_alloc(64, capacity));
#else
    void* data = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return data == MAP_FAILED ? nullptr : static_cast<uchar*>(data);
#endif
}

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
    // a fresh one. Null when the system has none to give. Once the program
    // waits for the user again, a spare of the same size is made ready for
    // the next picture of that size.
    Block* take(size_t bytes)
    {
        const size_t capacity = roundToBufferSteps(bytes);
        Block* block = takeKept(capacity);
        if (!block)
            block = fresh(capacity);
        if (block) {
            {
                std::lock_guard lock(mutex_);
                block->demandSize = capacity;
                Demand& demand = demand_[capacity];
                demand.peak = std::max(demand.peak, ++demand.held);
            }
            scheduleSpare(capacity);
        }
        return block;
    }

    // A picture of `bytes` bytes that lies over shared pixels will take a
    // buffer of its own when it is first drawn on: a spare of its size is
    // made ready once the program waits for the user, so that the first
    // stroke on a new page does not wait for fresh memory.
    void expect(size_t bytes)
    {
        if (bytes >= size_t(platform::PooledPictureBytes))
            scheduleSpare(roundToBufferSteps(bytes));
    }

    // A picture's buffer given back.
    void giveBack(Block* block)
    {
        {
            std::lock_guard lock(mutex_);
            if (const auto it = demand_.find(block->demandSize); it != demand_.end())
                --it->second.held;
        }
        keep(block);
    }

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
        return {keptBytes_, fresh_, reused_};
    }

private:
    // The kept buffer for a picture of `capacity` bytes: the most recently
    // given back of that size, else the smallest that wastes at most a
    // quarter. Called with the mutex held.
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

    Block* fresh(size_t capacity)
    {
        uchar* data = mapBlock(capacity);
        if (!data)
            return nullptr;
        std::lock_guard lock(mutex_);
        ++fresh_;
        return new Block{data, capacity};
    }

    // Queues the making of a spare buffer of `capacity` bytes on the
    // application's event loop (once per size until it is made).
    void scheduleSpare(size_t capacity);
    // Posts the making of a spare to the application's event loop.
    static void postSpareRequest(size_t capacity);

    // How many kept buffers would serve a picture of `capacity` bytes.
    // Called with the mutex held.
    int keptFor(size_t capacity) const
    {
        return int(std::count_if(kept_.begin(), kept_.end(), [capacity](const Block* block) {
            return block->capacity >= capacity && block->capacity <= capacity + capacity / 4;
        }));
    }

public:
    // Fresh buffers, written once so that the system lays out their memory
    // now rather than under the next command, kept for the next pictures:
    // as many as the command since the last wait held at once beyond the
    // buffers it gave back (one at least), so that the same command again
    // (an opening that decodes one picture after another while the page
    // history keeps the page it replaces) asks the system for none.
    void makeSpare(size_t capacity)
    {
        int wanted = 1;
        {
            std::lock_guard lock(mutex_);
            pendingSpares_.erase(capacity);
            // The next command's count starts afresh.
            if (const auto it = demand_.find(capacity); it != demand_.end()) {
                wanted = std::clamp(it->second.peak, 1, MostSparesOfASize);
                demand_.erase(it);
            }
        }
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (keptFor(capacity) >= wanted
                    || keptBytes_ + qint64(capacity) > platform::PixelPoolKeptBytes)
                    return;
            }
            Block* block = fresh(capacity);
            if (!block)
                return;
            std::memset(block->data, 0, block->capacity);
            keep(block);
        }
    }

private:
    static void release(const std::deque<Block*>& blocks)
    {
        for (Block* block : blocks) {
            unmapBlock(*block);
            delete block;
        }
    }

    // The buffers of one size that pictures took since the program last
    // waited for the user, less those they gave back, now and at most.
    struct Demand {
        int held = 0;
        int peak = 0;
    };
    // Spares made of one size at most.
    static constexpr int MostSparesOfASize = 2;

    std::mutex mutex_;
    std::deque<Block*> kept_; // oldest first
    std::set<size_t> pendingSpares_;
    std::map<size_t, Demand> demand_;
    qint64 keptBytes_ = 0;
    qint64 fresh_ = 0;
    qint64 reused_ = 0;
};

// Lives as long as the process: pictures may give their buffers back while
// static objects are being destroyed.
PixelPool& pool()
{
    static PixelPool* const instance = new PixelPool;
    return *instance;
}

// Makes the pool's spares when the application's event loop comes to them:
// after every event of normal priority, so that they never hold up a paint
// (the window's first one among them) or a command.
class SpareMaker : public QObject {
public:
    struct Request : QEvent {
        explicit Request(size_t bytes) : QEvent(kind()), capacity(bytes) {}
        static QEvent::Type kind()
        {
            static const auto type = QEvent::Type(QEvent::registerEventType());
            return type;
        }
        size_t capacity;
    };

    bool event(QEvent* event) override
    {
        if (event->type() != Request::kind())
            return QObject::event(event);
        pool().makeSpare(static_cast<Request*>(event)->capacity);
        return true;
    }
};

void PixelPool::scheduleSpare(size_t capacity)
{
    if (!QCoreApplication::instance())
        return;
    {
        std::lock_guard lock(mutex_);
        if (!pendingSpares_.insert(capacity).second)
            return;
    }
    postSpareRequest(capacity);
}

void PixelPool::postSpareRequest(size_t capacity)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Lives as long as the process, in the application's thread.
    static SpareMaker* const maker = [app] {
        auto* m = new SpareMaker;
        m->moveToThread(app->thread());
        return m;
    }();
    QCoreApplication::postEvent(maker, new SpareMaker::Request(capacity), Qt::LowEventPriority);
}

void giveBackToPool(void* info)
{
    pool().giveBack(static_cast<Block*>(info));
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

QImage newPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const qint64 bytesPerLine = qint64(width) * 4;
    const qint64 bytes = bytesPerLine * height;
    if (bytes < PooledPictureBytes || bytesPerLine > qint64(INT_MAX) || bytes / bytesPerLine != height)
        return QImage(width, height, QImage::Format_RGB32);
    Block* block = pool().take(size_t(bytes));
    if (!block)
        return QImage(width, height, QImage::Format_RGB32);
    QImage image(block->data, width, height, qsizetype(bytesPerLine), QImage::Format_RGB32, giveBackToPool, block);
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
// a dozen sizes). A block serves every picture that fits in it; a larger
// picture gets a larger block, and a block lives as long as a picture lies
// over it.
struct WhiteBlock {
    std::shared_ptr<const Block> pixels;
};

// White pixels for pictures of up to `bytes` bytes. Half as much again as
// asked for, so that the slightly larger pictures that follow the
// first page (work pictures of a few more rows) share the same block.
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

std::shared_ptr<const Block> newWhitePixels(size_t bytes)
{
    const size_t capacity = roundToBufferSteps(bytes + bytes / 2);
    uchar* data = mapBlock(capacity);
    if (!data)
        return nullptr;
    std::memset(data, 0xFF, capacity);   // 0xFFFFFFFF: white in 32-bit RGB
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
        unmapBlock(*block);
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
// for a page, which makes a buffer of the page's size ready in advance).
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
    // The picture will take pixels of its own when first drawn on.
    pool().expect(size_t(width) * size_t(height) * 4);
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

QImage& TBitmap::writableImage()
{
    if (!image_.isNull() && !image_.isDetached())
        image_ = platform::copyPicture(image_);
    return image_;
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
    // A picture that is white still stays white whatever its size: it goes
    // on sharing white pixels rather than copying them.
    if (platform::sharesWhitePixels(image_)) {
        image_ = whiteImage(width, height);
        return;
    }
    QImage grown = platform::newPicture(width, height);
    if (grown.isNull()) {
        image_ = grown;
        return;
    }
    const int w = qMin(width, Width()), h = qMin(height, Height());
    for (int y = 0; y < h; ++y)
        std::memcpy(grown.scanLine(y), image_.constScanLine(y), size_t(w) * 4);
    whitenOutside(grown, w, h);
    image_ = grown;
}

TCanvas& TBitmap::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(this);
    return *canvas_;
}
