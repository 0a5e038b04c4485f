#pragma once
// The page history's ring: ten whole pages, each kept as square tiles. A
// page kept is compared with the page kept last, tile by tile, and shares
// every tile whose pixels are equal; a tile of one colour holds no pixels.
// A stroke changes a few tiles, so ten pages of a drawing in progress cost
// little more than one, and keeping a page never takes the page's own
// pixels: the page goes on drawing into its own buffer.

#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;

namespace memos {

struct PageHistoryTile;

class PageHistoryRing {
public:
    // Slots are numbered 1 to Slots.
    static constexpr int Slots = 10;
    // The side of a tile in pixels (the tiles of the last row and column
    // are cut to the page).
    static constexpr int TileSide = 64;

    // Keeps `page` (its pixels and its transparency mark) in `slot`; a
    // slot out of range keeps nothing.
    void store(int slot, const TBitmap& page);
    // Whether `slot` holds a page.
    bool holds(int slot) const;
    // The size of the page `slot` holds (empty when it holds none).
    QSize sizeOf(int slot) const;
    // Puts the page `slot` holds into `page`, pixel for pixel, with its
    // transparency mark: into the page's own pixels when they are of the
    // slot's size and no other picture shares them, else into a new
    // picture. False, and `page` unchanged, when the slot holds none.
    bool restore(int slot, TBitmap& page) const;
    // The page `slot` holds as a picture of its own (null when none).
    QImage picture(int slot) const;
    // The bytes of pixels the ring holds, each shared tile counted once.
    qint64 heldBytes() const;

private:
    using TilePointer = std::shared_ptr<const PageHistoryTile>;
    struct Page {
        bool kept = false;
        QSize size;
        bool transparent = false;
        int columns = 0;
        std::vector<TilePointer> tiles;   // row by row
    };

    static void composeInto(const Page& page, QImage& target);

    std::array<Page, Slots + 1> pages_;   // 0 unused
    int newest_ = 0;                      // the slot kept last
};

} // namespace memos
