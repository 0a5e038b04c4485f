// Draws the splash picture of the main program (350 x 550, 24 bits per
// pixel): a garment sketched on a figure, fabric swatches, the product name
// with its year and a loading notice. Run tools/splash/make_splash.sh; the
// output resources/app/intro/splash.png is kept in the repository so the
// build never runs this program.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Paints a fixed 350 x 550 picture with QPainter and saves it as a 24-bit PNG at the path given as
// first argument, or splash.png. Four helpers build small tiled image brushes for fabric patterns;
// drawSwatch cuts a pinked, rotated patch filled with one of them, while drawFigure and
// drawTapeMeasure paint fixed geometry. main layers everything in order: gradient background and
// glow, title and year, the tape, four swatches, the figure, then the notice, caption and frame,
// so later layers cover earlier ones where they overlap.
const QColor Plum(74, 33, 69);
const QColor Gold(184, 137, 59);
const QColor Ink(60, 52, 58);

// The tile is 2 cells square: base a, then b at alpha 110 over the top row and over the left
// column, so the top-left cell takes two layers, two cells take one and the bottom-right none,
// giving a three-tone check when the brush tiles.
QBrush checkBrush(QColor a, QColor b, int cell)
{
    QImage tile(cell * 2, cell * 2, QImage::Format_RGB32);
    QPainter p(&tile);
    p.fillRect(tile.rect(), a);
    QColor mid = b;
    mid.setAlpha(110);
    p.fillRect(0, 0, cell * 2, cell, mid);
    p.fillRect(0, 0, cell, cell * 2, mid);
    return QBrush(tile);
}

// Three parallel stripes of slope 1 (y = x + period, y = x, y = x - period) cross the tile so that
// a stripe leaving one edge re-enters at the opposite one and the pattern joins when tiled; the
// pen is period / 3 wide, 3 px for period 9.
QBrush stripeBrush(QColor base, QColor stripe, int period)
{
    QImage tile(period, period, QImage::Format_RGB32);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(tile.rect(), base);
    p.setPen(QPen(stripe, period / 3.0));
    p.drawLine(QPointF(-period, 0), QPointF(period, 2 * period));
    p.drawLine(QPointF(0, -period), QPointF(2 * period, period));
    p.drawLine(QPointF(-period * 0.5, -period * 0.5), QPointF(period * 1.5, period * 1.5));
    return QBrush(tile);
}

