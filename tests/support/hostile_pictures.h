#pragma once
// Picture files that cost their reader far more than their size, and the
// largest scan a designer opens: every place of both programs that reads a
// picture must refuse each hostile one, or read it, within 1 s and 256 MB,
// and open the scan. One table, so that a place's test reads every row and
// a new hostile picture is one more row.

#include "platform/picture_files.h"
#include "support/hostile_files.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace qztest {

// What every reader must make of a picture.
enum class PictureVerdict {
    Opens,        // read whole, at its size
    TooLarge,     // refused as too large before it is decoded
    Damaged,      // refused as damaged or incomplete
    FileTooLarge, // refused for its file's size before a byte is read
};

struct HostilePicture {
    const char* what;    // for the traces
    const char* name;    // its file name, whose letters name its format
    platform::PictureFormat format;
    PictureVerdict verdict;
    QSize size;          // the picture that opens, or the size that is refused
    // Writes the file at `path`; false when it cannot.
    std::function<bool(const QString& path)> put;
};

// The rows: a run-length bitmap of about 1 KB declaring 8192 x 8192, a
// sparse file of 520 MB, a JPEG cut short, a PNG declaring 60000 x 60000, a
// black-and-white PNG of 8192 x 8192 in a few kilobytes, a TGA and a PCX of
// about 1 KB declaring 8192 x 8192, and an A4 page
// scanned at 600 dpi in colour (4960 x 7016, a JPEG of a few hundred
// kilobytes), which opens.
const std::vector<HostilePicture>& hostilePictures();

// Whether `error` is the refusal the verdict asks for, naming the file
// `name` (and, when too large, its size).
testing::AssertionResult refusedAs(const platform::FileFailure& error, const HostilePicture& picture);

// measureWork for a read: the pixel pool gives back what it keeps first, so
// that the read's pictures are counted, not taken from earlier reads.
WorkCost measureRead(const std::function<void()>& work);

// Checks, generously, that the read of `picture` was cheap: a refusal
// within 1 s and 256 MB, an opening within 256 MB (how long a whole picture takes
// to decode is measured by the benchmarks, beside a floor).
void expectReadCheap(const WorkCost& cost, const HostilePicture& picture);

} // namespace qztest
