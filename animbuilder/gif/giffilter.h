#pragma once
// Flipreel's own GIF code: writer and LZW encoder, frame inserter and loop
// block, reader with LZW decoder and frame composition, optimiser, and the
// multi-frame save and load of the frame views.
//
// Results. Every operation that can fail returns bool: true when it did its
// work, false when it did not. On false it tells what went wrong in
// `result`, its last pointer parameter, when the caller passes one
// (nullptr: not wanted): the kind of the failure, for the caller to act on
// and to word in the user's language, and for a file that could not be read
// or written what went wrong with it (platform/file_failure.h); on true they
// are left as they were. A read also tells there what it cost
// (GifResult::readWork), success or not. What an operation produces (a
// picture, an image count, the bytes of a file) comes back through its other
// reference or pointer parameters. Operations that cannot fail (encoding into
// memory) return nothing. Nothing here throws.
//
// Settings. What a caller may tune (the threads that code frames, the
// quantizer's method and quality) comes in a GifOptions, the parameter after
// `result`; its defaults are the programs' own settings.
//
// Every reader treats its input as untrusted: a truncated or garbage file, a
// huge declared size or an LZW stream that runs past its data ends with an
// error, never with a crash, black pixels or an unbounded allocation. Every
// image and composite a read makes is within the picture budget of both
// programs (platform/picture_budget.h), and the work of one read is bounded
// by the size of its file (GifWorkBudget).
//
// Files are written whole through the programs' one checked, atomic write
// path (platform/safe_write.h): a failed write leaves the previous file as it
// was.

#include "animbuilder/gif/gifpicture.h"
#include "platform/file_failure.h"

#include <QIODevice>
#include <memory>
#include <vector>

// ---- Results and options -------------------------------------------------------

enum class GifErrorKind {
    None,         // no failure
    NotGif,       // the data does not start as a GIF
    CutShort,     // the data ends inside a header, a table, a block or an image's data
    CorruptData,  // image data that breaks the format (an invalid code or code size)
    TooLarge,     // an image or screen beyond the picture budget
    OverBudget,   // more work or memory than the read's budget for its file
    EmptyPicture, // a picture or an image without pixels
    NoImage,      // no image to read, or no frame to save
    Stopped,      // the progress callback asked to stop
    ReadFailed,   // a file could not be opened or read
    WriteFailed,  // a file or stream refused the data
};

struct GifResult {
    GifErrorKind kind = GifErrorKind::None;
    // ReadFailed, WriteFailed: what went wrong with which file.
    platform::FileFailure file;
    // Pixels decoded and composed by the read (the reads of GifReadFrame,
    // GifImageIO, the multi-frame loads and the optimiser), within its budget.
    int64_t readWork = 0;
};


struct GifOptions {
    // Threads that map and code the frames of a multi-frame save or of the
    // optimiser: 0 as many as the processors this process may run on, 1 the
    // caller's thread alone. The bytes are the same whatever the count.
    int codingThreads = 0;
    // How the writer chooses a frame's palette.
    GifQuantizerOptions quantizer;
};

// ---- Reading budget ------------------------------------------------------------

// Most pixels one read may decode and compose, for a file of this many
// bytes: 2^14 a byte, at least 2^24 and at most 2^29 for a file under 1 MiB
// (read or refused in well under a second), 2^9 a byte beyond. A file that
// asks for more is refused before the work.
int64_t GifWorkBudget(int64_t fileBytes);
// The same for the optimiser, which holds a few frames at a time whatever
// their count: 2^14 a byte, at least the reader's. A file our writer made
// (every frame whole) is always within it, however many frames it holds.
int64_t GifOptimiserWorkBudget(int64_t fileBytes);
// Most bytes the pictures of one read may hold at once, for a file of this
// many bytes: the read budget of every picture reader of both programs
// (platform::pictureReadBudget: 192 a byte, at least 192 MiB and at
// most 2 GiB), whose 192 MiB for a file under 1 MiB is shared with the copy
// Flipreel keeps of what it read: 96 MiB, so that such a file costs
// Flipreel well under 256 MB. Every read tells its cost from the file's
// headers (image sizes and places, disposal methods) and refuses a file that
// asks for more work or memory than its budgets before it decodes a pixel,
// so that a small file costs little to read or refuse, however many frames
// it composes; the multi-frame load, whose frames cost what they change,
// also counts them as they come.
int64_t GifMemoryBudget(int64_t fileBytes);

