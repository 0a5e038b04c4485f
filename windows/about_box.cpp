/*
 * Builds the About dialog and paints the product logo in code. The constructor runs in a set
 * order: it creates the generated form's widgets and copies them into the public pointers, fixes
 * the size, and sets the background colour, logo and fonts. It then fills the texts from the
 * language tables for `languageId`, sets the version line, lets the wrapped labels grow to their
 * text, and centres the window. The close button is the only action.
 */
#include "windows/about_box.h"

#include "ui_about_box.h"

#include "platform/tcolor.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "translations/language_tables.h"
#include "windows/window_support.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// The version line, the same in every language.
constexpr char VersionLine[] = "Version 2024  (Compet)";

} // namespace

// Paints onto a white 81 x 81 image: a plum ring with a pale fill, a closed dress outline filled
// plum, and a pale band across its waist.
QImage ProductLogo()
{
    QImage logo(81, 81, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A ring of the product's colour with a dress inside it.
    const QColor plum(0x80, 0x20, 0x60);
    // The 4-pixel pen is centred on the ellipse's edge, which runs from 4 to 77, so the ring
    // covers 2 to 79 and stays inside the image.
    painter.setPen(QPen(plum, 4));
    painter.setBrush(QColor(0xF6, 0xE8, 0xF0));
    painter.drawEllipse(QRectF(4, 4, 73, 73));
    QPainterPath dress;
    dress.moveTo(34, 16);
    dress.lineTo(47, 16);
    dress.lineTo(45, 26);
    dress.lineTo(52, 38);
    dress.lineTo(60, 64);
    // The control point's x of 40.5 lies midway between the hem corners at 21 and 60, so the hem
    // bows down evenly.
    dress.quadTo(40.5, 70, 21, 64);
    dress.lineTo(29, 38);
    dress.lineTo(36, 26);
    dress.closeSubpath();
    painter.setPen(QPen(plum.darker(130), 1.5));
    painter.setBrush(plum);
    painter.drawPath(dress);
    // The band is drawn in the ring's fill colour and stops 2 pixels short of the waist corners at
    // 29 and 52.
    painter.setPen(QPen(QColor(0xF6, 0xE8, 0xF0), 2));
    painter.drawLine(QPointF(31, 38), QPointF(50, 38));
    return logo;
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without its buttons, which
// leaves SpeedButton1 as the way to close.
TForm7::TForm7(translations::Language languageId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui_(std::make_unique<Ui::TForm7>())
{
    // setupUi must come first, because the widgets copied below do not exist until it creates
    // them.
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    Label6 = ui_->Label6;
    Label7 = ui_->Label7;
    Label8 = ui_->Label8;
    Label9 = ui_->Label9;
    Label10 = ui_->Label10;
    Label11 = ui_->Label11;
    Label12 = ui_->Label12;
    Label13 = ui_->Label13;
    Label14 = ui_->Label14;
    Label15 = ui_->Label15;
    Label16 = ui_->Label16;
    Label17 = ui_->Label17;
    SpeedButton1 = ui_->SpeedButton1;
    setFixedSize(windows::clientSizeForOuter(544, 547));

    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(clMenu));
    setPalette(colours);
    Image1->setPicture(ProductLogo());

    QFont title(QStringLiteral("Times New Roman"));
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(28);
    Label1->setFont(title);
    // Each font is copied from its own widget before bold is set, so family and size stay as they
    // were.
    for (QWidget* bold : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label16),
                          static_cast<QWidget*>(SpeedButton1)}) {
        QFont font = bold->font();
        font.setBold(true);
        bold->setFont(font);
    }

    setWindowTitle(translations::Message("windows.about.title", languageId));
    // Each entry pairs a control with a message key. Label1, Label5 and Label13 are not listed;
    // Label5 gets the version line below.
    windows::setTexts({{Label2, "windows.about.introduction", nullptr},
                       {Label3, "windows.about.Label3", nullptr},
                       {Label7, "windows.about.Label7", nullptr},
                       {Label8, "windows.about.Label8", nullptr},
                       {Label16, "windows.about.Label16", nullptr},
                       {Label10, "windows.about.Label10", nullptr},
                       {Label4, "windows.about.Label4", nullptr},
                       {Label6, "windows.about.Label6", nullptr},
                       {Label9, "windows.about.Label9", nullptr},
                       {Label14, "windows.about.Label14", nullptr},
                       {Label12, "windows.about.Label12", nullptr},
                       {Label15, "windows.about.Label15", nullptr},
                       {Label17, "windows.about.Label17", nullptr},
                       {Label11, "windows.about.foot", nullptr},
                       {SpeedButton1, "windows.close", nullptr}},
                      languageId);
    Label5->setText(QString::fromUtf8(VersionLine));
    // The paragraphs take the lines their language needs.
    windows::growWrappedLabels(*this);

    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TForm7::SpeedButton1Click);
    // Centring comes after the texts are set and the labels have grown.
    windows::centreOnScreen(*this);
}

TForm7::~TForm7() = default;

void TForm7::SpeedButton1Click() { close(); }
