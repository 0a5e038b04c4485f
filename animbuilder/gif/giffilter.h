#pragma once
// Flipreel's own GIF code: writer and LZW encoder, frame inserter and loop
// block, reader with LZW decoder and frame composition, optimiser, and the
// multi-frame save and load of the frame views.
//
// Every reader treats its input as untrusted: a truncated or garbage file, a
// huge declared size or an LZW stream that runs past its data ends with an
// error, never with a crash or an unbounded allocation.

#include "animbuilder/gif/gifpicture.h"

#include <QIODevice>
#include <memory>
#include <vector>

// Largest picture the reader accepts, in pixels (an A3 page at 300 dpi has 17.3 million).
constexpr int64_t GifMaxPixels = int64_t(1) << 25;
// Largest sum of frame sizes that one multi-frame load keeps, in pixels
// (sixty 827 x 1170 frames hold 58 million).
constexpr int64_t GifMaxLoadedPixels = int64_t(1) << 27;

// ---- Writer and LZW encoder --------------------------------------------------

// Writes the picture as a complete one-frame GIF at the stream's position.
// Progress gets 0, 30, 70 and 100; asked to stop at 30 nothing is written, at
// 70 only the headers are. Raises GifError when the stream refuses a write.
void GifWriteImage(QIODevice& stream, const GifPicture& picture, GifFrameParams& params,
                   const GifProgress& progress = {});

// Image data block: minimum code size, LZW codes in sub-blocks of at most 254
// bytes, block terminator. indices holds width x height bytes, row after row.
void GifLzwEncode(QByteArray& out, int height, int width, int bits, const uint8_t* indices, bool interlaced);
void GifLzwEncode(QIODevice& stream, int height, int width, int bits, const uint8_t* indices, bool interlaced);

// ---- Frame inserter and loop block ------------------------------------------

// Inserts the picture as image GifImageIndex of the GIF that starts at the
// stream's position, rewriting the stream. Returns the number of images of the
// rewritten GIF; 0 (stream untouched) when it does not start with "GIF".
// aborted is set when a truncated image stopped the copy.
int GifInsertFrame(QIODevice& stream, const GifPicture& picture, GifFrameParams& params,
                   const GifProgress& progress = {}, bool* aborted = nullptr);
// Maps the picture and appends its graphic control extension, image
// descriptor, local colour table and image data.
void GifWriteFrameBlocks(QByteArray& out, const GifPicture& picture, GifFrameParams& params);
int GifInsertFrameToFile(const QString& fileName, const GifPicture& picture, GifFrameParams& params,
                         const GifProgress& progress = {}, bool* aborted = nullptr);

// Puts one NETSCAPE2.0 block (loop count, 0 = for ever) right after the global
// colour table, replacing an existing one, grows the logical screen to at
// least the given size and makes the version GIF89a. False (nothing changed)
// when the data is not a GIF.
bool GifSetLoopExtension(QByteArray& gif, int loopCount, int minWidth, int minHeight);
bool GifSetLoopExtension(const QString& fileName, int loopCount, int minWidth, int minHeight);

// Number of images of a GIF file; 0 on any error.
int GifFrameCount(const QString& fileName);
int GifFrameCount(const QByteArray& gif);

// ---- Reader --------------------------------------------------------------------

// Reads the GIF at the stream's position, decodes image GifImageIndex into
// picture (unless skipPixels) and counts every image. False, with a reason in
// error, when the stream is not a usable GIF or the image cannot be decoded.
bool GifReadFrame(QIODevice& stream, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params,
                  QString* error = nullptr);
// Same on bytes in memory.
bool GifReadFrame(const QByteArray& gif, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params,
                  QString* error = nullptr);

// Decodes one image's LZW data (minimum code size unless raw, then sub-blocks)
// into width x height indices. False, with the stream put back where it was,
// on a code size outside 2 to 9 or an invalid code.
bool GifLzwDecode(QIODevice& stream, int height, int width, bool raw, uint8_t* indices, bool interlaced);
// Same on bytes: pos is advanced past the data on success.
bool GifLzwDecode(const uint8_t* data, size_t size, size_t& pos, int height, int width, bool raw,
                  uint8_t* indices, bool interlaced);

// ---- Single-picture I/O object ------------------------------------------------

class GifImageIO {
public:
    GifImageIO();
    ~GifImageIO();

    GifPicture picture;
    GifFrameParams params;
    GifColor background;          // set by the loads
    bool aborted = false;         // the last operation failed
    QString lastError;            // why
    bool compositeCacheEnabled = false;
    GifProgress progress;

    // Image GifImageIndex composed over the images before it (or alone with
    // GifRawLoad). Result: the image count, 0 on failure (aborted, lastError).
    int GifFileLoad(const QString& fileName);
    int GifStreamLoad(QIODevice& stream);
    int GifStreamLoadComposited(QIODevice& stream, const QString& fileName);

    // Writes the picture as a one-frame GIF (file created or emptied first). Raises GifError.
    void GifFileSave(const QString& fileName);
    void GifStreamSave(QIODevice& stream);
    // Inserts the picture into an existing GIF file at GifImageIndex, growing its
    // screen and adding the loop block. Result: the image count. Raises GifError.
    int GifFileInsertFrame(const QString& fileName);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// ---- Multi-frame save and load ---------------------------------------------------

struct GifFrame {
    GifPicture picture;
    GifFrameParams params;
    int DisplayDelay = 100; // milliseconds
    GifColor background;
    bool selected = false;
};

// Writes the frames (or only the selected ones) into the stream at its position:
// the first as a one-frame GIF, every further one inserted after it. Each
// frame's GifImageIndex becomes its index in the file. Raises GifError.
void GifStreamSaveAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, bool selectedOnly,
                            const GifProgress& progress = {});
// Writes the frames into the named file and adds the loop block (loop count 0). Raises GifError.
void GifFileSaveAllFrames(const QString& fileName, std::vector<GifFrame>& frames, bool selectedOnly,
                          const GifProgress& progress = {});

// Loads every image, composed by the disposal methods, inserting the frames at
// insertAt (or at the end when out of range). False (error set) on failure;
// the frames loaded before the failure stay.
bool GifStreamLoadAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, int insertAt = -1,
                            bool nativePalette = false, const GifProgress& progress = {},
                            QString* error = nullptr);
bool GifFileLoadAllFrames(const QString& fileName, std::vector<GifFrame>& frames, int insertAt = -1,
                          bool nativePalette = false, const GifProgress& progress = {},
                          QString* error = nullptr);

// ---- Optimiser -----------------------------------------------------------------------

// Rewrites an animation of full frames so that each frame after the first holds
// only the rectangle where it differs from the picture shown before it.
// Raises GifError when the source yields no image or a file cannot be written.
void GifOptimizeFile(const QString& sourceFile, const QString& destinationFile);