// ---- Writer and LZW encoder --------------------------------------------------

// Writes the picture as a complete one-frame GIF at the stream's position.
// Progress gets 0, 30, 70 and 100; asked to stop at 30 nothing is written,
// at 70 only the headers are (both are failures). Fails on an empty picture and
// when the stream refuses a write.
bool GifWriteImage(QIODevice& stream, const GifPicture& picture, GifFrameParams& params,
                   const GifProgress& progress = {}, GifResult* result = nullptr,
                   const GifOptions& options = {});

// Image data block: minimum code size, LZW codes in sub-blocks of at most 254
// bytes, block terminator. indices holds width x height bytes, row after row.
void GifLzwEncode(QByteArray& out, int height, int width, int bits, const uint8_t* indices, bool interlaced);
bool GifLzwEncode(QIODevice& stream, int height, int width, int bits, const uint8_t* indices, bool interlaced,
                  GifResult* result = nullptr);

// ---- Frame inserter and loop block ------------------------------------------

// Inserts the picture as image GifImageIndex of the GIF that starts at the
// stream's position, rewriting the stream; imageCount receives the number of
// images of the rewritten GIF. Fails, with the stream untouched, when the
// stream does not hold a GIF, when one of its images is cut short, on an empty
// picture and when asked to stop at 30 percent.
bool GifInsertFrame(QIODevice& stream, const GifPicture& picture, GifFrameParams& params,
                    const GifProgress& progress = {}, int* imageCount = nullptr, GifResult* result = nullptr,
                    const GifOptions& options = {});
// Maps the (non-empty) picture and appends its graphic control extension,
// image descriptor, local colour table and image data.
void GifWriteFrameBlocks(QByteArray& out, const GifPicture& picture, GifFrameParams& params,
                         const GifOptions& options = {});
bool GifInsertFrameToFile(const QString& fileName, const GifPicture& picture, GifFrameParams& params,
                          const GifProgress& progress = {}, int* imageCount = nullptr, GifResult* result = nullptr,
                          const GifOptions& options = {});

// Puts one NETSCAPE2.0 block (loop count, 0 = for ever) right after the global
// colour table, replacing an existing one, grows the logical screen to at
// least the given size and makes the version GIF89a. Fails (nothing changed)
// when the data is not a GIF.
bool GifSetLoopExtension(QByteArray& gif, int loopCount, int minWidth, int minHeight, GifResult* result = nullptr);
bool GifSetLoopExtension(const QString& fileName, int loopCount, int minWidth, int minHeight,
                         GifResult* result = nullptr);

// Number of images of a GIF (those whose descriptor is whole); count is 0 on
// a failure. Fails when the data is not a GIF or its header is cut short.
bool GifFrameCount(const QByteArray& gif, int& count, GifResult* result = nullptr);
bool GifFrameCount(const QString& fileName, int& count, GifResult* result = nullptr);

// ---- Reader --------------------------------------------------------------------

// Reads the GIF at the stream's position, decodes image GifImageIndex into
// picture (unless skipPixels) and counts every image. Fails when the stream is
// not a usable GIF or the image cannot be decoded whole.
bool GifReadFrame(QIODevice& stream, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params,
                  GifResult* result = nullptr);
// Same on bytes in memory.
bool GifReadFrame(const QByteArray& gif, GifPicture& picture, int& imageCount, bool ignoreTransparency,
                  bool skipPixels, const GifProgress& progress, GifFrameParams& params,
                  GifResult* result = nullptr);

// Decodes one image's LZW data (minimum code size unless raw, then sub-blocks)
// into width x height indices. Fails, with the stream put back where it was,
// on a code size outside 1 to 9, an invalid code, and data that ends before
// every pixel is given.
bool GifLzwDecode(QIODevice& stream, int height, int width, bool raw, uint8_t* indices, bool interlaced,
                  GifResult* result = nullptr);
