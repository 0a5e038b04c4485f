// The symmetry construction on the picture's rows.
#include "canvas/symmetry.h"

#include <QRgb>

#include <algorithm>
#include <utility>
#include <vector>

namespace aids {

int symmetryAxis(bool rulersShown, std::span<const int32_t> barX, std::span<const bool> barVertical, int entries)
{
    if (rulersShown) {
        const int end = std::min<int>({entries, int(barX.size()), int(barVertical.size())});
        for (int k = 0; k + 1 < end; k += 2)
            if (barVertical[k])
                return barX[k + 1];
    }
    return UsualSymmetryAxis;
}

int mirrorAboutAxis(TBitmap& picture, int axis, MirrorBase base, int pageWidth, int pageHeight)
{
    // The column copies in their order; each row undergoes the same
    // sequence, so the rows are done one after the other.
    std::vector<std::pair<int, int>> copies;   // (target, source)
    const int width = picture.Width();
    int visited = 0;
    if (base == MirrorBase::Left) {
        for (int s = axis + 5, d = 1; s > 0; --s, ++d, ++visited)
            if (s < width && axis + d >= 0 && axis + d < width)
                copies.emplace_back(axis + d, s);
    } else {
        for (int s = axis + 5, d = 1; s < pageWidth; ++s, ++d, ++visited)
            if (s >= 0 && s < width && axis - d >= 0 && axis - d < width)
                copies.emplace_back(axis - d, s);
    }
    if (copies.empty())
        return visited;
    QImage& image = picture.writableImage();
    const int rows = std::min(pageHeight, image.height());
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (const auto& [target, source] : copies)
            line[target] = line[source];
    }
    return visited;
}

} // namespace aids
