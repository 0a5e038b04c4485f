/*
 * Loads picture files as 24-bit pictures, resamples them with a Lanczos-3 filter, fits sizes into
 * boxes, centres pictures on a larger or smaller canvas, and shows a list of frames. The view
 * keeps two parallel vectors, frames_ and thumbs_: every insertion and deletion changes both at
 * the same index, and a thumbnail left null is rebuilt at paint time. Edits go through SetImage or
 * the list operations, which end in changed() to recompute the scroll ranges and repaint. Playback
 * hides the selection, draws one frame at a time and re-arms a single-shot timer with each frame's
 * delay. The parameters dialog edits a GifFrameParams by reference and writes it back only on OK.
 */
#include "animbuilder/imageview.h"

#include "platform/clipboard.h"
#include "platform/picture_budget.h"
#include "platform/picture_files.h"
#include "platform/safe_read.h"
#include "translations/flipreel_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <cmath>
#include <tuple>

// ---- Picture operations ------------------------------------------------------

namespace {
// Bytes a pixel of Flipreel's copy of a picture read (8-bit red, green, blue).
constexpr qint64 kCopyBytesPerPixel = 3;
} // namespace

bool ReadPictureFile(const QString& fileName, GifPicture& picture, GifResult* failure)
{
    // A picture file that cannot be read: the platform's failure behind it.
    const auto refuse = [failure](const platform::FileFailure& file) {
        // Every refusal fills the caller's failure, when one is given, with the platform's reason,
        // so the caller sees why the read failed and not only that it did.
        if (failure)
            *failure = {GifErrorKind::ReadFailed, file};
        return false;
    };
    if (fileName.isEmpty())
        return refuse(platform::FileFailure::of(platform::FailureKind::NoSuchFile, platform::FileAction::Open, {}));
    // A GIF is read by our own reader whatever its name: the first image as
    // shown, within the reader's budgets. What is not a regular file within
    // a picture file's size is refused before anything is read.
    char head[3] = {};
    // Only the first three bytes are read here, to detect the GIF signature. The size limit is
    // applied by this same read. A result for which missing() holds is not refused here: it falls
    // through to the general loader, which reports its own failure.
    const platform::ReadResult start = platform::readFileStart(fileName, platform::kPictureFileMaxBytes, head, 3);
    if (!start && !start.missing())
        return refuse(start.failure);
    if (start.bytesRead == 3 && QByteArrayView(head, 3) == "GIF") {
        GifImageIO io;
        io.params.GifImageIndex = 0;
        if (!io.GifFileLoad(fileName, failure))
            return false;
        // The GIF reader may return another pixel format; callers of this function always get
        // 24-bit pixels, so other formats are converted.
        picture = io.picture.format == GifPixelFormat::Rgb24 ? std::move(io.picture) : io.picture.toRgb24();
        return !picture.empty();
    }
    // The picture read and its 24-bit copy, never more: the read is within
    // its file's budget, the copy takes three bytes a pixel. A file
    // under 1 MiB keeps both within what any read of such a file may take; a
    // picture whose copy would not fit is refused before the copy is made.
    platform::FileFailure unread;
    QImage image = platform::loadPicture(fileName, &unread);
    if (image.isNull())
        return refuse(unread);
    const qint64 fileBytes = QFileInfo(fileName).size();
    const qint64 pixels = qint64(image.width()) * image.height();
    // The budget check applies only to files under kSmallPictureFileBytes. It adds the platform's
    // cost of the read to three bytes a pixel for the copy, and the sum must stay within
    // kSmallPictureReadMostBytes.
    if (fileBytes < platform::kSmallPictureFileBytes
        && platform::pictureReadCost(image.width(), image.height(), fileBytes) + pixels * kCopyBytesPerPixel
               > platform::kSmallPictureReadMostBytes) {
        const int width = image.width(), height = image.height();
        // The decoded image is released before the failure is built, so its pixels are not kept
        // alive while the refusal is reported.
        image = QImage();
        return refuse(platform::pictureTooLarge(fileName, width, height));
    }
    picture = GifPicture::fromImage(image);
    return !picture.empty();
}

