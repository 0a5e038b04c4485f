/*
 * Fits a received picture onto a drawing page and lets the user clean its paper, move it, undo,
 * correct its proportions and change the resolution before handing it back. The picture comes from
 * Shell.FloatingImage, and the page size lives in the global Canvas. Each step redraws Image100,
 * and page changes redraw the floating image too. reception::memory() keeps the reference colour,
 * the resolution factors and the move and undo states across windows. Saving writes the worked
 * picture back into the floating image as transparent and ends with mrOk; cancelling restores the
 * opening page and ends with mrCancel.
 */
#include "windows/picture_reception.h"

#include "ui_picture_reception.h"

#include "platform/bitmap.h"
#include "platform/cursors.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/tcolor.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"
#include "windows/window_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace reception {

ReceptionMemory& memory()
{
    // A single instance, created on the first call and shared by every TForm10, so the colour and
    // factors outlive each window.
    static ReceptionMemory kept;
    return kept;
}

QSize resolutionPage(int factorX, int factorY)
{
    // Width grows by 4 and height by 6 per factor unit: factor 10 gives 440 x 660, and factor 20
    // gives 480 x 720.
    return QSize(factorX * 4 + 400, factorY * 6 + 600);
}

QSize openingPage(QSize received, QSize current, int factorX, int factorY)
{
    // Only a picture both wider than 470 and taller than 650 switches to the resolution page.
    // Exactly 470 x 650 keeps its own size; anything else, e.g. 470 x 700, keeps the current page.
    if (received.width() > 470 && received.height() > 650)
        return resolutionPage(factorX, factorY);
    if (received == QSize(470, 650))
        return received;
    return current;
}

void cleanPaper(QImage& picture, QSize page, TColor reference, const std::function<void(int)>& rowDone)
{
    // RGB32 lets each scan line be read as QRgb values below.
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // Each channel of the reference, less CleaningTolerance, becomes a lower bound: the low byte
    // is compared with red, the next with green and the third with blue.
    const int r = int(reference & 0xFF) - CleaningTolerance;
    const int g = int((reference >> 8) & 0xFF) - CleaningTolerance;
    const int b = int((reference >> 16) & 0xFF) - CleaningTolerance;
    // Only the page area is cleaned, widened by 50 columns and never past the picture: a 470-wide
    // page on a 600-wide picture cleans columns 0 to 519.
    const int rows = std::min(page.height(), picture.height());
    const int columns = std::min(page.width() + 50, picture.width());
    for (int y = 0; y < rows; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < columns; ++x) {
            const QRgb p = line[x];
            // A pixel strictly above the bound on all three channels becomes opaque white; one
            // darker channel is enough to keep it.
            if (qRed(p) > r && qGreen(p) > g && qBlue(p) > b)
                line[x] = 0xFFFFFFFF;
        }
        // rowDone receives the row index after each row, from 0 to rows - 1; an empty function is
        // skipped.
        if (rowDone)
            rowDone(y);
    }
}

namespace {

int& depthForTests()
{
    static int bits = 0;
    return bits;
}

} // namespace

int screenDepth()
{
    // A depth set for tests overrides the screen's; setting 0 or less returns to the real depth.
    if (depthForTests() > 0)
        return depthForTests();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, 32 is assumed.
    return screen ? screen->depth() : 32;
}

void setScreenDepthForTests(int bits) { depthForTests() = bits; }

} // namespace reception

