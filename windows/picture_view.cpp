/*
 * Builds the large picture view. The constructor draws the opener's picture, stretched and
 * smoothed, onto a white 413 x 582 image and puts that in the view's picture control. It then
 * sizes the scroll box's content to its visible children and sets the title and the close button's
 * texts in the given language. The one button closes the window. Each time the window is shown it
 * is centred over the active window, or on the screen when there is no other active window.
 */
#include "windows/picture_view.h"

#include "ui_picture_view.h"

#include "platform/bitmap.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "translations/language_tables.h"
#include "windows/window_support.h"

#include <QApplication>
#include <QPainter>

namespace {

// The picture drawn over the whole view, stretched in both directions.
QImage stretchedForView(const QImage& picture)
{
    QImage view(LargeViewWidth, LargeViewHeight, QImage::Format_RGB32);
    // With a null picture, the white fill alone gives a blank view of the full size.
    view.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&view);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRect(0, 0, LargeViewWidth, LargeViewHeight), picture);
    }
    return view;
}

} // namespace

TForm3::TForm3(const TBitmap& picture, translations::Language languageId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm3>())
{
    ui_->setupUi(this);
    ScrollBox2 = ui_->ScrollBox2;
    Image = ui_->Image;
    SpeedButton1 = ui_->SpeedButton1;
    // The stated outer size 450 x 668 less the frame allowance is the fixed client size.
    setFixedSize(windows::clientSizeForOuter(450, 668));

    Image->setPicture(stretchedForView(picture.image()));
    windows::fitScrollContents(*ScrollBox2);

    setWindowTitle(translations::Message("windows.picture_view.title", languageId));
    windows::setTexts({{SpeedButton1, "windows.close", "windows.close_hint"}}, languageId);
    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TForm3::SpeedButton1Click);
}

TForm3::~TForm3() = default;

void TForm3::SpeedButton1Click() { close(); }

void TForm3::showEvent(QShowEvent* event)
{
    // The view opens over the middle of the main window, wherever its opener
    // placed it before.
    windows::centreOver(*this, QApplication::activeWindow() != this ? QApplication::activeWindow() : nullptr);
    QDialog::showEvent(event);
}