namespace {

// Lanczos kernel with three lobes, sinc(x)·sinc(x/3), and zero from |x| = 3 on. For x = 0.5 it
// gives 3·sin(π/2)·sin(π/6)/(π²/4) = 6/π² ≈ 0.608. At every nonzero integer it gives 0.
double lanczos3(double x)
{
    x = std::abs(x);
    // The formula divides by x², so values near 0 return the limit 1 directly.
    if (x < 1e-9)
        return 1.0;
    if (x >= 3.0)
        return 0.0;
    const double px = M_PI * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

// Contributions of the source samples to each destination sample along one axis.
struct Taps {
    // Index of the first source sample that each destination sample reads.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights; // count[i] weights from offset[i]
    // Where each destination sample's run of weights starts in the shared weights vector.
    std::vector<size_t> offset;
};

// For upscaling the kernel spans ±3 source samples. For downscaling it is stretched by 1/scale,
// widening the span and low-passing the image. Example: src = 100, dst = 50 gives scale 0.5,
// support 6 and filterScale 0.5. For i = 0 the centre is 1.0, so the taps run over s = 0..7 at
// kernel positions −0.25..3.25.
Taps makeTaps(int src, int dst)
{
    Taps t;
    const double scale = double(dst) / src;
    const double support = scale < 1.0 ? 3.0 / scale : 3.0;
    const double filterScale = scale < 1.0 ? scale : 1.0;
    t.first.resize(size_t(dst));
    t.count.resize(size_t(dst));
    t.offset.resize(size_t(dst));
    for (int i = 0; i < dst; ++i) {
        const double centre = (i + 0.5) / scale;
        // Taps are clamped to the source range, so edge samples get fewer taps. The normalisation
        // below still makes their weights sum to 1.
        const int lo = std::max(0, int(std::floor(centre - support)));
        const int hi = std::min(src - 1, int(std::ceil(centre + support)));
        t.first[size_t(i)] = lo;
        t.offset[size_t(i)] = t.weights.size();
        double sum = 0;
        const size_t start = t.weights.size();
        for (int s = lo; s <= hi; ++s) {
            const double w = lanczos3((s + 0.5 - centre) * filterScale);
            t.weights.push_back(float(w));
            sum += w;
        }
        t.count[size_t(i)] = hi - lo + 1;
        // Dividing by the sum keeps flat areas at their value. A sum too close to zero leaves the
        // weights as computed instead of dividing by it.
        if (std::abs(sum) > 1e-9)
            for (size_t k = start; k < t.weights.size(); ++k)
                t.weights[k] = float(t.weights[k] / sum);
    }
    return t;
}

// Rounds to the nearest integer, then clamps, because Lanczos lobes are negative and can
// overshoot. For example, −3.2 gives 0 and 255.6 gives 255.
uint8_t clampByte(float v)
{
    return uint8_t(std::clamp(int(std::lround(v)), 0, 255));
}

} // namespace

// Resamples separably: rows are first filtered into a float buffer of w × src.height pixels, then
// columns are filtered into bytes. Rounding happens only once, at the end. An empty picture or a
// non-positive size gives an empty picture.
GifPicture ResampleLanczos3(const GifPicture& picture, int w, int h)
{
    if (picture.empty() || w <= 0 || h <= 0)
        return {};
    GifPicture converted; // a 24-bit picture is read in place, never copied first
    const GifPicture& src = picture.format == GifPixelFormat::Rgb24 ? picture : (converted = picture.toRgb24());
    const Taps tx = makeTaps(src.width, w);
    const Taps ty = makeTaps(src.height, h);
    // Horizontal pass into floats, then the vertical pass into bytes.
    std::vector<float> mid(size_t(w) * size_t(src.height) * 3);
    // Each row reads count[x] consecutive source pixels, starting at first[x], with weights taken
    // from offset[x].
    for (int y = 0; y < src.height; ++y) {
        const uint8_t* row = src.scanLine(y);
        float* out = mid.data() + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            float acc[3] = {0, 0, 0};
            const float* wt = tx.weights.data() + tx.offset[size_t(x)];
            const uint8_t* px = row + size_t(tx.first[size_t(x)]) * 3;
            for (int k = 0; k < tx.count[size_t(x)]; ++k, px += 3)
                for (int c = 0; c < 3; ++c)
                    acc[c] += wt[k] * px[c];
            for (int c = 0; c < 3; ++c)
                out[size_t(x) * 3 + size_t(c)] = acc[c];
        }
    }
    GifPicture dst(w, h, GifPixelFormat::Rgb24);
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst.scanLine(y);
        const float* wt = ty.weights.data() + ty.offset[size_t(y)];
        for (int x = 0; x < w; ++x) {
            float acc[3] = {0, 0, 0};
            // The vertical pass walks down column x of the intermediate buffer; the row stride
            // there is w pixels of three floats.
            for (int k = 0; k < ty.count[size_t(y)]; ++k) {
                const float* px = mid.data() + (size_t(ty.first[size_t(y)] + k) * size_t(w) + size_t(x)) * 3;
                for (int c = 0; c < 3; ++c)
                    acc[c] += wt[k] * px[c];
            }
            for (int c = 0; c < 3; ++c)
                out[size_t(x) * 3 + size_t(c)] = clampByte(acc[c]);
        }
    }
    return dst;
}