namespace {

QString yesNo(bool yes)
{
    return translations::Message(yes ? "windows.reception.yes" : "windows.reception.no");
}

QImage whitePicture(QSize size)
{
    // expandedTo turns a negative width or height into 0, giving an empty picture rather than a
    // negative size.
    QImage picture(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// `source` stretched into `target` of `picture`, cut to the picture.
void stretchInto(QImage& picture, const QImage& source, const QRect& target)
{
    // A null source draws nothing and leaves the page white; a null picture has nothing to paint
    // on.
    if (source.isNull() || picture.isNull())
        return;
    QPainter painter(&picture);
    // drawImage scales source to fill target, and whatever falls outside the picture is cut off.
    painter.drawImage(target, source);
}

} // namespace

TForm10::TForm10(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::TForm10>())
{
    ui_->setupUi(this);
    Image100 = ui_->Image100;
    Bevel1 = ui_->Bevel1;
    Panel1 = ui_->Panel1;
    Label1 = ui_->Label1;
    SpeedButton1 = ui_->SpeedButton1;
    SpeedButton2 = ui_->SpeedButton2;
    Shape2 = ui_->Shape2;
    ProgressBar1 = ui_->ProgressBar1;
    Label7 = ui_->Label7;
    SpeedButton95 = ui_->SpeedButton95;
    SpeedButton107 = ui_->SpeedButton107;
    SpeedButton92 = ui_->SpeedButton92;
    SpeedButton83 = ui_->SpeedButton83;
    CheckBox2 = ui_->CheckBox2;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    Label8 = ui_->Label8;
    Label9 = ui_->Label9;
    Label10 = ui_->Label10;
    Label13 = ui_->Label13;
    Label14 = ui_->Label14;
    CheckBox1 = ui_->CheckBox1;
    ComboBox1 = ui_->ComboBox1;
    Label11 = ui_->Label11;
    Label12 = ui_->Label12;
    Label15 = ui_->Label15;
    Image1111 = ui_->Image1111;
    SpeedButton8 = ui_->SpeedButton8;
    SpeedButton3 = ui_->SpeedButton3;
    setFixedSize(windows::clientSizeForOuter(668, 723));

    // Our glyphs and decoration.
    SpeedButton1->setGlyph(QIcon(QStringLiteral(":/glyphs/clean.png")));
    SpeedButton2->setGlyph(QIcon(QStringLiteral(":/glyphs/picker.png")));
    SpeedButton95->setGlyph(QIcon(QStringLiteral(":/glyphs/move.png")));
    SpeedButton107->setGlyph(QIcon(QStringLiteral(":/glyphs/undo.png")));
    SpeedButton92->setGlyph(QIcon(QStringLiteral(":/glyphs/rotate_left.png")));
    SpeedButton83->setGlyph(QIcon(QStringLiteral(":/glyphs/model.png")));
    SpeedButton3->setGlyph(QIcon(QStringLiteral(":/glyphs/save.png")));
    Image1111->setPicture(QIcon(QStringLiteral(":/glyphs/scanner.png")).pixmap(32, 32).toImage());
    Shape2->setShape(stCircle);
    // These two buttons and the mannequin box stay off for the window's life.
    SpeedButton92->setEnabled(false);
    SpeedButton83->setEnabled(false);
    CheckBox2->setEnabled(false);

    reception::ReceptionMemory& kept = reception::memory();
    setTexts(Shell.LanguageId);

    // The picture in hand and the page it opens with.
    const QSize received(Canvas.FramingSourceWidth, Canvas.FramingSourceHeight);
    Canvas.PastedDibInfo.Width = received.width();
    Canvas.PastedDibInfo.Height = received.height();
    Label5->setText(QString::number(received.width()));
    Label6->setText(QString::number(received.height()));
    // The opening page is kept so that cancelling can restore it.
    OpeningPage = QSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    const QSize page = reception::openingPage(received, OpeningPage, kept.ResolutionFactorX, kept.ResolutionFactorY);
    // CheckBox1 follows the same cases as openingPage: enabled for a large picture, disabled at
    // exactly 470 x 650, and otherwise left as the form set it.
    if (received.width() > 470 && received.height() > 650)
        CheckBox1->setEnabled(true);
    else if (received == QSize(470, 650))
        CheckBox1->setEnabled(false);
    Canvas.DrawingWidth = page.width();
    Canvas.DrawingHeight = page.height();
    // copy() detaches the picture, so later changes to the floating image do not touch what
    // ComboBox1Change redraws from; with no floating image it is null, and the page stays white.
    ReceivedPicture = Shell.FloatingImage ? Shell.FloatingImage->Picture().image().copy() : QImage();

    // Fitted with the scanners' offset: 6 pixels left, 3 down.
    QImage fitted = whitePicture(page);
    // On a 470 x 650 page the target runs from x -6 to 469 and y 3 to 649, so six columns fall off
    // the left and the top three rows stay white.
    stretchInto(fitted, ReceivedPicture, QRect(-6, 3, page.width() + 6, page.height() - 3));
    if (Shell.FloatingImage)
        Shell.FloatingImage->setPicture(fitted);
    Image100->setPicture(fitted);
    // Undo starts from the fitted picture.
    UndoPicture = fitted;
    // The paper colour starts as the pixel at (25, 25) of the fitted picture.
    kept.ReferenceColour = Image100->Canvas().Pixels(25, 25);
    showReferenceColour();
    Label13->setText(QString::number(reception::screenDepth()));
    // The picture is marked as not yet cleaned.
    Label9->setText(yesNo(false));

    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TForm10::SpeedButton1Click);
    connect(SpeedButton2, &TSpeedButton::OnClick, this, &TForm10::SpeedButton2Click);
    connect(SpeedButton95, &TSpeedButton::OnClick, this, &TForm10::SpeedButton95Click);
    connect(SpeedButton107, &TSpeedButton::OnClick, this, &TForm10::SpeedButton107Click);
    connect(SpeedButton8, &TSpeedButton::OnClick, this, &TForm10::SpeedButton8Click);
    connect(SpeedButton3, &TSpeedButton::OnClick, this, &TForm10::SpeedButton3Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm10::CheckBox1Click);
    connect(ComboBox1, &QComboBox::activated, this, &TForm10::ComboBox1Change);
    // Only the coordinates reach the handlers; button and modifiers are dropped.
    connect(Image100, &TImage::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image100MouseDown(x, y); });
    connect(Image100, &TImage::MouseMove, this,
            [this](Qt::KeyboardModifiers, int x, int y) { Image100MouseMove(x, y); });
    connect(Image100, &TImage::MouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { Image100MouseUp(x, y); });
}

