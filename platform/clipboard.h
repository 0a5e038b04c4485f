#pragma once
// The system clipboard in bitmap form: the program only ever puts a bitmap
// on it and only ever takes a bitmap from it.

#include <QImage>
#include <cstdint>

class TBitmap;

namespace platform {

// Whether the clipboard holds a picture.
bool clipboardHasBitmap();

// The clipboard picture as a 32-bit RGB bitmap (transparent pixels laid over
// white); a null image when the clipboard holds no picture.
QImage clipboardBitmap();

// Puts the picture on the clipboard, replacing what it held. An empty
// picture only empties the clipboard.
void setClipboardBitmap(const QImage& bitmap);
void setClipboardBitmap(const TBitmap& bitmap);

// Empties the clipboard.
void clearClipboard();

// Sizes of a bitmap in its device-independent form, as the paste commands
// record them: the header size, the size of the pixel data (rows of 32-bit
// pixels), then the width and height.
struct DibSizes {
    std::int32_t headerSize = 0;
    std::int32_t imageSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
DibSizes dibSizes(const QImage& bitmap);

} // namespace platform