// Compares the aspect ratios by 64-bit cross-multiplication, which avoids a division and int
// overflow. Example: 400 × 300 into 200 × 200 gives 80000 > 60000, so the width decides and the
// result is 200 × 150. Invalid sizes give the box itself, at least 1 × 1. Each side is also at
// least 1.
QSize FitInside(int w, int h, int boxW, int boxH)
{
    if (w <= 0 || h <= 0 || boxW <= 0 || boxH <= 0)
        return {std::max(1, boxW), std::max(1, boxH)};
    if (int64_t(w) * boxH <= int64_t(h) * boxW) // height decides
        return {std::max(1, int(int64_t(w) * boxH / h)), boxH};
    return {boxW, std::max(1, int(int64_t(h) * boxW / w))};
}

// The picture is centred on a w × h canvas of the background colour. Offsets are negative when the
// canvas is smaller, which crops the centre. Example: width 10 onto 6 gives ox = −2, so canvas
// columns 0..5 take source columns 2..7.
GifPicture ExtendCanvasCentred(const GifPicture& picture, int w, int h, GifColor background)
{
    if (w <= 0 || h <= 0)
        return {};
    GifPicture converted;
    const GifPicture& src =
        picture.empty() || picture.format == GifPixelFormat::Rgb24 ? picture : (converted = picture.toRgb24());
    GifPicture dst(w, h, GifPixelFormat::Rgb24);
    for (int y = 0; y < h; ++y) {
        uint8_t* p = dst.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            // Pixel bytes are stored in blue, green, red order, the same order as the palette
            // entries.
            p[0] = background.b;
            p[1] = background.g;
            p[2] = background.r;
        }
    }
    const int ox = (w - src.width) / 2, oy = (h - src.height) / 2;
    for (int y = std::max(0, oy); y < std::min(h, oy + src.height); ++y) {
        const int x0 = std::max(0, ox), x1 = std::min(w, ox + src.width);
        if (x1 > x0)
            std::memcpy(dst.scanLine(y) + size_t(x0) * 3, src.scanLine(y - oy) + size_t(x0 - ox) * 3,
                        size_t(x1 - x0) * 3);
    }
    return dst;
}

// ---- The view -------------------------------------------------------------------

TImageEnMView::TImageEnMView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::StyledPanel);
    // Single-shot, because scheduleNextFrame re-arms the timer with each frame's own delay.
    playTimer_.setSingleShot(true);
    connect(&playTimer_, &QTimer::timeout, this, &TImageEnMView::AdvancePlayback);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

TImageEnMView::~TImageEnMView() = default;

int TImageEnMView::ImageWidth(int i) const
{
    return i >= 0 && i < ImageCount() ? frames_[size_t(i)].picture.width() : 0;
}

int TImageEnMView::ImageHeight(int i) const
{
    return i >= 0 && i < ImageCount() ? frames_[size_t(i)].picture.height() : 0;
}

// Ignored during playback. Any out-of-range index becomes −1, meaning no selection. The selected
// flag of each frame is set to match.
void TImageEnMView::SetSelectedImage(int i)
{
    if (playing_)
        return;
    selected_ = i >= 0 && i < ImageCount() ? i : -1;
    for (size_t k = 0; k < frames_.size(); ++k)
        frames_[k].selected = int(k) == selected_;
    changed();
    notifySelection();
}

