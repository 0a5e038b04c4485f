// Draws the program's 41 tool cursors as 32 x 32 PNG files with transparency,
// each carrying its hot spot in a "HotSpot" text field ("x,y").
//
// Build and run (writes into resources/platform/cursors/):
//   g++ -std=c++20 -fPIC tools/make_cursors.cpp -o /tmp/make_cursors
//       $(pkg-config --cflags --libs Qt6Gui)   (same line as above)
//   /tmp/make_cursors resources/platform/cursors
//
// One style throughout: black lines 1.5 px wide with a white halo so that the
// cursor shows on any colour, white or light fills, a single accent colour.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QString>
#include <cstdio>
#include <functional>

namespace {

// Builds a list of 41 named cursor drawings, each with a hot spot and a painting function; main
// renders each one into a transparent 32 x 32 ARGB image and saves it as a PNG, with the hot spot
// stored as "x,y" text. Nearly every drawing goes through stroke or fillShape, which lay a white
// pen 2 px wider underneath the black one, so lines keep a 1 px white edge on each side. pencil
// and bucket wrap their rotations in save and restore, so helpers can be combined in one lambda
// without leaking transforms into the next.
const QColor kInk(0, 0, 0);
const QColor kHalo(255, 255, 255);
const QColor kAccent(40, 110, 220);
const QColor kLight(255, 255, 255);

// Halo first, ink second: with width 1.5 the white pen is 3.5 wide, so 1 px of white shows on each
// side of the black line, and the reverse order would hide the ink. Round caps and joins carry the
// halo around line ends and corners too.
void stroke(QPainter& p, const QPainterPath& path, qreal width = 1.5)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kHalo, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Same two passes as stroke, but the fill goes in with the ink pass, so it covers the inner half
// of the halo and only the outer 1 px of white remains. The painter is left with fill as its
// brush.
void fillShape(QPainter& p, const QPainterPath& path, const QColor& fill, qreal width = 1.5)
{
    p.setPen(QPen(kHalo, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(fill);
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// A small precision cross centred on c.
void cross(QPainter& p, QPointF c, qreal arm = 6, qreal gap = 2)
{
    // Four separate arms, with moveTo between them, leave a hole of 2 × gap at the centre; with
    // the defaults arm 6 and gap 2, the left arm runs from c.x() - 6 to c.x() - 2.
    QPainterPath path;
    path.moveTo(c.x() - arm, c.y());
    path.lineTo(c.x() - gap, c.y());
    path.moveTo(c.x() + gap, c.y());
    path.lineTo(c.x() + arm, c.y());
    path.moveTo(c.x(), c.y() - arm);
    path.lineTo(c.x(), c.y() - gap);
    path.moveTo(c.x(), c.y() + gap);
    path.lineTo(c.x(), c.y() + arm);
    stroke(p, path, 1.2);
}

// A pencil whose tip is at (3, 28), with `bands` rings that tell its size.
void pencil(QPainter& p, int bands)
{
    // The tip becomes the local origin and the axes turn by -45 degrees, so the body runs along
    // local +x towards the upper right; restore at the end undoes both.
    p.save();
    p.translate(3, 28);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(8, -4);
    body.lineTo(30, -4);
    body.lineTo(30, 4);
    body.lineTo(8, 4);
    body.closeSubpath();
    // Body first, so the black tip drawn second sits on top of its outline.
    fillShape(p, body, kLight);
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(3.5, -1.8);
    tip.lineTo(3.5, 1.8);
    tip.closeSubpath();
    fillShape(p, tip, kInk, 1.0);
    // Band i sits at local x = 12 + 4i, 2 wide, so four bands occupy 12 to 26, inside the body
    // that ends at 30; NoPen gives them no outline, and restore brings the pen back.
    for (int i = 0; i < bands; ++i) {
        const qreal x = 12 + i * 4;
        QPainterPath band;
        band.addRect(QRectF(x, -4, 2, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawPath(band);
    }
    p.restore();
}

// A paint bucket pouring at the bottom left; `inside` paints its content.
void bucket(QPainter& p, const std::function<void(QPainter&, const QPainterPath&)>& inside)
{
    // The pail is drawn in a frame centred at (17, 15) and tilted -30 degrees; handle and contents
    // share that frame, while the drip after restore uses image coordinates so that its end can
    // match the hot spot exactly.
    p.save();
    p.translate(17, 15);
    p.rotate(-30);
    QPainterPath pail;
    pail.moveTo(-8, -7);
    pail.lineTo(8, -7);
    pail.lineTo(6, 10);
    pail.lineTo(-6, 10);
    pail.closeSubpath();
    fillShape(p, pail, kLight);
    // Contents are clipped to the pail, so they can be plain rectangles or lines larger than it.
    // They paint over the ink outline, hence the pail is stroked again once the inner restore has
    // dropped the clip.
    if (inside) {
        p.save();
        p.setClipPath(pail);
        inside(p, pail);
        p.restore();
        stroke(p, pail);
    }
    QPainterPath handle;
    handle.moveTo(-8, -7);
    handle.cubicTo(-8, -16, 8, -16, 8, -7);
    stroke(p, handle, 1.2);
    p.restore();
    // The pour, ending at the hot spot.
    QPainterPath drip;
    // The drip runs from the lip down to (4, 27), where the accent drop is centred; CURSEUR6,
    // CURSEUR8 and CURSEUR22 all declare (4, 27) as hot spot.
    drip.moveTo(9, 12);
    drip.cubicTo(4, 14, 3, 20, 4, 27);
    stroke(p, drip, 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(4, 27), 2.2, 2.2);
}

void arrowHead(QPainterPath& path, QPointF tip, QPointF dir)
{
    // side is dir turned by 90 degrees. For tip (28, 16) and dir (1, 0), side is (0, 1) and the
    // head goes (24, 19), (28, 16), (24, 13). The length of dir scales the head, so callers pass
    // unit vectors.
    const QPointF side(-dir.y(), dir.x());
    path.moveTo(tip - dir * 4 + side * 3);
    path.lineTo(tip);
    path.lineTo(tip - dir * 4 - side * 3);
}

void moveArrows(QPainter& p)
{
    // Both shafts and all four heads go into one path, so a single stroke lays one continuous halo
    // under the whole shape.
    QPainterPath path;
    path.moveTo(4, 16);
    path.lineTo(28, 16);
    path.moveTo(16, 4);
    path.lineTo(16, 28);
    arrowHead(path, {4, 16}, {-1, 0});
    arrowHead(path, {28, 16}, {1, 0});
    arrowHead(path, {16, 4}, {0, -1});
    arrowHead(path, {16, 28}, {0, 1});
    stroke(p, path);
}

// Standard pointer with its tip at (2, 2).
void pointer(QPainter& p)
{
    QPainterPath path;
    path.moveTo(2, 2);
    path.lineTo(2, 20);
    path.lineTo(6.5, 15.5);
    path.lineTo(10, 23);
    path.lineTo(13, 21.5);
    path.lineTo(9.5, 14.5);
    path.lineTo(15.5, 14.5);
    path.closeSubpath();
    fillShape(p, path, kLight, 1.2);
}

// Drop shapes of the brush stamps, centred on (16, 16).
void stamp(QPainter& p, const QString& kind)
{
    const QPointF c(16, 16);
    p.setPen(QPen(kHalo, 3.0));
    QPainterPath shape;
    // Kinds are matched by exact string; an unknown kind leaves shape empty, so only the corner
    // ticks are drawn.
    if (kind == "G") {
        shape.addEllipse(c, 6, 6);
    } else if (kind == "P") {
        shape.addEllipse(c, 3, 3);
    } else if (kind == "CAR") {
        shape.addRect(QRectF(11, 11, 10, 10));
    } else if (kind == "LD") {
        // Line kinds are stroked and return early, so they get no fill and no corner ticks.
        shape = line({10, 22}, {22, 10});
        stroke(p, shape, 2.5);
        return;
    } else if (kind == "LG") {
        shape = line({10, 10}, {22, 22});
        stroke(p, shape, 2.5);
        return;
    } else if (kind == "DD") {
        // Four dots 4 px apart on a diagonal: (10, 22), (14, 18), (18, 14), (22, 10).
        for (int i = 0; i < 4; ++i)
            shape.addEllipse(QPointF(10 + i * 4, 22 - i * 4), 1.6, 1.6);
    } else if (kind == "DG") {
        for (int i = 0; i < 4; ++i)
            shape.addEllipse(QPointF(10 + i * 4, 10 + i * 4), 1.6, 1.6);
    } else if (kind == "CR") {
        shape.moveTo(16, 9);
        shape.lineTo(16, 23);
        shape.moveTo(9, 16);
        shape.lineTo(23, 16);
        stroke(p, shape, 2.5);
        return;
    } else if (kind == "MO") {
        // Five-petal motif.
        for (int i = 0; i < 5; ++i) {
            // Starting at -pi/2 puts the first petal straight above the centre, at (16, 11.5),
            // because y grows downward; the others follow every 72 degrees.
            const qreal a = i * 2 * M_PI / 5 - M_PI / 2;
            shape.addEllipse(QPointF(16 + 4.5 * std::cos(a), 16 + 4.5 * std::sin(a)), 2.6, 2.6);
        }
        shape.addEllipse(c, 2, 2);
    }
    fillShape(p, shape, kInk, 1.0);
    // Corner ticks frame the stamp so that the cursor reads as a tool.
    QPainterPath ticks;
    for (const QPointF& k : {QPointF(3, 3), QPointF(29, 3), QPointF(3, 29), QPointF(29, 29)}) {
        // sx and sy point each tick inward: for the corner (29, 3) they are -1 and 1, giving a
        // tick from (25, 3) to (29, 3) to (29, 7).
        const qreal sx = k.x() < 16 ? 1 : -1, sy = k.y() < 16 ? 1 : -1;
        ticks.moveTo(k.x() + 4 * sx, k.y());
        ticks.lineTo(k.x(), k.y());
        ticks.lineTo(k.x(), k.y() + 4 * sy);
    }
    stroke(p, ticks, 1.0);
}

// Spray cluster of level 1..10: larger and denser as the level grows.
void spray(QPainter& p, int level)
{
    // Level 1 gives radius 5 and 11 dots; level 10 gives radius 14, a 28 px ring in the 32 px
    // image, and 56 dots.
    const qreal radius = 4 + level * 1.0;
    QPainterPath ring;
    ring.addEllipse(QPointF(16, 16), radius, radius);
    // Translucent white under a dotted dark ring, the same halo idea at lower contrast.
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ring);
    p.setPen(QPen(QColor(0, 0, 0, 140), 0.8, Qt::DotLine));
    p.drawPath(ring);
    // The seed depends only on level, so every run draws the same dot pattern for the same cursor.
    QRandomGenerator random(quint32(level * 7919));
    const int dots = 6 + level * 5;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < dots; ++i) {
        const qreal a = random.bounded(2 * M_PI);
        // The square root of a uniform value spreads dots evenly over the disc's area instead of
        // bunching them at the centre; radius - 1 keeps each dot's 1.3 white disc inside the ring.
        const qreal r = std::sqrt(random.bounded(1.0)) * (radius - 1);
        const QPointF at(16 + r * std::cos(a), 16 + r * std::sin(a));
        p.setBrush(kHalo);
        p.drawEllipse(at, 1.3, 1.3);
        p.setBrush(kInk);
        p.drawEllipse(at, 0.7, 0.7);
    }
    // The small cross, arm 3 and gap 1, marks the centre, which is the hot spot.
    cross(p, {16, 16}, 3, 1);
}

// A shape tool: precision cross at (7, 7) and the shape at the bottom right.
void shapeTool(QPainter& p, const std::function<void(QPainter&)>& shape)
{
    // The cross sits at the hot spot (7, 7) that every shape tool declares; each shape is drawn
    // clear of it, from x 13 onward.
    cross(p, {7, 7});
    shape(p);
}

// name becomes the file's base name, hotSpot is only written into the PNG text, and draw paints in
// the image's 32 x 32 pixel coordinates.
struct Cursor {
    QString name;
    QPoint hotSpot;
    std::function<void(QPainter&)> draw;
};

QList<Cursor> cursors()
{
    // Entries: 4 pencils, CURSEUR5 to CURSEUR22, 9 stamps and 10 spray levels, 41 in all; the
    // order only sets the order of writing.
    QList<Cursor> list;
    // Pencil CURSEURi has i bands, and all four share the tip (3, 28) as hot spot.
    for (int i = 1; i <= 4; ++i)
        list.append({QStringLiteral("CURSEUR%1").arg(i), {3, 28}, [i](QPainter& p) { pencil(p, i); }});
    list.append({"CURSEUR5", {15, 15}, [](QPainter& p) { cross(p, {15, 15}, 10, 3); }});
    list.append({"CURSEUR6", {4, 27}, [](QPainter& p) {
        bucket(p, [](QPainter& q, const QPainterPath&) {
            // 4 px cells over the pail's local box; the parity of (x + y) / 4 picks which ones get
            // the accent, and the clip trims them to the pail.
            for (int y = -8; y < 12; y += 4)
                for (int x = -10; x < 10; x += 4)
                    if (((x + y) / 4) % 2 == 0)
                        q.fillRect(QRectF(x, y, 4, 4), kAccent);
        });
    }});
    list.append({"CURSEUR7", {15, 15}, [](QPainter& p) {
        QPainterPath ring;
        ring.addEllipse(QPointF(15, 15), 7, 7);
        stroke(p, ring, 1.2);
        // Gap 4 keeps the cross out of an 8 px window at the centre of the 7 px ring.
        cross(p, {15, 15}, 12, 4);
    }});
    list.append({"CURSEUR8", {4, 27}, [](QPainter& p) {
        bucket(p, [](QPainter& q, const QPainterPath&) {
            q.setPen(QPen(kAccent, 1.2));
            // Parallel lines of slope -1 every 4 px, starting from x -20 so that they still cross
            // the whole tilted pail.
            for (int x = -20; x < 20; x += 4)
                q.drawLine(QPointF(x, 12), QPointF(x + 20, -8));
        });
    }});
    list.append({"CURSEUR9", {7, 7}, [](QPainter& p) {
        shapeTool(p, [](QPainter& q) {
            QPainterPath r;
            r.addRoundedRect(QRectF(14, 16, 15, 12), 4, 4);
            fillShape(q, r, kAccent);
        });
    }});
    list.append({"CURSEUR10", {7, 7}, [](QPainter& p) {
        shapeTool(p, [](QPainter& q) {
            QPainterPath r;
            r.addRect(QRectF(14, 16, 15, 12));
            stroke(q, r);
        });
    }});
    list.append({"CURSEUR11", {7, 7}, [](QPainter& p) {
        shapeTool(p, [](QPainter& q) {
            QPainterPath r;
            r.addEllipse(QRectF(13, 15, 16, 13));
            stroke(q, r);
        });
    }});
    list.append({"CURSEUR12", {7, 7}, [](QPainter& p) {
        shapeTool(p, [](QPainter& q) {
            QPainterPath r;
            r.addRect(QRectF(14, 16, 15, 12));
            fillShape(q, r, kAccent);
        });
    }});
    list.append({"CURSEUR13", {7, 7}, [](QPainter& p) {
        shapeTool(p, [](QPainter& q) { stroke(q, line({14, 28}, {29, 15}), 2.0); });
    }});
    list.append({"CURSEUR14", {16, 16}, [](QPainter& p) { moveArrows(p); }});
    // Back square first, front square offset by 4 over it, the plus on the front, and the pointer
    // last, so its tip at the hot spot (2, 2) lies above everything.
    list.append({"CURSEUR15", {2, 2}, [](QPainter& p) {
        QPainterPath back, front;
        back.addRect(QRectF(15, 14, 10, 10));
        front.addRect(QRectF(19, 18, 10, 10));
        fillShape(p, back, kLight, 1.2);
        fillShape(p, front, kLight, 1.2);
        QPainterPath plus;
        plus.moveTo(24, 20);
        plus.lineTo(24, 26);
        plus.moveTo(21, 23);
        plus.lineTo(27, 23);
        stroke(p, plus, 1.2);
        pointer(p);
    }});
    list.append({"CURSEUR16", {5, 26}, [](QPainter& p) {
        p.save();
        // Rotating about the hot spot keeps the middle of the rubber's leading edge at (5, 26).
        p.translate(5, 26);
        p.rotate(-40);
        QPainterPath rubber, sleeve;
        rubber.addRoundedRect(QRectF(0, -6, 10, 12), 2, 2);
        sleeve.addRoundedRect(QRectF(10, -6, 16, 12), 2, 2);
        fillShape(p, rubber, kLight);
        fillShape(p, sleeve, kAccent);
        p.restore();
    }});
    list.append({"CURSEUR17", {12, 12}, [](QPainter& p) {
        QPainterPath lens, handle;
        lens.addEllipse(QPointF(12, 12), 8, 8);
        // The lens is white at alpha 120, so whatever lies under the cursor shows through; its
        // centre is the hot spot.
        fillShape(p, lens, QColor(255, 255, 255, 120));
        handle = line({18, 18}, {28, 28});
        stroke(p, handle, 3.0);
        QPainterPath plus;
        plus.moveTo(12, 8);
        plus.lineTo(12, 16);
        plus.moveTo(8, 12);
        plus.lineTo(16, 12);
        stroke(p, plus, 1.2);
    }});
    // The I-beam's upright runs from y 5 to 25 at x 8, so its midpoint (8, 15) is the hot spot.
    list.append({"CURSEUR18", {8, 15}, [](QPainter& p) {
        QPainterPath beam;
        beam.moveTo(5, 5);
        beam.lineTo(11, 5);
        beam.moveTo(8, 5);
        beam.lineTo(8, 25);
        beam.moveTo(5, 25);
        beam.lineTo(11, 25);
        stroke(p, beam, 1.2);
        QPainterPath t;
        t.moveTo(16, 17);
        t.lineTo(28, 17);
        t.moveTo(22, 17);
        t.lineTo(22, 29);
        stroke(p, t, 2.2);
    }});
    list.append({"CURSEUR19", {7, 7}, [](QPainter& p) {
        cross(p, {7, 7});
        QPainterPath r;
        r.addRect(QRectF(12, 12, 17, 15));
        p.setBrush(Qt::NoBrush);
        // A solid halo under a dashed ink pen makes the gaps between the dashes show white rather
        // than clear.
        p.setPen(QPen(kHalo, 3.0));
        p.drawPath(r);
        p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        p.drawPath(r);
    }});
    list.append({"CURSEUR20", {3, 28}, [](QPainter& p) {
        // Same tip origin and angle as pencil, so this cursor shares the hot spot (3, 28).
        p.save();
        p.translate(3, 28);
        p.rotate(-45);
        QPainterPath glass, bulb;
        glass.moveTo(0, 0);
        glass.lineTo(4, -2.5);
        glass.lineTo(20, -2.5);
        glass.lineTo(20, 2.5);
        glass.lineTo(4, 2.5);
        glass.closeSubpath();
        fillShape(p, glass, kLight, 1.2);
        bulb.addRoundedRect(QRectF(20, -5, 12, 10), 4, 4);
        fillShape(p, bulb, kAccent, 1.2);
        p.restore();
    }});
    list.append({"CURSEUR21", {16, 16}, [](QPainter& p) {
        QPainterPath frame;
        // Same inward-corner pattern as stamp's ticks, with 6 px arms set 4 px in from the edges.
        for (const QPointF& k : {QPointF(4, 4), QPointF(28, 4), QPointF(4, 28), QPointF(28, 28)}) {
            const qreal sx = k.x() < 16 ? 1 : -1, sy = k.y() < 16 ? 1 : -1;
            frame.moveTo(k.x() + 6 * sx, k.y());
            frame.lineTo(k.x(), k.y());
            frame.lineTo(k.x(), k.y() + 6 * sy);
        }
        stroke(p, frame, 1.5);
        cross(p, {16, 16}, 5, 1.5);
    }});
    list.append({"CURSEUR22", {4, 27}, [](QPainter& p) {
        // A solid fill of the pail's lower part, local y 2 to 12, which the clip cuts to the
        // pail's shape.
        bucket(p, [](QPainter& q, const QPainterPath&) { q.fillRect(QRectF(-10, 2, 20, 10), kAccent); });
    }});
    // kind is turned into a QString in the capture, so each lambda owns its own copy of the code.
    for (const char* kind : {"G", "P", "CAR", "LD", "LG", "DD", "DG", "CR", "MO"})
        list.append({QStringLiteral("GOUT_%1").arg(kind), {16, 16},
                     [kind = QString(kind)](QPainter& p) { stamp(p, kind); }});
    for (int level = 1; level <= 10; ++level)
        list.append({QStringLiteral("AER%1").arg(level), {16, 16}, [level](QPainter& p) { spray(p, level); }});
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; anything else prints the usage and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cursors <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath's result is not checked; an unusable folder shows up as the first save failure.
    QDir().mkpath(folder);
    int written = 0;
    for (const Cursor& cursor : cursors()) {
        // A fresh image per cursor, filled transparent, because a new QImage's pixels are not
        // initialised.
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block, so its destructor ends painting before the text
            // is set and the image saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            cursor.draw(painter);
        }
        // Stored as a PNG text chunk, for example "3,28" for the pencils.
        image.setText(QStringLiteral("HotSpot"),
                      QStringLiteral("%1,%2").arg(cursor.hotSpot.x()).arg(cursor.hotSpot.y()));
        const QString path = folder + "/" + cursor.name + ".png";
        // The first write failure stops the run with status 1, and files already written stay in
        // place.
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++written;
    }
    std::printf("%d cursors written to %s\n", written, qPrintable(folder));
    return 0;
}
