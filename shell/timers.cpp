// Window timers of the main window: each tick looks at the program's state
// and sets the enabled states, the status bar and the marks that the drawing
// code does not keep (grid, symmetry target, ruler bars, marquee frame, the
// rubber band and frames on the window itself).
#include "shell/TForm1.h"

#include "canvas/aid_points.h"
#include "canvas/canvas_state.h"
#include "platform/clipboard.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"
#include "shell/shell_state.h"
#include "shell/designed_layout.h"
#include "translations/interface_texts.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

void enable(std::initializer_list<QWidget*> controls, bool on)
{
    for (QWidget* w : controls)
        w->setEnabled(on);
}

void enable(std::initializer_list<QAction*> entries, bool on)
{
    for (QAction* a : entries)
        a->setEnabled(on);
}

// A list whose current entry is selected and whose text is longer than four
// characters.
bool hasLongSelection(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return list->count() > 0 && list->currentRow() >= 0 && item && item->text().size() > 4;
}

// The name in the fixed user-name buffer, cut without splitting a character.
void storeUserName(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    if (bytes.size() >= UserNameCapacity) {
        qsizetype cut = UserNameCapacity - 1;
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    std::memset(Shell.UserNameBuffer, 0, sizeof Shell.UserNameBuffer);
    std::memcpy(Shell.UserNameBuffer, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    Shell.UserNameSize = static_cast<uint32_t>(bytes.size() + 1);
}

// The system's time format with the seconds, without the time zone.
QString systemTime()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}

// The marks a tick draws on the window, as the state gives them.
struct WindowMarks {
    bool picks = false;
    bool band = false;
    TRect bandRect{};
    bool frame = false;
    TRect frameRect{};
    bool cross = false;
    bool any() const { return picks || band || frame; }
    friend bool operator==(const WindowMarks&, const WindowMarks&) = default;
};

// The layer that shows what the window's own canvas holds, over every
// control and transparent to the mouse.
class WindowMarksLayer : public QWidget {
public:
    explicit WindowMarksLayer(QWidget* window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("FormCanvasLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

    // Over every visible control of the window: raised only when one lies
    // above it, since raising a layer as large as the window paints the
    // whole window again.
    void keepOnTop()
    {
        const QObjectList& siblings = parentWidget()->children();
        for (auto it = siblings.rbegin(); it != siblings.rend() && *it != this; ++it) {
            const auto* sibling = qobject_cast<const QWidget*>(*it);
            if (sibling && !sibling->isWindow() && sibling->isVisible()) {
                raise();
                return;
            }
        }
    }
    QImage image;
    // Where the image's origin lies on the window: the marks are placed for
    // a drawing whose top-left corner is at DesignedDrawingOrigin.
    QPoint origin;

    // Marks drawn over those already shown, `drawn` in the image's
    // coordinates: only what they cover is painted again.
    void added(const QRegion& drawn)
    {
        const QRegion onWindow = drawn.translated(origin);
        shown_ |= onWindow;
        shownOnImage_ |= drawn;
        marks_.reset();
        update(onWindow);
    }
    // The image now holds only `drawn` (nothing when empty), the window
    // marks `marks` when it holds those alone: what was shown before and
    // what is shown now is painted again, not the whole window under the
    // layer.
    void replaced(const QRegion& drawn, std::optional<WindowMarks> marks = std::nullopt)
    {
        const QRegion onWindow = drawn.translated(origin);
        update(shown_ | onWindow);
        shown_ = onWindow;
        shownOnImage_ = drawn;
        marks_ = marks;
    }
    // Whether the image holds `marks` and nothing else, so that a tick
    // drawing them again would change nothing (picks are drawn from a
    // picture that may have changed: never).
    bool holds(const WindowMarks& marks) const { return !marks.picks && marks_ && *marks_ == marks; }
    // Where the marks shown lie on the image.
    const QRegion& shownOnImage() const { return shownOnImage_; }
    // A new, empty image of the window's size: what it showed is painted
    // again.
    void renew(QSize size)
    {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        update(shown_);
        shown_ = QRegion();
        shownOnImage_ = QRegion();
        marks_ = WindowMarks{};
    }

protected:
    // The layer covers the window whatever its size.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent* event) override
    {
        // Beside the marks shown the image is transparent: the controls
        // under the layer show there as they are painted.
        const QRegion marks = event->region() & shown_;
        if (image.isNull() || marks.isEmpty())
            return;
        QPainter painter(this);
        painter.setClipRegion(marks);
        painter.drawImage(origin, image);
    }

private:
    // Where the marks shown lie, on the window and on the image (the window
    // may have moved the drawing since they were drawn).
    QRegion shown_;
    QRegion shownOnImage_;
    std::optional<WindowMarks> marks_ = WindowMarks{};
};

QRect toQRect(const TRect& r)
{
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// A one-pixel frame inside `r` (right and bottom edges left out), filled
// with `brush`; the region it covers.
QRegion frameRect(QPainter& painter, const TRect& r, const QBrush& brush)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return {};
    const QRect q = toQRect(r);
    QRegion edges;
    for (const QRect& edge : {QRect(q.left(), q.top(), q.width(), 1), QRect(q.left(), q.bottom(), q.width(), 1),
                              QRect(q.left(), q.top(), 1, q.height()), QRect(q.right(), q.top(), 1, q.height())}) {
        painter.fillRect(edge, brush);
        edges |= edge;
    }
    return edges;
}

} // namespace

void TForm1::SetUpWindowMarks()
{
    // Shown with the window, so that the first marks drawn do not paint
    // the whole window again; it paints nothing while it holds none.
    if (!FormCanvasLayer)
        FormCanvasLayer = new WindowMarksLayer(this);
}

QImage& TForm1::FormCanvas()
{
    SetUpWindowMarks();
    auto* layer = static_cast<WindowMarksLayer*>(FormCanvasLayer);
    if (layer->image.size() != size())
        layer->renew(size());
    // The marks follow the drawing wherever the window's layout puts it.
    layer->origin = designedLayoutShift(this, Image1);
    layer->keepOnTop();
    return layer->image;
}

void TForm1::FormCanvasAdded(const QRegion& drawn)
{
    if (FormCanvasLayer)
        static_cast<WindowMarksLayer*>(FormCanvasLayer)->added(drawn);
}

void TForm1::FormCanvasReplaced(const QRegion& drawn)
{
    if (FormCanvasLayer)
        static_cast<WindowMarksLayer*>(FormCanvasLayer)->replaced(drawn);
}

// ---------------------------------------------------------------------------
// c: status bar and housekeeping (100 ms)

void TForm1::UpdateStatusGreetingAndTime()
{
    // The name does not change while the program runs: the password
    // database is not read again at every tick.
    if (!UserNameRead) {
        UserNameRead = true;
        if (const QString name = platform::loginName(); !name.isEmpty()) {
            storeUserName(name);
            UserName = QString::fromUtf8(Shell.UserNameBuffer);
        }
    }
    StatusPanel(0)->setText(translations::Message("status.greeting") + UserName);
    StatusPanel(1)->setText(translations::HourCaption(Shell.LanguageId) + systemTime());
}

void TForm1::DrawWindowMarks()
{
    const bool band = Canvas.ToolSubMode == sub_mode::FormRubberBand && Canvas.GatherFrameShown;
    WindowMarks now;
    now.picks = Canvas.ToolCode == tool::MultiZonePick && SelectionImage;
    if (band) {
        const TPoint& a = Canvas.ShapeAnchor;
        now.band = true;
        now.bandRect = {std::min(a.X, ReleasePoint.X) + 264, std::min(a.Y, ReleasePoint.Y),
                        std::max(a.X, ReleasePoint.X) + 264, std::max(a.Y, ReleasePoint.Y)};
    }
    if (Canvas.FormFrameShown) {
        const PlacedItemFrame& item = Canvas.PlacedItemRect;
        now.frame = true;
        now.frameRect = {item.Left, item.Top, item.Right, item.Bottom};
        now.cross = Canvas.FrameCrossShown;
    }
    // Nothing to draw when the layer shows these marks already, or shows
    // none and none are to be shown.
    SetUpWindowMarks();
    auto* layer = static_cast<WindowMarksLayer*>(FormCanvasLayer);
    if (layer->holds(now) && (!now.any() || layer->image.size() == size()))
        return;
    QImage& canvas = FormCanvas();
    QRegion drawn;
    QPainter painter(&canvas);
    // The marks of the tick before erased where they lay.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect& r : layer->shownOnImage())
        painter.fillRect(r, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Each pick's marker lies on its point of the drawing, over the one
    // the mannequin layer shows.
    if (now.picks) {
        const QImage& marker = SelectionImage->Picture().image();
        for (int k = 0; k < std::clamp(ZonePickCount, 0, ZonePickCapacity); ++k) {
            const QPoint at = QPoint(ZonePickX[k], ZonePickY[k]) + DesignedDrawingOrigin;
            painter.drawImage(at, marker);
            drawn |= QRect(at, marker.size());
        }
    }
    if (band) {
        drawn |= frameRect(painter, now.bandRect, QBrush(Qt::red));
        Canvas.FormRubberBandShown = true;
    }
    if (now.frame) {
        const TRect& r = now.frameRect;
        drawn |= frameRect(painter, r, QBrush(Qt::black, Qt::DiagCrossPattern));
        if (now.cross) {
            painter.setPen(Qt::red);
            const int midX = (r.Left + r.Right) / 2;
            const int midY = (r.Top + r.Bottom) / 2;
            painter.drawLine(midX, r.Top, midX, r.Bottom - 1);
            painter.drawLine(r.Left, midY, r.Right - 1, midY);
            drawn |= QRect(midX, r.Top, 1, std::max(0, r.Bottom - r.Top));
            drawn |= QRect(r.Left, midY, std::max(0, r.Right - r.Left), 1);
        }
    }
    painter.end();
    layer->replaced(drawn, now);
}

void TForm1::HideFormFrame()
{
    if (!Canvas.FormFrameShown)
        return;
    Canvas.FormFrameShown = false;
    DrawWindowMarks();
}

void TForm1::cTimer()
{
    // Memo list entries and counters.
    const int memoCount = CheckListBox6->count();
    enable({Reno, sppri}, CheckListBox6->currentRow() >= 1);
    if (memoCount > 0) {
        Label275->setText(QString::number(memoCount - 1));
        Label109->setText(QString::number(memoCount - 1));
        Label159->setText(Label109->text());
    } else {
        Label109->setText(QString::number(memoCount));
        Label159->setText(Label109->text());
        Label166->setText(Label109->text());
    }
    // The pointer, in the window's coordinates.
    const QPoint p = mapFromGlobal(QCursor::pos());
    Shell.CursorScreenPos = {p.x(), p.y()};
    // Scenario controls.
    const bool twoMemos = memoCount >= 2;
    enable({sUpDown8, sSpeedButton128_ajouer, sSpeedButton129_inserer, sSpeedButton129_effacer}, twoMemos);
    if (!twoMemos)
        sUpDown9->setEnabled(false);
    // The side panes slide in and out after the pointer.
    PaneAutoSlide();
    // The mannequin layer and the tracing layer hold the view at 1:1.
    if (SpeedButton120->isEnabled() || TracingLayerShown == 1)
        Canvas.ZoomFactor = 1;
    // Memo browsing; the greeting and the time.
    enable({sUpDown1, sUpDown2}, twoMemos);
    UpdateStatusGreetingAndTime();
    // Collection.
    if (const QListWidgetItem* item = ListBox3->currentItem(); item && ListBox3->currentRow() >= 0) {
        StatusPanel(3)->setText(translations::Message("status.collection") + item->text());
    }
    // Save button.
    SpeedButton103->setEnabled(Projects.ProjectModified);
    // Mannequin buttons.
    if ((Canvas.MannequinNumber != 0 || MannequinRecalled == 1 || RadioButton4->isChecked()) && Projects.ProjectModified)
        enable({SpeedButton12, SpeedButton21}, false);
    else if (!Projects.ProjectModified && !hasProjectFile())
        SpeedButton21->setEnabled(true);
    if (LastMannequinNumber == 0)
        SpeedButton12->setEnabled(false);
    if (Projects.ProjectModified)
        SpeedButton21->setEnabled(false);
    // Zone commands.
    const bool noMannequin = Canvas.MannequinNumber <= 0;
    enable({Dupliquerlazonerectangulaire1, Dupliquerlecontenudelazonerectangulaire1, Dupliquerlazonerectangulaire2,
            Dplacerlasontenudelazonerectangulaire1, MenuItem18, MenuItem20, MenuItem21, MenuItem23,
            Zonerectangulaire1},
           noMannequin);
    enable({SpeedButton156, SpeedButton159, SpeedButton155}, noMannequin);
    MenuItem17->setEnabled(true);
    if (Canvas.MannequinNumber == 0 && Canvas.ZoomFactor == 1)
        enable({SpeedButton155, SpeedButton156, SpeedButton159}, true);
    // Backup-file entries.
    enable({Nettoyagedesfichiersbak1, Nettoyagedefichierbak1, RappeldufichierBak2, RappeldufichierBak1},
           Projects.ProjectFile.size() > 5);
    DrawWindowMarks();
    // Undo and restore buttons; the text-zone button; the mannequin removal
    // entry only for a new mannequin.
    if (SpeedButton18->isEnabled())
        enable({SpeedButton114, SpeedButton49}, false);
    else if (Canvas.ZoomFactor == 1)
        enable({SpeedButton114, SpeedButton49}, true);
    SpeedButton27->setEnabled(true);
    if (!RadioButton4->isChecked())
        RecalRemoveMannequin1->setEnabled(false);
    // Once more after the marks: the text-zone button on, the mannequin
    // bank off for a modified project.
    SpeedButton27->setEnabled(true);
    if (Projects.ProjectModified)
        SpeedButton21->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Timer1 (800 ms), Timer4 (1 s)

void TForm1::Timer1Timer()
{
    enable({SpeedButton10, SpeedButton9}, ListBox3->currentRow() >= 0);
    if (MannequinExtracted == 1)
        SpeedButton20->setEnabled(Projects.ProjectModified);
    AccessoryCategory = ListBox5->currentRow();
}

void TForm1::Timer4Timer()
{
    SpeedButton88->setEnabled(!(Canvas.ProjectMannequinNumber > 0 || ShownMannequinNumber > 0));
    enable({Rceptiondupressepapier1, MenuItem35}, platform::clipboardHasBitmap());
}

// ---------------------------------------------------------------------------
// i: lesson, zone and list buttons, marquee frame (100 ms)

void TForm1::iTimer()
{
    SpeedButton87->setEnabled(CheckListBox6->count() >= 1);
    enable({sSpeedButton17, sSpeedButton260}, sCheckBox2->isChecked() && ComboBox_lesson->currentIndex() >= 0);
    SpeedButton57000->setEnabled(Canvas.MarqueeAction == marquee_action::KeepShown && Canvas.MarqueeRect.Right > 0);
    SpeedButton740->setEnabled(hasLongSelection(ListBox7));
    SpeedButton745->setEnabled(hasLongSelection(ListBox9));
    SpeedButton71->setEnabled(Canvas.MarqueeShown);
    if (Canvas.MarqueeShown) {
        TCanvas& canvas = Image1->Canvas();
        canvas.Brush.SetColor(clBlack);
        canvas.Brush.SetStyle(bsSolid);
        canvas.Pen.Width = 1;
        canvas.Pen.Style = psDot;
        canvas.FrameRect(Canvas.MarqueeRect);
        Image1->Refresh();
    }
}

// ---------------------------------------------------------------------------
// Timer2: picks on the mannequin layer, models and memo buttons (100 ms)

void TForm1::Timer2Timer()
{
    // The multi-zone picks drawn on the mannequin layer.
    if (Canvas.ToolCode == tool::MultiZonePick && SelectionImage) {
        for (int k = 0; k < std::clamp(ZonePickCount, 0, ZonePickCapacity); ++k)
            Image_mannnequin->Canvas().Draw(ZonePickX[k], ZonePickY[k], SelectionImage->Picture());
        Image_mannnequin->Refresh();
    }
    // The models bank's buttons and the button of a changed memo.
    enable({sSpeedButton14, UpDown5, Image90}, ListBox9->currentRow() >= 0);
    SpeedButton107->setEnabled(MemoModified == 1);
    // Memo order: a free (unchecked) selected entry cannot move.
    const int index = CheckListBox6->currentRow();
    const int count = CheckListBox6->count();
    const QListWidgetItem* current = CheckListBox6->currentItem();
    if (index >= 0 && current && current->checkState() != Qt::Checked) {
        enable({sSpeedButton76, sSpeedButton77}, false);
    } else {
        if (index > 0)
            enable({sSpeedButton76, sSpeedButton77}, true);
        if (index == 1) {
            sSpeedButton76->setEnabled(false);
            sSpeedButton77->setEnabled(true);
        }
        if (index == 0)
            enable({sSpeedButton76, sSpeedButton77}, false);
        if (index == count - 1) {
            sSpeedButton76->setEnabled(true);
            sSpeedButton77->setEnabled(false);
        }
    }
    // Memo up-down and accessory preview.
    UpDown4->setEnabled(count >= 2);
    Image4->setEnabled(ListBox2->count() > 0);
    // Mannequin number.
    if (ShownMannequinNumber < 100 || ShownMannequinNumber > 400)
        Canvas.ProjectMannequinNumber = 0;
    if (Canvas.ProjectMannequinNumber >= 100 && Canvas.ProjectMannequinNumber <= 399)
        SpeedButton151->setEnabled(false);
    else if (!SpeedButton120->isEnabled())
        SpeedButton151->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Timer3: volume and scenario controls, ruler bars, grid, target (100 ms)

void TForm1::Timer3Timer()
{
    // The volume pane's trace choice and the memo delete buttons.
    sUpDown3->setEnabled(ComboBox10->count() > 1);
    enable({SpeedButton97, SpeedButton216_sup}, CheckListBox6->currentRow() != 0);
    // Volume pane.
    const bool volumePane = !sPanel82->isHidden();
    if (volumePane) {
        enable({sUpDown7, sSpeedButton128_1}, Effects.ZoneGroupCount > 0);
        enable({sSpeedButton129_2, sUpDown5}, sUpDown5->isEnabled() || sUpDown5->Max() > 0);
        const int group = sUpDown7->Position();
        SpeedButton177_2->setEnabled(group >= 0 && group < ZoneGroupRows && Effects.GroupTraceCounts[group] > 0);
    }
    // Scenario.
    enable({sUpDown9, sSpeedButton129_supp}, sUpDown9->Max() > 0);
    if (sUpDown5->Max() > 0) {
        toutes_zone->setEnabled(true);
    } else {
        toutes_zone->setEnabled(false);
        toutes_zone->setChecked(false);
        toutes_zone->update();
    }
    // Ruler bars on the mannequin layer.
    if (!sPanel550->isHidden()) {
        const int scale = sTrackBar1->Position();
        TCanvas& canvas = Image_mannnequin->Canvas();
        canvas.Pen.Color = clRed;
        canvas.Pen.Style = psSolid;
        canvas.Pen.Mode = pmCopy;
        for (int k = 0; k + 1 < std::min(Canvas.RulerBarIndex, RulerBarCapacity); k += 2) {
            canvas.MoveTo(Canvas.RulerBarX[k] * scale, Canvas.RulerBarY[k] * scale);
            canvas.LineTo(Canvas.RulerBarX[k + 1] * scale, Canvas.RulerBarY[k + 1] * scale);
        }
        Image_mannnequin->Refresh();
    }
    // The band scanned by the relief passes.
    if (!sPanel81->isHidden() || (volumePane && sSpeedButton117->Down())) {
        Canvas.ScanRange.Top = std::min(Canvas.RulerBarY[1], Canvas.RulerBarY[3]);
        Canvas.ScanRange.Bottom = std::max(Canvas.RulerBarY[1], Canvas.RulerBarY[3]);
    }
    if (volumePane) {
        Canvas.ScanRange.Top = std::min(Canvas.RulerBarY[1], Canvas.RulerBarY[3]);
        Canvas.ScanRange.Bottom = std::max(Canvas.RulerBarY[1], Canvas.RulerBarY[3]);
        Canvas.ScanRange.Left = std::min(Canvas.RulerBarX[5], Canvas.RulerBarX[7]);
        Canvas.ScanRange.Right = std::max(Canvas.RulerBarX[5], Canvas.RulerBarX[7]);
    }
    // The page's own scroll bars stay hidden.
    ScrollBar1->hide();
    ScrollBar2->hide();
    // Browser filters by the active tab.
    if (Canvas.ProjectMannequinNumber == 0) {
        enable({CheckBox11, CheckBox12, CheckBox13}, false);
    } else {
        const QWidget* tab = PageControl15->currentWidget();
        if (tab == TabSheet19)
            CheckBox11->setEnabled(true);
        if (tab == TabSheet20)
            CheckBox12->setEnabled(true);
        if (tab == TabSheet18)
            CheckBox13->setEnabled(true);
    }
    // A locked mannequin recall keeps its button off.
    if (MannequinRecallLocked == 1)
        SpeedButton20->setEnabled(false);
    // Grid dots and symmetry target on white pixels only.
    if (!Canvas.GridShown && !Canvas.SymmetryTargetShown)
        return;
    if (Canvas.GridShown)
        aids::paintGridDots(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    if (Canvas.SymmetryTargetShown)
        aids::paintSymmetryTarget(Image1->Canvas(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->Refresh();
}

// ---------------------------------------------------------------------------
// Timer8: one-shot page refresh, 200 ticks after its start (10 ms)

void TForm1::Timer8Timer()
{
    ++Timer8Ticks;
    if (Timer8Ticks <= 200)
        return;
    copyPicture(Image1, OverlayImage);
    EndFullPagePreview();
    Image1->Refresh();
    Image_mannnequin->resize(Image1->width(), Image1->height());
    Image_mannnequin->Picture().SetSize(Image1->width(), Image1->height());
    Timer8->stop();
}

void TForm1::StartWindowTimers()
{
    for (QTimer* timer : {c, i, Timer1, Timer2, Timer3, Timer4, Timer5, Timer11})
        timer->start();
}