void TImageEnMView::notifySelection()
{
    // Emits only when the selection actually changed. Repeated calls with the same index stay
    // silent.
    if (selected_ == notifiedSelection_)
        return;
    notifiedSelection_ = selected_;
    EnsureVisible(selected_);
    emit OnSelectionChange();
}

void TImageEnMView::EnsureVisible(int i)
{
    if (i < 0 || i >= ImageCount() || playing_)
        return;
    // The cell is grown by the borders so the border also scrolls into view. Each bar moves only
    // as far as needed. Example: cell rows 500..620, viewport height 300 and value 0 set the bar
    // to min(500, 321) = 321.
    const QRect cell = cellRect(i).adjusted(-HorizBorder(), -VertBorder(), HorizBorder(), VertBorder());
    for (auto [bar, low, high, extent] : {std::tuple(verticalScrollBar(), cell.top(), cell.bottom(), viewport()->height()),
                                          std::tuple(horizontalScrollBar(), cell.left(), cell.right(), viewport()->width())}) {
        if (low < bar->value())
            bar->setValue(low);
        else if (high >= bar->value() + extent)
            bar->setValue(std::min(low, high - extent + 1));
    }
}

int TImageEnMView::AppendImage(GifFramePicture picture)
{
    // Playback is stopped because it indexes frames by position and the count is about to change.
    if (playing_)
        SetPlaying(false);
    GifFrame frame;
    frame.picture = std::move(picture);
    // GIF delays count hundredths of a second, so 10 means 0.1 s.
    frame.params.GifDelayTime = 10;
    frames_.push_back(std::move(frame));
    thumbs_.emplace_back();
    SetSelectedImage(ImageCount() - 1);
    return ImageCount() - 1;
}

int TImageEnMView::AppendBlank(int w, int h)
{
    GifPicture blank(std::max(1, w), std::max(1, h), GifPixelFormat::Rgb24);
    // Every byte set to 255 makes the blank frame white. Its size is at least 1 × 1.
    std::fill(blank.pixels.begin(), blank.pixels.end(), uint8_t(255));
    return AppendImage(blank);
}

void TImageEnMView::DeleteImage(int i)
{
    if (i < 0 || i >= ImageCount())
        return;
    frames_.erase(frames_.begin() + i);
    thumbs_.erase(thumbs_.begin() + i);
    // A selection after the deleted frame shifts down with it. Deleting the selected last frame
    // selects the new last one, or −1 when none remain.
    if (selected_ > i)
        --selected_;
    else if (selected_ == i && selected_ >= ImageCount())
        selected_ = ImageCount() - 1;
    // Keeps the playback index inside the shortened list by restarting from the first frame.
    if (playFrame_ >= ImageCount())
        playFrame_ = 0;
    SetSelectedImage(playing_ ? -1 : selected_);
}

void TImageEnMView::MoveImage(int i, int j)
{
    if (i < 0 || i >= ImageCount() || j < 0 || j >= ImageCount() || i == j)
        return;
    GifFrame frame = std::move(frames_[size_t(i)]);
    frames_.erase(frames_.begin() + i);
    frames_.insert(frames_.begin() + j, std::move(frame));
    // Every cached thumbnail is dropped, not moved, so each one is rebuilt from the frame now at
    // its index.
    std::fill(thumbs_.begin(), thumbs_.end(), QImage());
    changed();
}

bool TImageEnMView::SetImageFromFile(int i, const QString& fileName, GifResult* failure)
{
    if (i < 0 || i >= ImageCount())
        return false;
    GifPicture picture;
    // On a failed read the frame keeps its old picture.
    if (!ReadPictureFile(fileName, picture, failure))
        return false;
    SetImage(i, std::move(picture));
    return true;
}

void TImageEnMView::SetImage(int i, GifFramePicture picture)
{
    if (i < 0 || i >= ImageCount())
        return;
    frames_[size_t(i)].picture = std::move(picture);
    // Clearing the cached thumbnail makes the next paint rebuild it from the new picture.
    thumbs_[size_t(i)] = QImage();
    changed();
}

void TImageEnMView::Clear()
{
    frames_.clear();
    thumbs_.clear();
    selected_ = -1;
    playFrame_ = 0;
    changed();
    notifySelection();
}