TForm10::~TForm10() = default;

void TForm10::setTexts(translations::Language languageId)
{
    setWindowTitle(translations::Message("windows.reception.title", languageId));
    windows::setTexts({{SpeedButton92, nullptr, "windows.reception.SpeedButton92.hint"},
                       {SpeedButton95, nullptr, "windows.reception.SpeedButton95.hint"},
                       {SpeedButton83, nullptr, "windows.reception.SpeedButton83.hint"},
                       {SpeedButton107, nullptr, "windows.reception.SpeedButton107.hint"},
                       {SpeedButton1, nullptr, "windows.reception.SpeedButton1.hint"},
                       {SpeedButton2, nullptr, "windows.reception.SpeedButton2.hint"},
                       {CheckBox2, "windows.reception.CheckBox2.caption", "windows.reception.CheckBox2.hint"},
                       {CheckBox1, "windows.reception.CheckBox1.caption", "windows.reception.CheckBox1.hint"},
                       {Label8, "windows.reception.Label8.caption", nullptr},
                       {Label1, "windows.reception.Label1.caption", nullptr},
                       {Label3, "windows.reception.Label3.caption", nullptr},
                       {Label4, "windows.reception.Label4.caption", nullptr},
                       {Label10, "windows.reception.Label10.caption", nullptr},
                       {Label7, "windows.reception.Label7.caption", nullptr},
                       {Label2, "windows.reception.Label2.caption", nullptr},
                       {Label11, nullptr, "windows.reception.Label11.hint"},
                       {Label12, nullptr, "windows.reception.Label12.hint"},
                       {Label15, nullptr, "windows.reception.Label15.hint"},
                       {SpeedButton8, "windows.reception.SpeedButton8.caption", "windows.reception.SpeedButton8.hint"},
                       {SpeedButton3, nullptr, "windows.reception.SpeedButton3.hint"}},
                      languageId);
}

void TForm10::showReferenceColour()
{
    Shape2->setBrushColor(toQColor(reception::memory().ReferenceColour));
}

void TForm10::setPage(QSize page)
{
    // Only the global Canvas size changes here; callers redraw the picture themselves.
    Canvas.DrawingWidth = page.width();
    Canvas.DrawingHeight = page.height();
}

