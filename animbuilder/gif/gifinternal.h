#pragma once
// Pieces shared by the GIF units: the block walk, frame composition and the
// in-memory animation writer.

#include "animbuilder/gif/giffilter.h"

namespace gifinternal {

// Moves pos past a chain of sub-blocks and its terminator. False when the
// chain runs past the end (pos is then the end).
bool skipSubBlocks(const uint8_t* data, size_t size, size_t& pos);

struct ImageEntry {
    size_t start = 0; // the 0x2C byte
    int x = 0, y = 0, width = 0, height = 0;
    uint8_t packed = 0;
    std::vector<GifColor> localTable;
    size_t dataPos = 0; // minimum code size byte
    bool truncated = false;
    bool hasGce = false;
    uint8_t gcePacked = 0;
    int delay = 0;
    uint8_t transparentIndex = 0;
};

struct ParsedGif {
    bool ok = false;
    QString error;
    QByteArray version;
    int screenWidth = 0, screenHeight = 0;
    uint8_t packed = 0, backgroundIndex = 0, aspect = 0;
    std::vector<GifColor> globalTable;
    GifColor background;
    std::vector<ImageEntry> images;
    QList<QByteArray> comments;
    size_t end = 0; // past the trailer, or the data's end
};

// Walks the blocks of a GIF without decoding.
ParsedGif parse(const uint8_t* data, size_t size);

// Decodes image index of a parsed GIF (the reader's per-image work).
bool readImage(const ParsedGif& gif, const uint8_t* data, size_t size, int index, GifPicture& picture,
               GifFrameParams& params, bool ignoreTransparency, bool skipPixels, const GifProgress& progress,
               QString* error);

// Composition of frames by their disposal methods.
class Composer {
public:
    // Draws one frame over the composite; the result is composite(). False,
    // with the composite unchanged, when the picture would exceed GifMaxPixels.
    bool add(const GifPicture& frame, const GifFrameParams& params, QString* error);
    const GifPicture& composite() const { return composite_; }
    bool empty() const { return composite_.empty(); }

private:
    GifPicture composite_; // 24-bit, always with a mask while frames are added
    GifPicture saved_;
    bool hasSaved_ = false;
    int previousDisposal_ = 0;
    int rx_ = 0, ry_ = 0, rw_ = 0, rh_ = 0;
};

// Builds an animation in memory: the first frame as GifWriteImage writes it,
// every further frame as GifInsertFrame would insert it at the end.
class AnimationWriter {
public:
    void add(const GifPicture& picture, GifFrameParams& params);
    int count() const { return count_; }
    // The file's bytes; with loopBlock, GifSetLoopExtension applied with the given minimum screen.
    QByteArray finish(bool loopBlock, int minWidth, int minHeight) const;

private:
    QByteArray head_, frames_, tail_;
    int count_ = 0;
};

// One-frame GIF bytes; imageEnd receives the offset just past the image data.
QByteArray writeImageBytes(const GifPicture& picture, GifFrameParams& params, const GifProgress& progress,
                           size_t* imageEnd, bool* stopped);

// Writes bytes to a file through a temporary beside it. Raises GifError.
void writeFileAtomically(const QString& fileName, const QByteArray& bytes);
// Reads a whole file. Raises GifError.
QByteArray readWholeFile(const QString& fileName);

} // namespace gifinternal