bool TImageEnMView::LoadFromFile(const QString& fileName, GifResult* failure)
{
    // New frames go before the selected frame, or at the end when nothing is selected.
    const int at = selected_ >= 0 ? selected_ : ImageCount();
    std::vector<GifFrame> loaded;
    bool ok = true;
    if (QFileInfo(fileName).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
        // A GIF file gives all its frames. DisplayDelay is in milliseconds, ten per GIF hundredth;
        // for example, a delay of 7 gives 70 ms.
        ok = GifFileLoadAllFrames(fileName, loaded, -1, false, {}, failure);
        for (GifFrame& f : loaded)
            f.DisplayDelay = f.params.GifDelayTime * 10;
    } else {
        GifPicture picture;
        ok = ReadPictureFile(fileName, picture, failure);
        if (ok) {
            GifFrame frame;
            frame.picture = std::move(picture);
            loaded.push_back(std::move(frame));
        }
    }
    // Frames are inserted even when ok is false, as long as some were loaded.
    if (!loaded.empty()) {
        if (playing_)
            SetPlaying(false);
        for (GifFrame& f : loaded)
            f.selected = false;
        frames_.insert(frames_.begin() + at, std::make_move_iterator(loaded.begin()),
                       std::make_move_iterator(loaded.end()));
        thumbs_.insert(thumbs_.begin() + at, loaded.size(), QImage());
        // The selected index moves past the inserted frames so the same frame stays selected. With
        // no selection, selected_ is −1 and stays that way.
        if (selected_ >= at)
            selected_ += int(loaded.size());
        SetSelectedImage(selected_);
    }
    return ok;
}

bool TImageEnMView::SaveToFile(const QString& fileName, GifResult* failure)
{
    // The suffix test ignores case, so a name ending in GIF or gif is both written.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0) {
        // Only GIF files are written.
        if (failure)
            *failure = {GifErrorKind::WriteFailed, platform::FileFailure::of(platform::FailureKind::NoFormatForName,
                                                                             platform::FileAction::Write, fileName)};
        return false;
    }
    return GifFileSaveAllFrames(fileName, frames_, false, {}, failure);
}

void TImageEnMView::ResampleFit(int w, int h)
{
    if (selected_ < 0)
        return;
    const GifFramePicture& frame = frames_[size_t(selected_)].picture;
    // The new size keeps the frame's aspect ratio. When it equals the current size the frame is
    // left alone, which avoids a needless resample.
    const QSize size = FitInside(frame.width(), frame.height(), w, h);
    if (size.width() == frame.width() && size.height() == frame.height())
        return;
    SetImage(selected_, ResampleLanczos3(*frame.whole(), size.width(), size.height()));
}

void TImageEnMView::CanvasResizeCentred(int w, int h)
{
    if (selected_ < 0)
        return;
    // Converts the view's background colour into the colour type that ExtendCanvasCentred takes.
    const GifColor bg(uint8_t(Background.red()), uint8_t(Background.green()), uint8_t(Background.blue()));
    SetImage(selected_, ExtendCanvasCentred(*frames_[size_t(selected_)].picture.whole(), w, h, bg));
}

bool TImageEnMView::PasteFromClipboard()
{
    const QImage image = platform::clipboardBitmap();
    // Pasting needs both a selected frame and a bitmap on the clipboard; otherwise nothing
    // changes.
    if (selected_ < 0 || image.isNull())
        return false;
    SetImage(selected_, GifPicture::fromImage(image).toRgb24());
    return true;
}

void TImageEnMView::SetPlaying(bool on)
{
    if (on == playing_)
        return;
    if (on) {
        // The selection is cleared before playing_ is set, because SetSelectedImage ignores calls
        // during playback.
        savedSelection_ = selected_;
        SetSelectedImage(-1);
        playing_ = true;
        playFrame_ = 0;
        scheduleNextFrame();
    } else {
        // playing_ is cleared before the saved selection is restored, for the same reason.
        playing_ = false;
        playTimer_.stop();
        SetSelectedImage(savedSelection_);
    }
    changed();
}

void TImageEnMView::AdvancePlayback()
{
    if (!playing_ || frames_.empty())
        return;
    // Wraps to the first frame after the last; with three frames, 2 goes to 0.
    playFrame_ = (playFrame_ + 1) % ImageCount();
    scheduleNextFrame();
    changed();
}