void TForm10::redrawInto(const QImage& source, const QRect& target)
{
    // The new picture takes the current page size, so setPage must run first when the page
    // changes.
    QImage picture = whitePicture(QSize(Canvas.DrawingWidth, Canvas.DrawingHeight));
    stretchInto(picture, source, target);
    Image100->setPicture(picture);
    if (Shell.FloatingImage)
        Shell.FloatingImage->setPicture(picture);
}

// ---------------------------------------------------------------------------
// The reference colour and the cleaning

void TForm10::SpeedButton2Click()
{
    // Pick mode lasts until the next mouse release, and the colour follows the pointer while it
    // moves.
    ToolMode = reception::PickReferenceColour;
    Image100->setCursor(Qt::CrossCursor);
}

void TForm10::SpeedButton1Click()
{
    // These buttons are disabled while cleaning runs and enabled again afterwards; CheckBox1 is
    // disabled here and not enabled again.
    QWidget* const paused[] = {SpeedButton2, SpeedButton95, SpeedButton107, SpeedButton8, SpeedButton3};
    for (QWidget* w : paused)
        w->setEnabled(false);
    CheckBox1->setEnabled(false);
    // The undo copy is taken before cleaning, so undo returns the uncleaned picture.
    reception::memory().UndoArmed = 1;
    UndoPicture = Image100->Picture().image().copy();
    ProgressBar1->setValue(0);
    // The maximum is the page height while cleanPaper counts rows up to the smaller of page and
    // picture height, so the bar fills completely only when the picture is at least as tall as the
    // page.
    ProgressBar1->setMaximum(Canvas.DrawingHeight);
    QImage picture = Image100->Picture().image().copy();
    reception::cleanPaper(picture, QSize(Canvas.DrawingWidth, Canvas.DrawingHeight),
                          reception::memory().ReferenceColour, [this](int row) { ProgressBar1->setValue(row + 1); });
    Image100->setPicture(picture);
    ProgressBar1->setValue(0);
    for (QWidget* w : paused)
        w->setEnabled(true);
    Label9->setText(yesNo(true));
}

// ---------------------------------------------------------------------------
// Moving the picture on the page

void TForm10::SpeedButton95Click()
{
    // The picture as it stands becomes both the piece to move and the undo picture.
    MovingPicture = Image100->Picture().image().copy();
    UndoPicture = MovingPicture;
    // MoveState 1 means ready: the next press starts a drag.
    reception::memory().MoveState = 1;
    ToolMode = reception::MovePicture;
    Image100->setCursor(Qt::PointingHandCursor);
}

void TForm10::Image100MouseDown(int, int)
{
    reception::ReceptionMemory& kept = reception::memory();
    // Any press arms undo, whatever the tool.
    kept.UndoArmed = 1;
    if (ToolMode != reception::MovePicture || kept.MoveState != 1)
        return;
    // Every drag starts from the picture at the page's origin.
    QImage page = whitePicture(Image100->Picture().image().size());
    stretchInto(page, MovingPicture, QRect(QPoint(0, 0), MovingPicture.size()));
    Image100->setPicture(page);
    // MoveState 2 marks a drag in progress for the move and release handlers.
    kept.MoveState = 2;
}

void TForm10::Image100MouseMove(int x, int y)
{
    reception::ReceptionMemory& kept = reception::memory();
    if (ToolMode == reception::PickReferenceColour) {
        // While picking, the colour follows the pixel under the pointer on every move.
        kept.ReferenceColour = Image100->Canvas().Pixels(x, y);
        showReferenceColour();
    }
    if (kept.MoveState != 2)
        return;
    // The middle of a 470 x 650 page follows the pointer.
    QImage page = whitePicture(Image100->Picture().image().size());
    // A pointer at (300, 400) puts the picture's top left at (65, 75); each move redraws on a
    // fresh white page, so no trail is left.
    stretchInto(page, MovingPicture, QRect(QPoint(x - 235, y - 325), MovingPicture.size()));
    Image100->setPicture(page);
}

