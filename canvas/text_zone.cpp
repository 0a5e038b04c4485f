// The text tool: the command that arms a text zone, the zone editor that
// the release of the zone opens, the font command, and the closing of the
// editor, which draws its lines onto the drawing through the overlay.
#include "canvas/text_zone.h"

#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"

#include <QCheckBox>
#include <QTextCharFormat>
#include <QTextEdit>

#include <algorithm>

namespace canvas {

int textLineGap(int size)
{
    if (size > 40)
        return 25;
    if (size > 30)
        return 18;
    if (size > 20)
        return 12;
    if (size > 10)
        return 8;
    return 5;
}

QStringList textZoneLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void drawTextLines(TCanvas& canvas, TPoint& anchor, const QStringList& lines, int size)
{
    const int gap = textLineGap(size);
    const int firstRow = anchor.Y;
    for (const QString& line : lines) {
        if (anchor.Y == firstRow) {
            canvas.TextOut(anchor.X, anchor.Y, line);
            anchor.Y += gap;
        } else {
            canvas.TextOut(anchor.X, anchor.Y + size, line);
            anchor.Y += size + gap;
        }
    }
}

} // namespace canvas

namespace {

TFont canvasFontOf(const platform::FontChoice& f)
{
    TFont font;
    font.Name = f.name;
    font.Size = f.size;
    font.Color = f.color;
    font.Style = (f.bold ? unsigned(fsBold) : 0u) | (f.italic ? unsigned(fsItalic) : 0u) |
                 (f.underline ? unsigned(fsUnderline) : 0u) | (f.strikeOut ? unsigned(fsStrikeOut) : 0u);
    return font;
}

platform::FontChoice fontChoiceOf(const TFont& font)
{
    platform::FontChoice f;
    f.name = font.Name;
    f.size = font.Size;
    f.color = font.Color;
    f.bold = (font.Style & fsBold) != 0;
    f.italic = (font.Style & fsItalic) != 0;
    f.underline = (font.Style & fsUnderline) != 0;
    f.strikeOut = (font.Style & fsStrikeOut) != 0;
    return f;
}

} // namespace

// ---------------------------------------------------------------------------
// The text zone's font and the font of the editor

void TForm1::SetTextFont(const TFont& font) { Canvas.TextFont = font; }

platform::FontChoice TForm1::TextSelAttributes() const
{
    const QTextCharFormat format = edit->currentCharFormat();
    platform::FontChoice f;
    f.setFromQFont(format.font());
    f.color = format.foreground().style() == Qt::NoBrush ? TColor(clBlack) : fromQColor(format.foreground().color());
    return f;
}

void TForm1::SetTextSelAttributes(const platform::FontChoice& f)
{
    QTextCharFormat format;
    format.setFont(f.toQFont());
    format.setForeground(toQColor(f.color));
    edit->setCurrentCharFormat(format);
}

// ---------------------------------------------------------------------------
// The text-zone command

void TForm1::Dfinitiondunezonedetexte1Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    if (!Canvas.CanvasEnlarged && Canvas.ZoomFactor > 1)
        ResetZoom();
    // Automatic memos and text zones do not go together.
    if (CheckBox7->isChecked()) {
        if (translations::ShowKeyedBox("canvas.text_zone_auto_memo") == IDOK)
            CheckBox7->setChecked(false);
    }
    CommitAndRedrawText();
    CommitPendingPlacement();
    SetDrawingCursor(27);
    Canvas.CurrentCursorId = 27;
    HideFormFrame();
    selectTool(tool::TextZone);
    copyPicture(UndoImage, Image1);
    edit->clear();
    Image1->Canvas().Font = Canvas.TextFont;
    SetTextSelAttributes(fontChoiceOf(Canvas.TextFont));
}

// The release of a text zone: the frame goes and the editor opens over the
// framed rectangle.
void TForm1::OpenTextEditor(int X, int Y)
{
    copyPicture(Image1, UndoImage);
    // The 1:1 copy took the page with the frame a moment ago; it follows
    // the page without it.
    copyPicture(FullSizeImage, Image1);
    Image1->Refresh();
    const TPoint a = Canvas.ShapeAnchor;
    // Where the drawing's origin lies in the editor's parent.
    QWidget* parent = edit->parentWidget();
    const QPoint origin = parent ? parent->mapFrom(window(), Image1->mapTo(window(), QPoint(0, 0))) : QPoint();
    edit->setGeometry(origin.x() + a.X, origin.y() + a.Y, std::max(0, X - a.X), std::max(0, Y - a.Y + 20));
    edit->show();
    edit->raise();
    edit->setFocus();
    Image1->Canvas().Font = Canvas.TextFont;
    Canvas.TextZoneOpen = true;
}

// ---------------------------------------------------------------------------
// The font command

void TForm1::Slectiondunepolicedecaractre1Click()
{
    CommitPendingPlacement(true);
    HideFormFrame();
    SetTextFont(canvasFontOf(TextSelAttributes()));
    platform::FontDialog dialog;
    dialog.font = fontChoiceOf(Canvas.TextFont);
    if (dialog.execute()) {
        SetTextFont(canvasFontOf(dialog.font));
        SetTextSelAttributes(dialog.font);
    }
    ResetCanvasImage();
    OverlayImage->Canvas().Font = Canvas.TextFont;
    if (Canvas.TextZoneOpen)
        edit->setFocus();
}

// ---------------------------------------------------------------------------
// Closing the editor and drawing its text

bool TForm1::CloseTextEditor()
{
    if (edit->isHidden())
        return false;
    edit->hide();
    selectTool(tool::None);
    Canvas.TextZoneOpen = false;
    RenderTextOverlay();
    return true;
}

void TForm1::CommitAndRedrawText()
{
    HideFormFrame();
    CloseTextEditor();
}

void TForm1::RenderTextOverlay()
{
    if (!OverlayImage)
        return;
    const TRect page = Rect(0, 0, Canvas.DrawingWidth, Canvas.DrawingHeight);
    // A white overlay, white showing the drawing through.
    TCanvas& overlay = OverlayImage->Canvas();
    overlay.Brush.SetStyle(bsSolid);
    overlay.Brush.SetColor(clWhite);
    overlay.FillRect(page);
    OverlayImage->Picture().Transparent = true;

    const int size = std::max(0, Canvas.TextFont.Size);
    const QStringList lines = canvas::textZoneLines(edit->toPlainText());
    canvas::drawTextLines(overlay, Canvas.ShapeAnchor, lines, size);
    if (lines.isEmpty())
        return;

    // The 1:1 copy gets the page from before the text; the text reaches it
    // with the next copy of the page.
    if (FullSizeImage) {
        Canvas.WorkCopyDestRect = Rect(Canvas.ViewOffsetX, Canvas.ViewOffsetY, Canvas.ViewOffsetX + Canvas.DrawingWidth,
                                       Canvas.ViewOffsetY + Canvas.DrawingHeight);
        if (Canvas.ViewOffsetX == 0 && Canvas.ViewOffsetY == 0)
            copyIntoFullSize(FullSizeImage, Image1, page);
        else
            FullSizeImage->Canvas().CopyRect(Canvas.WorkCopyDestRect, Image1->Picture(), page);
    }
    Image1->Canvas().Draw(0, 0, OverlayImage->Picture());
    Image1->Refresh();
}