void TImageEnMView::scheduleNextFrame()
{
    if (frames_.empty())
        return;
    // A delay of zero or less still waits 1 ms.
    playTimer_.start(std::max(1, frames_[size_t(playFrame_)].DisplayDelay));
}

void TImageEnMView::SetShowText(bool on)
{
    showText_ = on;
    changed();
}

void TImageEnMView::SetThumbSize(int w, int h)
{
    thumbWidth_ = std::max(1, w);
    thumbHeight_ = std::max(1, h);
    // Cached thumbnails were made at the old size, so all are dropped.
    std::fill(thumbs_.begin(), thumbs_.end(), QImage());
    changed();
    EnsureVisible(selected_);
}

void TImageEnMView::SetThumbnailsBorderWidth(int w)
{
    borderWidth_ = std::max(0, w);
    changed();
}

void TImageEnMView::SetScrollBars(bool on)
{
    scrollBars_ = on;
    const auto policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    changed();
}

void TImageEnMView::SetClientSize(int w, int h)
{
    // A view placed in a layout keeps the size the layout gives it.
    if (parentWidget() && parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0)
        return;
    // The frame is added on both sides so that the viewport itself gets w × h.
    const int fw = 2 * frameWidth();
    resize(std::max(1, w) + fw, std::max(1, h) + fw);
}

QSize TImageEnMView::ClientSize() const
{
    return viewport()->size();
}