QBrush dotBrush(QColor base, QColor dot, int period)
{
    // Premultiplied ARGB with Source composition writes base exactly, alpha included, so a
    // transparent base gives a tile that is clear except for the dots.
    QImage tile(period, period, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(tile.rect(), base);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    // Two dots of radius period / 7 on the tile's diagonal: for period 12 they sit at (3, 3) and
    // (9, 9) with radius about 1.7, and tiling gives a staggered grid.
    p.drawEllipse(QPointF(period / 4.0, period / 4.0), period / 7.0, period / 7.0);
    p.drawEllipse(QPointF(period * 0.75, period * 0.75), period / 7.0, period / 7.0);
    return QBrush(tile);
}

QBrush herringboneBrush(QColor base, QColor line, int period)
{
    // The tile is twice as wide as tall; each row draws a V whose arms meet at x = period, and
    // rows every 4 px from -period to 2 * period cover it top to bottom, including Vs that start
    // above it.
    QImage tile(period * 2, period, QImage::Format_RGB32);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(tile.rect(), base);
    p.setPen(QPen(line, 1.4));
    for (int y = -period; y < 2 * period; y += 4) {
        p.drawLine(QPointF(0, y), QPointF(period, y + period / 2.0));
        p.drawLine(QPointF(period, y + period / 2.0), QPointF(2 * period, y));
    }
    return QBrush(tile);
}

// A swatch with pinked (zigzag) edges, slightly turned, with a soft shadow.
void drawSwatch(QPainter& p, QPointF centre, double angle, const QBrush& fabric, const QString& tag)
{
    // A 62 x 48 body centred on the origin; each loop step adds one tooth reaching 4 out and back,
    // advancing 2 * tooth, going round top, right, bottom and left in turn.
    const double w = 62, h = 48, tooth = 4;
    QPainterPath path;
    path.moveTo(-w / 2, -h / 2);
    for (double x = -w / 2; x < w / 2; x += tooth * 2) {
        path.lineTo(x + tooth, -h / 2 - tooth);
        path.lineTo(x + 2 * tooth, -h / 2);
    }
    for (double y = -h / 2; y < h / 2; y += tooth * 2) {
        path.lineTo(w / 2 + tooth, y + tooth);
        path.lineTo(w / 2, y + 2 * tooth);
    }
    for (double x = w / 2; x > -w / 2; x -= tooth * 2) {
        path.lineTo(x - tooth, h / 2 + tooth);
        path.lineTo(x - 2 * tooth, h / 2);
    }
    for (double y = h / 2; y > -h / 2; y -= tooth * 2) {
        path.lineTo(-w / 2 - tooth, y - tooth);
        path.lineTo(-w / 2, y - 2 * tooth);
    }
    path.closeSubpath();

    // angle is in degrees about the swatch centre, and a positive value turns it clockwise on
    // screen because y grows downward.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 50, 60, 45));
    // The shadow is the same outline shifted by (3, 4), drawn first so that the fabric covers all
    // but its offset rim.
    p.drawPath(path.translated(3, 4));
    p.setBrush(fabric);
    p.setPen(QPen(QColor(90, 70, 80, 120), 0.8));
    p.drawPath(path);
    // A small paper tag with the fabric's name.
    p.setBrush(QColor(255, 252, 245));
    p.setPen(QPen(Gold, 0.8));
    // The tag box lies inside the body at its lower left and turns with it; the name is centred in
    // the same rectangle.
    p.drawRect(QRectF(-w / 2 + 6, h / 2 - 15, 34, 11));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(7);
    p.setFont(f);
    p.setPen(Ink);
    p.drawText(QRectF(-w / 2 + 6, h / 2 - 15, 34, 11), Qt::AlignCenter, tag);
    p.restore();
}

// A croquis: long-limbed figure with an A-line dress in a dotted fabric.
void drawFigure(QPainter& p)
{
    const QPen sketch(Ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen light(QColor(120, 105, 115), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Every part of the figure is placed from this vertical axis; the glow in main is centred on x
    // 212 too.
    const double cx = 212;

    // Stand of the mannequin.
    p.setPen(QPen(QColor(150, 120, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, 400), QPointF(cx, 440));
    p.drawLine(QPointF(cx - 30, 446), QPointF(cx + 30, 446));

    // Legs.
    p.setPen(sketch);
    // sketch stays the pen for legs, head, hair, neck, arms and the dress outline until the seam
    // sets a new one.
    p.setBrush(Qt::NoBrush);
    QPainterPath legs;
    legs.moveTo(cx - 14, 330);
    legs.cubicTo(cx - 16, 360, cx - 13, 385, cx - 11, 420);
    legs.lineTo(cx - 19, 428);
    legs.moveTo(cx + 12, 330);
    legs.cubicTo(cx + 14, 362, cx + 10, 390, cx + 9, 418);
    legs.lineTo(cx + 19, 424);
    p.drawPath(legs);

    // Head, hair and neck.
    p.setBrush(QColor(246, 226, 210));
    p.drawEllipse(QPointF(cx, 122), 13, 16);
    p.setBrush(Plum);
    QPainterPath hair;
    hair.moveTo(cx - 14, 120);
    hair.cubicTo(cx - 16, 98, cx + 16, 96, cx + 14, 118);
    hair.cubicTo(cx + 20, 110, cx + 26, 128, cx + 16, 136);
    hair.cubicTo(cx + 10, 112, cx - 6, 108, cx - 14, 120);
    p.drawPath(hair);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(cx - 4, 137), QPointF(cx - 4, 148));
    p.drawLine(QPointF(cx + 4, 137), QPointF(cx + 4, 148));

    // Arms.
    QPainterPath arms;
    arms.moveTo(cx - 26, 156);
    arms.cubicTo(cx - 38, 190, cx - 44, 225, cx - 38, 262);
    arms.moveTo(cx + 26, 156);
    arms.cubicTo(cx + 40, 185, cx + 48, 214, cx + 58, 236);
    p.drawPath(arms);

    // Dress: fitted bodice, flared skirt.
    QPainterPath dress;
    // The dress is drawn after legs and arms, so its fill covers where they meet the body.
    dress.moveTo(cx - 24, 150);
    dress.cubicTo(cx - 10, 156, cx + 10, 156, cx + 24, 150);
    dress.cubicTo(cx + 22, 180, cx + 14, 200, cx + 13, 218);
    dress.cubicTo(cx + 40, 260, cx + 62, 300, cx + 74, 338);
    dress.cubicTo(cx + 30, 352, cx - 30, 352, cx - 74, 338);
    dress.cubicTo(cx - 62, 300, cx - 40, 260, cx - 13, 218);
    dress.cubicTo(cx - 14, 200, cx - 22, 180, cx - 24, 150);
    dress.closeSubpath();
    // The gradient runs horizontally across the hem's width, cx - 74 to cx + 74, lightest a little
    // left of the middle.
    QLinearGradient shade(cx - 74, 0, cx + 74, 0);
    shade.setColorAt(0, QColor(126, 48, 92));
    shade.setColorAt(0.45, QColor(168, 72, 120));
    shade.setColorAt(1, QColor(110, 40, 82));
    p.setBrush(shade);
    p.drawPath(dress);
    // A second pass over the same path with no pen lays translucent dots on the gradient without
    // doubling the outline.
    p.setBrush(dotBrush(QColor(0, 0, 0, 0), QColor(255, 236, 246, 150), 12));
    p.setPen(Qt::NoPen);
    p.drawPath(dress);

    // Waist seam, folds and a bow.
    p.setPen(QPen(Gold, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 13, 218), QPointF(cx + 13, 218));
    p.setPen(light);
    p.drawLine(QPointF(cx - 6, 222), QPointF(cx - 30, 342));
    p.drawLine(QPointF(cx + 6, 222), QPointF(cx + 28, 343));
    p.drawLine(QPointF(cx, 222), QPointF(cx - 2, 346));
    p.setPen(QPen(Gold, 1.4));
    p.setBrush(QColor(230, 196, 120));
    p.drawEllipse(QPointF(cx + 15, 218), 4, 3);

    // Construction lines of a fashion sketch.
    p.setPen(QPen(QColor(160, 140, 150, 120), 0.8, Qt::DashLine));
    // Dashed guides come last so that they show over the figure: one along the axis, one at the
    // waist seam's height 218.
    p.drawLine(QPointF(cx, 96), QPointF(cx, 440));
    p.drawLine(QPointF(cx - 80, 218), QPointF(cx + 80, 218));
}

void drawTapeMeasure(QPainter& p)
{
    QPainterPath tape;
    tape.moveTo(300, 86);
    tape.cubicTo(360, 170, 250, 240, 318, 330);
    // The stroker turns the centre curve into the outline of an 11 px band with flat ends, which
    // is then filled and outlined.
    QPainterPathStroker stroker;
    stroker.setWidth(11);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath band = stroker.createStroke(tape);
    p.setPen(QPen(QColor(150, 110, 40), 0.8));
    p.setBrush(QColor(240, 206, 120));
    p.drawPath(band);
    p.setPen(QPen(QColor(120, 90, 40), 0.8));
    const double length = tape.length();
    // Ticks every 6 units along the curve from 4 onward; percentAtLength converts a distance into
    // the parameter that pointAtPercent and angleAtPercent take.
    for (double d = 4; d < length; d += 6) {
        const double t = tape.percentAtLength(d);
        const QPointF at = tape.pointAtPercent(t);
        const double angle = tape.angleAtPercent(t);
        p.save();
        p.translate(at);
        // angleAtPercent is counter-clockwise in degrees, so rotating by its negative lines local
        // x up with the tangent in y-down coordinates; ticks start at -5.5, the band's edge.
        p.rotate(-angle);
        // Long ticks where d mod 30 is below 6: d = 4, 34, 64 and so on, one tick in five.
        const double tick = int(d) % 30 < 6 ? 4.5 : 2.5;
        p.drawLine(QPointF(0, -5.5), QPointF(0, -5.5 + tick));
        p.restore();
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication has to exist before fonts are used to draw text.
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("splash.png");

    QImage image(350, 550, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bg(0, 0, 0, 550);
    bg.setColorAt(0, QColor(252, 247, 240));
    bg.setColorAt(0.7, QColor(246, 233, 226));
    bg.setColorAt(1, QColor(238, 222, 214));
    p.fillRect(image.rect(), bg);
    // The glow adds white fading to clear over radius 170 around the figure's axis.
    QRadialGradient glow(212, 260, 170);
    glow.setColorAt(0, QColor(255, 255, 255, 170));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), glow);

    // Title.
    QFont title(QStringLiteral("P052"));
    title.setPixelSize(30);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(title);
    p.setPen(Plum);
    p.drawText(QRectF(0, 22, 350, 40), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("COUTURALINE"));
    QFont year(QStringLiteral("P052"));
    year.setPixelSize(20);
    year.setItalic(true);
    year.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(year);
    p.setPen(Gold);
    p.drawText(QRectF(0, 60, 350, 26), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("2024"));
    p.setPen(QPen(Gold, 1));
    // Two rules flank the centred year on its middle line, leaving x 140 to 210 free for the text.
    p.drawLine(QPointF(70, 73), QPointF(140, 73));
    p.drawLine(QPointF(210, 73), QPointF(280, 73));

    drawTapeMeasure(p);

    drawSwatch(p, QPointF(58, 150), -8, checkBrush(QColor(250, 244, 236), QColor(196, 60, 84), 6), QStringLiteral("Vichy"));
    drawSwatch(p, QPointF(62, 222), 6, stripeBrush(QColor(232, 238, 246), QColor(52, 78, 128), 9), QStringLiteral("Rayure"));
    drawSwatch(p, QPointF(55, 294), -5, herringboneBrush(QColor(198, 186, 170), QColor(112, 96, 82), 8), QStringLiteral("Tweed"));
    drawSwatch(p, QPointF(63, 366), 7, dotBrush(QColor(36, 44, 70), QColor(240, 230, 210), 10), QStringLiteral("Pois"));

    drawFigure(p);

    // Loading notice and the caption in front of the collection name
    // (the window's label sits at x 72, y 508 of this picture).
    QFont notice(QStringLiteral("DejaVu Sans"));
    notice.setPixelSize(11);
    notice.setItalic(true);
    p.setFont(notice);
    p.setPen(QColor(110, 90, 105));
    p.drawText(QRectF(0, 466, 350, 16), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Chargement en cours\u2026"));
    p.setPen(QPen(QColor(200, 170, 150), 0.8));
    p.drawLine(QPointF(24, 494), QPointF(326, 494));
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(10);
    p.setFont(caption);
    p.setPen(Plum);
    // Right-aligned in a box ending at x 68, so the caption stops just before the window's label.
    p.drawText(QRectF(4, 508, 64, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Collection :"));

    // Frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Gold, 1.2));
    // Half-pixel coordinates put the frame lines on pixel centres.
    p.drawRect(QRectF(4.5, 4.5, 341, 541));
    p.setPen(QPen(QColor(184, 137, 59, 90), 0.8));
    p.drawRect(QRectF(8.5, 8.5, 333, 533));
    // Painting must end before the image is converted and saved.
    p.end();

    // Converting to RGB888 drops the unused fourth byte, giving the 24 bits per pixel the file is
    // meant to have.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (!rgb.save(out, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
