// libFuzzer target: every reading path of the GIF code on untrusted bytes.
// Built only with -DQZ_FUZZ=ON and clang; see animbuilder/CMakeLists.txt.

#include "animbuilder/gif/giffilter.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int index = 0; index < 3; ++index) {
        GifPicture picture;
        GifFrameParams params;
        params.GifImageIndex = index;
        params.NativePalette = uint8_t(index == 1);
        int count = 0;
        GifReadFrame(bytes, picture, count, false, false, {}, params);
    }
    {
        QByteArray copy(bytes.constData(), bytes.size());
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        std::vector<GifFrame> frames;
        GifStreamLoadAllFrames(buffer, frames);
        // Each frame made whole again from the rectangles it is kept as.
        for (const GifFrame& frame : frames)
            frame.picture.whole();
    }
    int images = 0;
    GifFrameCount(bytes, images);
    {
        QByteArray optimised;
        GifOptimize(bytes, optimised);
    }
    {
        // The inserter and the loop block walk the same untrusted blocks.
        QByteArray copy(bytes.constData(), bytes.size());
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadWrite);
        GifPicture picture(3, 2, GifPixelFormat::Rgb24);
        GifFrameParams params;
        params.GifImageIndex = 1;
        GifInsertFrame(buffer, picture, params);
        QByteArray again(bytes.constData(), bytes.size());
        GifSetLoopExtension(again, 0, 10, 10);
    }
    return 0;
}