void TForm10::Image100MouseUp(int x, int y)
{
    reception::ReceptionMemory& kept = reception::memory();
    if (ToolMode == reception::PickReferenceColour) {
        kept.ReferenceColour = Image100->Canvas().Pixels(x, y);
        showReferenceColour();
        ToolMode = reception::NoTool;
        Image100->unsetCursor();
    }
    if (kept.MoveState != 2)
        return;
    // Unlike a move, the release draws onto the picture as shown rather than onto a white page,
    // then returns to MoveState 1 so the next press restarts from the origin.
    QImage page = Image100->Picture().image().copy();
    stretchInto(page, MovingPicture, QRect(QPoint(x - 235, y - 325), MovingPicture.size()));
    Image100->setPicture(page);
    kept.MoveState = 1;
}

// ---------------------------------------------------------------------------
// Undo, proportion correction, resolution

void TForm10::SpeedButton107Click()
{
    // Does nothing until a press or a cleaning has armed undo; the undo picture is kept after use,
    // so undo can be repeated.
    if (reception::memory().UndoArmed == 0)
        return;
    Image100->setPicture(UndoPicture);
    ToolMode = reception::NoTool;
}

void TForm10::CheckBox1Click()
{
    // Unchecking saves the current picture, then redraws the picture in hand squeezed onto a 470 x
    // 650 page.
    if (!CheckBox1->isChecked()) {
        CorrectedPicture = Image100->Picture().image().copy();
        setPage(QSize(470, 650));
        const QImage inHand = Shell.FloatingImage ? Shell.FloatingImage->Picture().image().copy() : CorrectedPicture;
        redrawInto(inHand, QRect(0, 0, 470, 650));
        return;
    }
    // Checking again restores the saved picture, if there is one; the page size set while
    // unchecked stays.
    if (CorrectedPicture.isNull())
        return;
    Image100->setPicture(CorrectedPicture);
    if (Shell.FloatingImage)
        Shell.FloatingImage->setPicture(CorrectedPicture);
}

void TForm10::ComboBox1Change()
{
    reception::ReceptionMemory& kept = reception::memory();
    // Index 0 gives factor 10 and index 1 factor 20; any other entry keeps the factors already in
    // memory.
    if (ComboBox1->currentIndex() == 0)
        kept.ResolutionFactorX = kept.ResolutionFactorY = 10;
    else if (ComboBox1->currentIndex() == 1)
        kept.ResolutionFactorX = kept.ResolutionFactorY = 20;
    const QSize page = reception::resolutionPage(kept.ResolutionFactorX, kept.ResolutionFactorY);
    setPage(page);
    CheckBox1->setEnabled(true);
    // The picture takes the new page's size, so that all of it is handed
    // back.
    redrawInto(ReceivedPicture, QRect(QPoint(0, 0), page));
}

// ---------------------------------------------------------------------------
// Leaving

void TForm10::SpeedButton3Click()
{
    reception::ReceptionMemory& kept = reception::memory();
    // The sample at (25, 25) is taken again from the picture as it is now.
    kept.ReferenceColour = Image100->Canvas().Pixels(25, 25);
    showReferenceColour();
    // Paper other than white leads to a question: Yes cleans and leaves the window open for
    // another save, while No hands the picture back as it is.
    if (kept.ReferenceColour != clWhite) {
        if (translations::ShowKeyedBox("windows.reception.not_cleaned_question", MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            SpeedButton1Click();
            return;
        }
    }
    Canvas.ColourTrackActive = true;
    if (Shell.FloatingImage) {
        // The worked picture replaces the floating image's picture, marked transparent, and
        // FloatingBitmap is pointed at it.
        TBitmap worked(Image100->Picture().image());
        worked.Transparent = true;
        Shell.FloatingImage->Picture() = worked;
        Shell.FloatingImage->setTransparent(true);
        Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
    }
    platform::setModalResult(*this, mrOk);
}

void TForm10::SpeedButton8Click()
{
    // Colour tracking is switched off here and on when saving.
    Canvas.ColourTrackActive = false;
    // The page keeps the size it had when the window opened.
    setPage(OpeningPage);
    platform::setModalResult(*this, mrCancel);
}

void TForm10::reject()
{
    // Escape leaves as the cancel button does.
    SpeedButton8Click();
}

void TForm10::showEvent(QShowEvent* event)
{
    // The window is centred each time it is shown, not only when it is created.
    windows::centreOnScreen(*this);
    QDialog::showEvent(event);
}