void TImageEnMView::LockPaint()
{
    // Nested locks count up; only the outermost pair turns viewport updates off and back on.
    if (lockCount_++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TImageEnMView::UnlockPaint()
{
    // An unlock without a lock is ignored. The last unlock repaints, to show the changes made
    // while locked.
    if (lockCount_ > 0 && --lockCount_ == 0) {
        viewport()->setUpdatesEnabled(true);
        changed();
    }
}

int TImageEnMView::columns() const
{
    const int cell = thumbWidth_ + HorizBorder();
    // Cells are thumbWidth_ plus a border wide, after one leading border. For example, a viewport
    // of 500, thumbnails of 100 and a border of 10 give (500 − 10) / 110 = 4 columns. There is
    // always at least one column.
    return std::max(1, (viewport()->width() - HorizBorder()) / std::max(1, cell));
}

QRect TImageEnMView::cellRect(int i) const
{
    const int cols = columns();
    // Cells are laid out row by row. With 4 columns, index 5 is in column 1 of row 1, so x = 10 +
    // 110 = 120 with the numbers above.
    const int x = HorizBorder() + (i % cols) * (thumbWidth_ + HorizBorder());
    const int y = VertBorder() + (i / cols) * (thumbHeight_ + VertBorder());
    return {x, y, thumbWidth_, thumbHeight_};
}

const QImage& TImageEnMView::thumbnail(int i)
{
    QImage& t = thumbs_[size_t(i)];
    // Built lazily and scaled with the fast method. A null source yields a 1 × 1 placeholder,
    // which is not null and so is not rebuilt on every paint.
    if (t.isNull()) {
        const GifFramePicture& p = frames_[size_t(i)].picture;
        const QImage full = p.whole()->toImage();
        const QSize s = FitInside(p.width(), p.height(), thumbWidth_, thumbHeight_);
        t = full.isNull() ? QImage(1, 1, QImage::Format_RGB32)
                          : full.scaled(s, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    return t;
}

void TImageEnMView::changed()
{
    // During playback the frame is drawn at the origin without scrolling, so both ranges are zero.
    if (playing_) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
    } else {
        // Rounds up so that a partial last row still counts; 5 frames in 4 columns make 2 rows.
        const int rows = (ImageCount() + columns() - 1) / columns();
        const int contentH = VertBorder() + rows * (thumbHeight_ + VertBorder());
        verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        // Scrolls horizontally only when a single column is wider than the viewport.
        horizontalScrollBar()->setRange(0, std::max(0, thumbWidth_ + 2 * HorizBorder() - viewport()->width()));
    }
    viewport()->update();
}

void TImageEnMView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (playing_) {
        if (frames_.empty())
            return;
        // Playback draws the current frame unscaled at the top-left corner.
        const QImage image = frames_[size_t(playFrame_)].picture.whole()->toImage();
        painter.drawImage(QPoint(0, 0), image);
        if (showText_)
            painter.drawText(4, 14, CaptionOf(playFrame_));
        return;
    }
    const int dx = horizontalScrollBar()->value(), dy = verticalScrollBar()->value();
    const QRect visible = viewport()->rect().translated(dx, dy);
    for (int i = 0; i < ImageCount(); ++i) {
        const QRect cell = cellRect(i);
        // Cells outside the scrolled visible area are skipped, so their thumbnails are never
        // built.
        if (!cell.intersects(visible))
            continue;
        const QRect r = cell.translated(-dx, -dy);
        const QImage& t = thumbnail(i);
        painter.drawImage(r.x() + (r.width() - t.width()) / 2, r.y() + (r.height() - t.height()) / 2, t);
        if (borderWidth_ > 0) {
            // The selected frame's border is red and twice as wide.
            painter.setPen(QPen(i == selected_ ? QColor(Qt::red) : QColor(Qt::gray), borderWidth_ * (i == selected_ ? 2 : 1)));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
        if (showText_) {
            const QString text = CaptionOf(i);
            if (!text.isEmpty())
                painter.drawText(r.adjusted(2, 2, -2, 0), Qt::AlignTop | Qt::AlignHCenter, text);
        }
    }
}

void TImageEnMView::mousePressEvent(QMouseEvent* event)
{
    if (playing_)
        return;
    // Adds the scroll offsets to turn the viewport point into content coordinates. A click between
    // cells leaves the selection as it is.
    const QPoint p = event->position().toPoint() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (int i = 0; i < ImageCount(); ++i)
        if (cellRect(i).contains(p)) {
            SetSelectedImage(i);
            return;
        }
}

void TImageEnMView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The clicked frame is selected before the signal, so handlers see the new selection.
    mousePressEvent(event);
    emit OnDblClick();
}

void TImageEnMView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    changed();
    EnsureVisible(selected_);
    emit OnResize();
}

bool TImageEnMView::viewportEvent(QEvent* event)
{
    // The viewport narrows when a scroll bar appears, which can change the
    // number of columns and so the height of the thumbnails' area.
    if (event->type() == QEvent::Resize) {
        // Column count and content height depend on the viewport width, so the ranges are
        // recomputed.
        changed();
        EnsureVisible(selected_);
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TImageEnMView::scrollContentsBy(int, int)
{
    // The deltas are unused, since painting reads the scroll bar values directly.
    viewport()->update();
}

// ---- Frame parameters dialog ----------------------------------------------------

TFrameParamsDialog::TFrameParamsDialog(GifFrameParams& params, translations::Language language, QWidget* parent)
    : QDialog(parent), params_(params)
{
    const auto text = [language](const char* key) { return translations::FlipreelMessage(key, language); };
    setObjectName(QStringLiteral("ParametersPreview"));
    setWindowTitle(text("flipreel.frame_params"));
    auto* form = new QFormLayout(this);
    disposal = new QComboBox(this);
    // The disposal methods in the order of their codes, one a line.
    disposal->addItems(text("flipreel.disposal_methods").split(QLatin1Char('\n')));
    // Disposal codes above 3 are shown as the last entry.
    disposal->setCurrentIndex(std::min<int>(params.GifDisposal, 3));
    form->addRow(text("flipreel.disposal"), disposal);
    xPos = new QSpinBox(this);
    // GIF frame positions are 16-bit, hence 0 to 65535.
    xPos->setRange(0, 65535);
    xPos->setValue(params.GifXPos);
    form->addRow(text("flipreel.left"), xPos);
    yPos = new QSpinBox(this);
    yPos->setRange(0, 65535);
    yPos->setValue(params.GifYPos);
    form->addRow(text("flipreel.top"), yPos);
    interlaced = new QCheckBox(text("flipreel.interlaced"), this);
    interlaced->setChecked(params.GifInterlaced != 0);
    form->addRow(interlaced);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(text("flipreel.ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("flipreel.cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TFrameParamsDialog::accept()
{
    // The values are written back before the dialog closes; Cancel skips this, so the parameters
    // stay unchanged.
    Apply();
    QDialog::accept();
}

void TFrameParamsDialog::Apply()
{
    params_.GifDisposal = uint8_t(disposal->currentIndex());
    params_.GifXPos = xPos->value();
    params_.GifYPos = yPos->value();
    params_.GifInterlaced = interlaced->isChecked() ? 1 : 0;
}
