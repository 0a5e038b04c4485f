/*
 * Shows a picture in a fixed-size dialog, with its stored width and height, and toggles between
 * its natural size and a fixed fitted area. The constructor picks the first display size from the
 * stored size. SpeedButton47Click decides what to do from pictureWidth_ and pictureHeight_ (the
 * stored size) together with Image1's stretch flag, which is its only record of the current mode.
 */
#include "windows/canvas_viewer.h"

#include "ui_canvas_viewer.h"

#include "platform/bitmap.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "windows/window_support.h"

#include <QIcon>

TForm13::TForm13(const TBitmap& picture, const QString& name, int width, int height, translations::Language languageId,
                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TForm13>()),
      pictureWidth_(width),
      pictureHeight_(height)
{
    windows::initWindowResources();
    ui_->setupUi(this);
    ScrollBox1 = ui_->ScrollBox1;
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    SpeedButton47 = ui_->SpeedButton47;
    SpeedButton1 = ui_->SpeedButton1;
    setFixedSize(windows::clientSizeForOuter(872, 719));
    SpeedButton47->setGlyph(QIcon(QStringLiteral(":/glyphs/resize.png")));

    setWindowTitle(name);
    Image1->setPicture(picture);
    // Only a dimension over its threshold takes the stored size; the other keeps Image1's size
    // from the form. For example, 1200 x 500 gives a width of 1200 and the form's height.
    resizePicture(width > ViewerNaturalWidthThreshold ? width : Image1->width(),
                  height > ViewerNaturalHeightThreshold ? height : Image1->height());
    Label3->setText(QString::number(width));
    Label5->setText(QString::number(height));
    windows::setTexts({{Label1, "windows.canvas_viewer.format", nullptr}, {SpeedButton1, "windows.close", nullptr}},
                      languageId);
    windows::lineUp({Label1, Label2, Label3, Label4, Label6, Label5, SpeedButton47});


    connect(SpeedButton47, &TSpeedButton::OnClick, this, &TForm13::SpeedButton47Click);
    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TForm13::SpeedButton1Click);
    windows::centreOnScreen(*this);
}

TForm13::~TForm13() = default;

void TForm13::resizePicture(int width, int height)
{
    // The scroll box is refitted after every resize so that its scrolled area follows the image.
    Image1->resize(width, height);
    windows::fitScrollContents(*ScrollBox1);
}

// Traced for a 1200 x 500 picture: the first press resizes to 830 x 614 and stretches. The second
// takes the bitmap's width for the large side and keeps the current height of 614, then clears the
// stretch. For a picture within both thresholds, stretch is never set, so every press resizes to
// 830 x 614.
void TForm13::SpeedButton47Click()
{
    const bool large = pictureWidth_ > ViewerNaturalWidthThreshold || pictureHeight_ > ViewerNaturalHeightThreshold;
    if (Image1->Stretch()) {
        const int naturalWidth = Image1->Picture().Width();
        const int naturalHeight = Image1->Picture().Height();
        resizePicture(pictureWidth_ > ViewerNaturalWidthThreshold ? naturalWidth : Image1->width(),
                      pictureHeight_ > ViewerNaturalHeightThreshold ? naturalHeight : Image1->height());
        Image1->setStretch(false);
    } else {
        resizePicture(ViewerFittedWidth, ViewerFittedHeight);
        if (large)
            Image1->setStretch(true);
    }
}

void TForm13::SpeedButton1Click() { close(); }
