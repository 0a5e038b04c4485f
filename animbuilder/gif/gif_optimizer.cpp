// The GIF optimiser: each frame after the first cut down to the rectangle
// where it differs from the picture shown before it.

#include "animbuilder/gif/giffilter.h"
#include "animbuilder/gif/gifinternal.h"

#include <algorithm>
#include <cstring>

using namespace gifinternal;

namespace {

struct ChangeRect {
    int minX = 1000000, minY = 1000000, maxX = 0, maxY = 0;
    bool cut() const { return minX != 1000000 && minY != 1000000 && maxX != 0 && maxY != 0; }
};

// Where C differs from P; the sentinels when C turns an opaque pixel of P transparent.
ChangeRect changeRect(const GifPicture& p, const GifPicture& c)
{
    ChangeRect r;
    const int h = std::min(p.height, c.height), w = std::min(p.width, c.width);
    for (int y = 0; y < h; ++y) {
        const uint8_t* a = p.scanLine(y);
        const uint8_t* b = c.scanLine(y);
        if (!c.mask.empty()) {
            const uint8_t* cm = c.mask.data() + size_t(y) * c.width;
            const uint8_t* pm = p.mask.empty() ? nullptr : p.mask.data() + size_t(y) * p.width;
            for (int x = 0; x < w; ++x)
                if (cm[x] == 0 && (!pm || pm[x] == 255))
                    return ChangeRect();
        }
        if (std::memcmp(a, b, size_t(w) * 3) == 0)
            continue;
        int first = 0, last = w - 1;
        while (std::memcmp(a + 3 * first, b + 3 * first, 3) == 0)
            ++first;
        while (std::memcmp(a + 3 * last, b + 3 * last, 3) == 0)
            --last;
        r.minX = std::min(r.minX, first);
        r.maxX = std::max(r.maxX, last);
        r.minY = std::min(r.minY, y);
        r.maxY = std::max(r.maxY, y);
    }
    return r;
}

} // namespace

bool GifOptimize(const QByteArray& source, QByteArray& optimised, QString* error)
{
    const uint8_t* data = bytesOf(source);
    const size_t size = size_t(source.size());
    WorkBudget budget(size);
    const ParsedGif gif = parse(data, size);
    if (!gif.ok)
        return fail(error, gif.error);
    if (gif.cutShort)
        return fail(error, cutShortError(gif));
    const int count = int(gif.images.size());
    if (count == 0)
        return fail(error, QStringLiteral("The GIF file holds no image."));

    AnimationWriter writer;
    int screenWidth = 0, screenHeight = 0;
    // Frames are written one behind: frame k's disposal is the computed disposal of frame k + 1.
    GifPicture pending;
    GifFrameParams pendingParams;
    auto write = [&](GifPicture& picture, GifFrameParams& params) {
        if (writer.count() > 0) {
            params.GifScreenWidth = std::max(params.GifScreenWidth, picture.width + params.GifXPos);
            params.GifScreenHeight = std::max(params.GifScreenHeight, picture.height + params.GifYPos);
            screenWidth = std::max(screenWidth, params.GifScreenWidth);
            screenHeight = std::max(screenHeight, params.GifScreenHeight);
        }
        params.GifImageIndex = writer.count();
        writer.add(picture, params);
    };

    Composer composer;
    GifPicture previous;
    for (int i = 0; i < count; ++i) {
        GifPicture frame;
        GifFrameParams params;
        if (!readImage(gif, data, size, i, frame, params, false, false, {}, budget, error))
            return false;
        GifPicture current;
        if (count > 1) {
            if (!composer.add(frame, params, budget, error) || !composer.copyComposite(current, budget, error))
                return false;
            params.GifDisposal = 2;
            params.GifXPos = 0;
            params.GifYPos = 0;
        } else {
            current = std::move(frame);
        }

        int disposal = 1;
        GifPicture out;
        if (i == 0) {
            out = current;
        } else {
            const ChangeRect r = changeRect(previous, current);
            if (r.cut()) {
                out = current.copyRect(r.minX, r.minY, r.maxX - r.minX + 1, r.maxY - r.minY + 1);
                out.dropOpaqueMask();
                params.GifXPos = r.minX;
                params.GifYPos = r.minY;
                params.GifScreenWidth = current.width;
                params.GifScreenHeight = current.height;
            } else {
                out = current;
                disposal = 2;
            }
            pendingParams.GifDisposal = uint8_t(disposal);
            write(pending, pendingParams);
        }
        previous = std::move(current);
        params.GifDisposal = uint8_t(disposal);
        pending = std::move(out);
        pendingParams = params;
    }
    write(pending, pendingParams);
    optimised = writer.finish(writer.count() > 1, screenWidth, screenHeight);
    return true;
}

bool GifOptimizeFile(const QString& sourceFile, const QString& destinationFile, QString* error)
{
    QByteArray source, optimised;
    QString why;
    if (!readWholeFile(sourceFile, source, error))
        return false;
    if (!GifOptimize(source, optimised, &why))
        return fail(error, QStringLiteral("%1: %2").arg(sourceFile, why));
    return writeWholeFile(destinationFile, optimised, error);
}
