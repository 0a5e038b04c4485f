#pragma once
// The multi-frame view of Flipreel and the picture operations it offers:
// thumbnails of the frames with a selection, per-frame GIF parameters and
// preview durations, playback, the multi-frame loader and saver, and the
// resampling and canvas operations on the selected frame.

#include "animbuilder/gif/giffilter.h"
#include "translations/language.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>
#include <vector>

// Reads one picture file (JPEG, BMP, PNG, ... or the first image of a GIF,
// told by its content) into a 24-bit picture. False, with what went wrong in
// `failure`, when it cannot.
bool ReadPictureFile(const QString& fileName, GifPicture& picture, GifResult* failure = nullptr);

// Resamples the picture to w x h with the Lanczos-3 filter (24 bits, mask dropped).
GifPicture ResampleLanczos3(const GifPicture& picture, int w, int h);
// The largest size of the picture's proportions that fits inside boxW x boxH (at least 1 x 1).
QSize FitInside(int w, int h, int boxW, int boxH);
// A w x h picture filled with `background`, the picture centred on it (cut when larger).
GifPicture ExtendCanvasCentred(const GifPicture& picture, int w, int h, GifColor background);

class TImageEnMView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TImageEnMView(QWidget* parent = nullptr);
    ~TImageEnMView() override;

    // ---- Frames -----------------------------------------------------------
    int ImageCount() const { return int(frames_.size()); }
    int ImageWidth(int i) const;
    int ImageHeight(int i) const;
    // Selected frame, -1 for none. Selecting is refused while playing; a
    // newly selected frame is scrolled into view.
    int SelectedImage() const { return selected_; }
    void SetSelectedImage(int i);
    // Scrolls the thumbnails so that frame i is in view.
    void EnsureVisible(int i);
    void Deselect() { SetSelectedImage(-1); }

    // Appends a frame (which becomes the selected one); stops playing. A
    // frame picture given to several views or frames is shared, not copied.
    int AppendImage(GifFramePicture picture);
    // Appends a white 24-bit frame of w x h.
    int AppendBlank(int w, int h);
    // Deletes frame i; the selection follows the rules of the frame lists.
    void DeleteImage(int i);
    // Moves frame i to index j.
    void MoveImage(int i, int j);
    // Replaces the picture of frame i by the file's; false (frame unchanged)
    // when i is out of range or the file cannot be read.
    bool SetImageFromFile(int i, const QString& fileName, GifResult* failure = nullptr);
    void SetImage(int i, GifFramePicture picture);
    // A copy of frame i's whole picture.
    GifPicture Image(int i) const { return *frames_.at(size_t(i)).picture.whole(); }
    void Clear();

    // Multi-frame loader: every image of a GIF (composed, with its delay) or
    // the one picture of another file, inserted at the selected index or
    // appended; the selection is kept. False with `failure` set on failure
    // (the frames read before it stay).
    bool LoadFromFile(const QString& fileName, GifResult* failure = nullptr);
    // Saves every frame; the format follows the extension (".gif" only).
    // False, with what went wrong, on a write failure or an extension it
    // cannot write (nothing written then).
    bool SaveToFile(const QString& fileName, GifResult* failure = nullptr);

    GifFrameParams& Params(int i) { return frames_.at(size_t(i)).params; }
    const GifFrameParams& Params(int i) const { return frames_.at(size_t(i)).params; }
    int DisplayDelay(int i) const { return frames_.at(size_t(i)).DisplayDelay; }
    void SetDisplayDelay(int i, int ms) { frames_.at(size_t(i)).DisplayDelay = ms; }
    std::vector<GifFrame>& Frames() { return frames_; }

    // ---- Processing on the selected frame ---------------------------------
    // Resamples to the largest size within w x h keeping the proportions.
    void ResampleFit(int w, int h);
    // Extends (or cuts) to w x h, picture centred, margin in the background colour.
    void CanvasResizeCentred(int w, int h);
    // Pastes the clipboard's picture into the selected frame; false when there is none.
    bool PasteFromClipboard();
    QColor Background = Qt::white;

    // ---- Playback ---------------------------------------------------------
    bool Playing() const { return playing_; }
    // Starting clears the selection; stopping restores it.
    void SetPlaying(bool on);
    // The frame shown while playing.
    int PlayingFrame() const { return playFrame_; }
    // Shows the next frame at once (the timer does it after DisplayDelay ms).
    void AdvancePlayback();
    // Interval of the playback timer now running, -1 when stopped.
    int PlaybackInterval() const { return playTimer_.isActive() ? playTimer_.interval() : -1; }

    // ---- Display ----------------------------------------------------------
    bool ShowText() const { return showText_; }
    void SetShowText(bool on);
    // Caption of frame i; empty text shows nothing.
    std::function<QString(int)> OnGetText;
    QString CaptionOf(int i) const { return OnGetText ? OnGetText(i) : QString(); }

    int ThumbWidth() const { return thumbWidth_; }
    int ThumbHeight() const { return thumbHeight_; }
    void SetThumbSize(int w, int h);
    int ThumbnailsBorderWidth() const { return borderWidth_; }
    void SetThumbnailsBorderWidth(int w);
    int HorizBorder() const { return 6; }
    int VertBorder() const { return 6; }
    void SetScrollBars(bool on);
    bool ScrollBars() const { return scrollBars_; }
    // Size of the area inside the frame.
    void SetClientSize(int w, int h);
    QSize ClientSize() const;
    // Holds and releases repaints (counted).
    void LockPaint();
    void UnlockPaint();

signals:
    void OnDblClick();
    // The selected frame changed (another frame, or none).
    void OnSelectionChange();
    void OnResize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    int columns() const;
    QRect cellRect(int i) const;
    const QImage& thumbnail(int i);
    void changed();
    void scheduleNextFrame();
    void notifySelection();

    std::vector<GifFrame> frames_;
    std::vector<QImage> thumbs_;
    int selected_ = -1;
    int notifiedSelection_ = -1;
    int savedSelection_ = -1;
    bool playing_ = false;
    int playFrame_ = 0;
    QTimer playTimer_;
    bool showText_ = false;
    int thumbWidth_ = 140;
    int thumbHeight_ = 140;
    int borderWidth_ = 1;
    bool scrollBars_ = true;
    int lockCount_ = 0;
};

// The frame parameters dialog: disposal, position and interlacing of one
// frame (its delay follows the delay control of the window). Shown through platform::showModal; Accept writes the fields back.
class QSpinBox;
class QComboBox;
class QCheckBox;
class TFrameParamsDialog : public QDialog {
    Q_OBJECT
public:
    // The texts in Flipreel's `language` (translations/flipreel_texts.h).
    TFrameParamsDialog(GifFrameParams& params, translations::Language language, QWidget* parent = nullptr);
    void accept() override;
    // Writes the fields back into the parameters.
    void Apply();

    QComboBox* disposal = nullptr;
    QSpinBox* xPos = nullptr;
    QSpinBox* yPos = nullptr;
    QCheckBox* interlaced = nullptr;

private:
    GifFrameParams& params_;
};