// Same on bytes: pos is advanced past the data on success.
bool GifLzwDecode(const uint8_t* data, size_t size, size_t& pos, int height, int width, bool raw,
                  uint8_t* indices, bool interlaced, GifResult* result = nullptr);

// ---- Single-picture I/O object ------------------------------------------------

class GifImageIO {
public:
    GifImageIO();
    ~GifImageIO();

    GifPicture picture;
    GifFrameParams params; // GifImageCount: the image count of the last load or insertion
    GifColor background;   // set by the loads
    bool compositeCacheEnabled = false;
    GifProgress progress;
    GifOptions options; // for the saves and the insertion

    // Image GifImageIndex composed over the images before it (or alone with
    // GifRawLoad).
    bool GifFileLoad(const QString& fileName, GifResult* result = nullptr);
    bool GifStreamLoad(QIODevice& stream, GifResult* result = nullptr);
    bool GifStreamLoadComposited(QIODevice& stream, const QString& fileName, GifResult* result = nullptr);

    // Writes the picture as a one-frame GIF (the file replaced whole).
    bool GifFileSave(const QString& fileName, GifResult* result = nullptr);
    bool GifStreamSave(QIODevice& stream, GifResult* result = nullptr);
    // Inserts the picture into an existing GIF file at GifImageIndex, growing its
    // screen and adding the loop block.
    bool GifFileInsertFrame(const QString& fileName, GifResult* result = nullptr);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// ---- Multi-frame save and load ---------------------------------------------------

struct GifFrame {
    GifFramePicture picture;
    GifFrameParams params;
    int DisplayDelay = 100; // milliseconds
    GifColor background;
    bool selected = false;
};

// The bytes of an animated GIF of the frames (or only the selected ones): the
// first as a one-frame GIF, every further one inserted after it, then the loop
// block (loop count 0). Each frame's GifImageIndex becomes its index in the
// file. Fails when there is no frame to write, a frame is empty, or the
// progress callback asks to stop.
bool GifEncodeAllFrames(std::vector<GifFrame>& frames, bool selectedOnly, QByteArray& gif,
                        const GifProgress& progress = {}, GifResult* result = nullptr,
                        const GifOptions& options = {});
// The same without the loop block, written at the stream's position.
bool GifStreamSaveAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, bool selectedOnly,
                            const GifProgress& progress = {}, GifResult* result = nullptr,
                            const GifOptions& options = {});
// GifEncodeAllFrames written as the named file.
bool GifFileSaveAllFrames(const QString& fileName, std::vector<GifFrame>& frames, bool selectedOnly,
                          const GifProgress& progress = {}, GifResult* result = nullptr,
                          const GifOptions& options = {});

// Loads every image, composed by the disposal methods, inserting the frames at
// insertAt (or at the end when out of range). On a failure the frames loaded
// before it stay: a file cut short gives its whole images and fails.
bool GifStreamLoadAllFrames(QIODevice& stream, std::vector<GifFrame>& frames, int insertAt = -1,
                            bool nativePalette = false, const GifProgress& progress = {},
                            GifResult* result = nullptr);
bool GifFileLoadAllFrames(const QString& fileName, std::vector<GifFrame>& frames, int insertAt = -1,
                          bool nativePalette = false, const GifProgress& progress = {},
                          GifResult* result = nullptr);

// ---- Optimiser -----------------------------------------------------------------------

// Rewrites an animation of full frames so that each frame after the first holds
// only the rectangle where it differs from the picture shown before it. Fails
// when the source yields no image or one of its images cannot be read.
bool GifOptimize(const QByteArray& source, QByteArray& optimised, GifResult* result = nullptr,
                 const GifOptions& options = {});
// The same from one file to another; the destination is written only on success.
bool GifOptimizeFile(const QString& sourceFile, const QString& destinationFile, GifResult* result = nullptr,
                     const GifOptions& options = {});
