// The example pictures of a first start, drawn here.
#include "banks/starter_pictures.h"


#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/safe_write.h"
#include "translations/failure_texts.h"
#include "translations/language_tables.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>
#include <cmath>

namespace {

// The page size in pixels, shared by the mannequins and the lesson masks.
constexpr int PageWidth = 827;
constexpr int PageHeight = 1170;
// The lines of a lesson mask, wide enough to trace over.
constexpr int LessonMaskLineWidth = 6;

// Twelve motifs: 8 rows of 8 bits, set bits in the first colour.
struct Motif {
    // Row y of the motif is read as 8 pixels, with bit 7 as the leftmost pixel, as StarterFabric
    // reads it.
    std::array<quint8, 8> rows;
    QRgb ink;
    QRgb ground;
};
// StarterFabric bounds n to 1..12 and then takes entry n - 1.
const Motif Motifs[12] = {
    {{0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF}, 0x1F3A93, 0xE8EEF8},   // small squares
    {{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, 0xB22222, 0xFFF5E6},   // diagonal
    {{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, 0x222222, 0xF2F2F0},   // checks
    {{0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}, 0x2E8B57, 0xF0FFF0},   // diamonds
    {{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, 0x8B4513, 0xFAEBD7},   // stripes
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 0x4B0082, 0xE6E6FA},   // fine weave
    {{0x18, 0x18, 0xFF, 0xFF, 0x18, 0x18, 0x18, 0x18}, 0xC71585, 0xFFF0F5},   // crosses
    {{0x00, 0x66, 0x66, 0x00, 0x00, 0x66, 0x66, 0x00}, 0xFF8C00, 0xFFFFF0},   // dots
    {{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, 0x006400, 0xF5FFFA},   // saltire
    {{0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33}, 0x00008B, 0xF0F8FF},   // houndstooth-like
    {{0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1}, 0x800000, 0xFFE4E1},   // twill
    {{0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}, 0xDAA520, 0x2F2F4F},   // stars
};

// An opaque white page. Every example that is drawn with a painter starts from one.
QImage white(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Canvas n takes the size sizes[(n - 1) % 8] and a colour computed for each pixel. Any n outside
// 1..7 draws the herringbone.
QImage canvasPicture(int n)
{
    static const QSize sizes[8] = {{827, 1170}, {600, 800}, {400, 300}, {1000, 1400},
                                   {827, 1170}, {500, 700}, {700, 500}, {900, 1200}};
    const QSize size = sizes[(n - 1) % 8];
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 keeps one QRgb per pixel, so x indexes the scan line directly.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            int r = 0, g = 0, b = 0;
            switch (n) {
            case 1: // woven linen
                // Cells of 3 x 3 pixels alternate red between 200 and 230, with green 10 below red
                // and blue 40 below it.
                r = 200 + ((x / 3 + y / 3) % 2) * 30; g = r - 10; b = r - 40; break;
            case 2: // red and white bars
                r = 255; g = b = (x / 40) % 2 ? 255 : 40; break;
            case 3: // tartan
                r = ((x / 25) % 4 == 0 ? 200 : 40) + ((y / 25) % 4 == 0 ? 50 : 0);
                g = 60 + ((x + y) / 50 % 2) * 40; b = ((y / 25) % 3 == 0 ? 160 : 50); break;
            case 4: // denim
                r = 40 + (x * 7 + y * 3) % 25; g = 70 + (x * 5 + y * 11) % 30; b = 140 + (x + y * 2) % 50; break;
            case 5: // red gradient
                // Green and blue fall from 255 on the top row to 0 on the last. For the 1170-high
                // page, row 585 gives 255 - 149175 / 1169 = 255 - 127 = 128. The max with 1 keeps
                // a one-row image from dividing by zero.
                r = 255; g = b = 255 - 255 * y / std::max(1, size.height() - 1); break;
            case 6: // polka dots
                r = 30; g = 30; b = 90;
                // A near-white dot of radius 10 sits at the middle of each 50 x 50 cell.
                if (std::hypot(x % 50 - 25, y % 50 - 25) < 10) r = g = b = 245;
                break;
            case 7: // waves
                r = 0; g = int(120 + 100 * std::sin((x + 20 * std::sin(y / 30.0)) / 15.0)); b = 180; break;
            default: // herringbone
                // The sign of y flips every 8 rows, so the 6-pixel bands lean one way and then the
                // other.
                r = g = b = ((x + ((y / 8) % 2 ? y : -y)) / 6) % 2 ? 90 : 170; break;
            }
            // Each channel is clamped to 0..255 before the pixel is packed.
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return image;
}

// Draws a 120 x 100 picture of the type's shape; any name not matched draws the bow. The hue mixes
// the variant with the length of the type name: variant 0 of Bottes, which has 6 letters, gives 0
// * 47 + 6 * 31 = 186.
QImage accessory(const QString& type, int variant)
{
    QImage image = white(120, 100);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    const QColor fill = QColor::fromHsv((variant * 47 + type.size() * 31) % 360, 160, 200);
    p.setBrush(fill);
    if (type == "Bottes") {
        p.drawPolygon(QPolygon({{35, 10}, {60, 10}, {60, 70}, {95, 78}, {95, 92}, {35, 92}}));
    } else if (type == "Chapeaux") {
        p.drawEllipse(QRect(10, 60, 100, 25));
        p.drawRect(QRect(35, 20, 50, 50));
    } else if (type == "Chaussures") {
        p.drawPolygon(QPolygon({{10, 75}, {50, 55}, {75, 40}, {110, 70}, {110, 88}, {10, 88}}));
    } else if (type == "Sacs") {
        p.drawRect(QRect(20, 40, 80, 50));
        p.setBrush(Qt::NoBrush);
        // Qt angles are in sixteenths of a degree, so 180 * 16 is a half turn. Here it is the
        // upper half, forming the handle above the body.
        p.drawArc(QRect(38, 15, 44, 50), 0, 180 * 16);
    } else if (type == "Boutons") {
        p.drawEllipse(QRect(25, 15, 70, 70));
        p.setBrush(Qt::white);
        for (const QPoint c : {QPoint(50, 40), QPoint(70, 40), QPoint(50, 60), QPoint(70, 60)})
            p.drawEllipse(c, 5, 5);
    } else if (type == "Boucles") {
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRect(20, 20, 80, 60), 10, 10);
        p.drawLine(60, 20, 60, 80);
    } else if (type == "Ceintures") {
        p.drawRect(QRect(5, 40, 110, 20));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(45, 32, 30, 36));
    } else if (type == "Colliers") {
        p.setBrush(Qt::NoBrush);
        // The lower half of an ellipse that reaches above the image, drawn as the chain. The brush
        // is restored before the pendant is drawn.
        p.drawArc(QRect(15, -20, 90, 100), 180 * 16, 180 * 16);
        p.setBrush(fill);
        p.drawEllipse(QPoint(60, 82), 8, 10);
    } else if (type == "Cravates") {
        p.drawPolygon(QPolygon({{52, 5}, {68, 5}, {64, 20}, {75, 80}, {60, 95}, {45, 80}, {56, 20}}));
    } else if (type == "Foulards") {
        p.drawPolygon(QPolygon({{10, 15}, {110, 15}, {60, 90}}));
    } else if (type == "Lunettes") {
        p.drawEllipse(QRect(12, 35, 40, 30));
        p.drawEllipse(QRect(68, 35, 40, 30));
        p.drawLine(52, 48, 68, 48);
    } else { // Noeud
        p.drawPolygon(QPolygon({{15, 25}, {60, 50}, {15, 75}}));
        p.drawPolygon(QPolygon({{105, 25}, {60, 50}, {105, 75}}));
        p.drawEllipse(QPoint(60, 50), 8, 8);
    }
    return image;
}

// On a 300 x 300 page, n = 1..5 draws a circle, square, triangle, star or heart, and any other n a
// rounded bar. The hue is n * 55 mod 360, for example 330 for n = 6.
QImage shapeObject(int n)
{
    QImage image = white(300, 300);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.setBrush(QColor::fromHsv(n * 55 % 360, 150, 220));
    switch (n) {
    case 1: p.drawEllipse(QRect(40, 40, 220, 220)); break;
    case 2: p.drawRect(QRect(50, 50, 200, 200)); break;
    case 3: p.drawPolygon(QPolygon({{150, 30}, {270, 260}, {30, 260}})); break;
    case 4: {
        QPolygon star;
        for (int k = 0; k < 10; ++k) {
            // Ten points 36 degrees apart, starting straight up, alternate between the outer
            // radius 120 and the inner radius 50.
            const double a = -M_PI / 2 + k * M_PI / 5;
            const int r = k % 2 ? 50 : 120;
            star << QPoint(150 + int(r * std::cos(a)), 150 + int(r * std::sin(a)));
        }
        p.drawPolygon(star);
        break;
    }
    case 5: {
        QPainterPath heart;
        heart.moveTo(150, 260);
        heart.cubicTo(20, 170, 60, 40, 150, 100);
        heart.cubicTo(240, 40, 280, 170, 150, 260);
        p.drawPath(heart);
        break;
    }
    default: p.drawRoundedRect(QRect(30, 90, 240, 120), 40, 40); break;
    }
    return image;
}

// The mask of drawing lesson n (1..3): a garment in black lines on a white
// page, all within the area the lessons score (700 x 750 pixels at the
// page's top-left), for the student to trace: a dress, a shirt, trousers.
QImage lessonMask(int n)
{
    QImage image = white(PageWidth, PageHeight);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, LessonMaskLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (n) {
    case 1: {   // a sleeveless A-line dress with a round neck and a waist seam
        p.drawPolygon(QPolygon({{280, 80}, {230, 100}, {240, 200}, {260, 300}, {150, 680}, {550, 680},
                                {440, 300}, {460, 200}, {470, 100}, {420, 80}}));
        p.drawArc(QRect(280, 40, 140, 90), 180 * 16, 180 * 16);
        p.drawLine(260, 300, 440, 300);
        break;
    }
    case 2: {   // a shirt with long sleeves, a collar and a button line
        p.drawPolygon(QPolygon({{270, 90}, {170, 130}, {70, 520}, {140, 540}, {220, 260}, {220, 660},
                                {480, 660}, {480, 260}, {560, 540}, {630, 520}, {530, 130}, {430, 90}}));
        p.drawPolyline(QPolygon({{270, 90}, {350, 180}, {430, 90}}));
        p.drawPolyline(QPolygon({{270, 90}, {300, 150}, {350, 180}, {400, 150}, {430, 90}}));
        p.drawLine(350, 180, 350, 660);
        // Five buttons, at y = 240, 330, 420, 510 and 600, just right of the button line.
        for (int y = 240; y <= 600; y += 90)
            p.drawEllipse(QPoint(370, y), 8, 8);
        break;
    }
    default: {   // trousers with a waistband, a fly and creases
        p.drawPolygon(QPolygon({{200, 60}, {500, 60}, {560, 710}, {400, 710}, {350, 260}, {300, 710},
                                {140, 710}}));
        p.drawLine(205, 110, 495, 110);
        p.drawPolyline(QPolygon({{350, 110}, {350, 230}, {320, 260}}));
        p.drawLine(230, 300, 220, 700);
        p.drawLine(470, 300, 480, 700);
        break;
    }
    }
    return image;
}

// One bank's examples: each picture's path below the data root and the
// drawing of the picture, made only when the file is written.
struct Example {
    QString relative;
    // draw runs only for a file found missing. jpeg chooses JPEG at quality 95 over BMP.
    std::function<QImage()> draw;
    bool jpeg;
};

struct ExampleBank {
    const char* name;   // the message of the bank's name
    QList<Example> examples;
};

// Writes the bank's missing examples as one batch: they take their names
// together, or none does. False with `reason` set when they could not.
bool writeMissing(const QString& root, const ExampleBank& bank, QStringList& written, int& missing,
                  platform::FileFailure& reason)
{
    platform::WriteBatch batch;
    QStringList paths;
    // missing counts every absent file, including those skipped after a failure, so a failure
    // reports the bank's whole shortfall.
    missing = 0;
    for (const Example& example : bank.examples) {
        // Folders and files are found whatever the case of their names.
        const qsizetype slash = example.relative.lastIndexOf(u'/');
        // Only the folder part is matched against the case on disk. The file name keeps the
        // example's spelling for writing and is matched again for the existence test.
        const QString folder = platform::findCaseInsensitive(root + u'/' + example.relative.left(slash));
        const QString path = folder + example.relative.mid(slash);
        if (QFileInfo::exists(platform::findCaseInsensitive(path)))
            continue;
        ++missing;
        // After the first failure nothing more is drawn or written; the loop only goes on
        // counting.
        if (reason.failed())
            continue;
        QDir().mkpath(folder);
        const QImage image = example.draw();
        const bool ok = example.jpeg ? platform::saveJpeg(image, path, 95, &reason)
                                     : platform::saveBmp(image, path, &reason);
        // A save that fails without saying why is reported as a picture not made, naming this
        // path.
        if (ok)
            paths << example.relative;
        else if (!reason.failed())
            reason = platform::FileFailure::of(platform::FailureKind::PictureNotMade, platform::FileAction::Write, path);
    }
    if (reason.failed())
        return false;   // the batch throws away what it holds
    // Only a whole commit adds the relative paths to written. A failed commit names the file it
    // stopped on.
    if (const platform::WriteResult committed = batch.commit(); !committed.ok()) {
        reason = committed.failure.naming(batch.failedPath());
        return false;
    }
    written << paths;
    return true;
}

} // namespace

// For example, n = 2 gives masque2.bmp.
QString lessonMaskFileName(int n)
{
    return QStringLiteral("masque%1.bmp").arg(n);
}

QImage StarterFabric(int n, int size)
{
    // An n outside 1..12 takes the nearest motif. Each pixel reads bit 7 - x % 8 of row y % 8: a
    // set bit gives the ink and a clear bit the ground, both made opaque. For example, x = 10 and
    // y = 3 read bit 5 of row 3.
    const Motif& m = Motifs[(qBound(1, n, 12) - 1)];
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = 0xFF000000u | ((m.rows[y % 8] >> (7 - x % 8)) & 1 ? m.ink : m.ground);
    }
    return image;
}

QImage StarterMannequin(int kind, int variant)
{
    QImage image = white(PageWidth, PageHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 3));
    p.setBrush(Qt::NoBrush);
    // Proportions: a child is smaller, a woman narrower at the waist.
    const double scale = kind == 2 ? 0.72 : 1.0;
    const double shoulder = (kind == 0 ? 130 : kind == 1 ? 112 : 95) + variant * 4;
    const double waist = kind == 1 ? 62 : kind == 0 ? 90 : 70;
    const double hip = kind == 1 ? 118 : kind == 0 ? 100 : 80;
    const double cx = PageWidth / 2.0;
    const double top = kind == 2 ? 300 : 80;
    auto Y = [&](double y) { return top + y * scale; };
    p.drawEllipse(QPointF(cx, Y(70)), 48 * scale, 62 * scale);                 // head
    p.drawLine(QPointF(cx - 18 * scale, Y(128)), QPointF(cx - 20 * scale, Y(160)));   // neck
    p.drawLine(QPointF(cx + 18 * scale, Y(128)), QPointF(cx + 20 * scale, Y(160)));
    QPainterPath body;                                                          // torso
    body.moveTo(cx - 20 * scale, Y(160));
    body.lineTo(cx - shoulder * scale, Y(185));
    body.quadTo(cx - (waist + 15) * scale, Y(330), cx - waist * scale, Y(420));
    body.quadTo(cx - hip * scale, Y(500), cx - hip * scale, Y(560));
    body.lineTo(cx + hip * scale, Y(560));
    body.quadTo(cx + hip * scale, Y(500), cx + waist * scale, Y(420));
    body.quadTo(cx + (waist + 15) * scale, Y(330), cx + shoulder * scale, Y(185));
    body.lineTo(cx + 20 * scale, Y(160));
    p.drawPath(body);
    // Draws the two lines of each arm and of each leg, mirrored by side = -1 and then 1.
    for (int side : {-1, 1}) {                                                  // arms and legs
        p.drawLine(QPointF(cx + side * shoulder * scale, Y(185)), QPointF(cx + side * (shoulder + 40) * scale, Y(560)));
        p.drawLine(QPointF(cx + side * (shoulder - 30) * scale, Y(230)), QPointF(cx + side * (shoulder + 5) * scale, Y(560)));
        p.drawLine(QPointF(cx + side * hip * scale, Y(560)), QPointF(cx + side * 55 * scale, Y(1040)));
        p.drawLine(QPointF(cx + side * 12 * scale, Y(600)), QPointF(cx + side * 22 * scale, Y(1040)));
    }
    return image;
}

StarterCopy WriteStarterPictures(const QString& dataRoot)
{
    StarterCopy copy;
    // An empty or missing data root returns an empty result, with nothing written.
    if (dataRoot.isEmpty() || !QFileInfo(dataRoot).isDir())
        return copy;
    ExampleBank fabrics{"banks.starter.fabrics", {}};
    for (int n = 1; n <= 12; ++n)
        fabrics.examples.append(
            {QStringLiteral("Tissu/tissu%1.BMP").arg(n), [n] { return StarterFabric(n); }, false});
    ExampleBank canvases{"banks.starter.canvases", {}};
    for (int n = 1; n <= 8; ++n)
        canvases.examples.append(
            {QStringLiteral("canvas/canvas%1.BMP").arg(n), [n] { return canvasPicture(n); }, false});
    ExampleBank mannequins{"banks.starter.mannequins", {}};
    const struct {
        const char* name;
        int kind;
        int variant;
    } figures[] = {{"Homme_101.BMP", 0, 0}, {"Homme_102.BMP", 0, 1}, {"Femme_201.BMP", 1, 0},
                   {"Femme_202.BMP", 1, 1}, {"Enfant_301.BMP", 2, 0}};
    for (const auto& m : figures)
        mannequins.examples.append({QStringLiteral("Mannequins/") + QLatin1String(m.name),
                                    [m] { return StarterMannequin(m.kind, m.variant); }, false});
    ExampleBank accessories{"banks.starter.accessories", {}};
    const struct {
        const char* folder;
        const char* name;
    } trims[] = {
        {"Bottes", "bottes1_201.BMP"},  {"Chapeaux", "chapeau_10.BMP"},   {"Chaussures", "chaussure1_201.BMP"},
        {"Sacs", "sac1_203.BMP"},       {"Boutons", "Boutons1_0.bmp"},    {"Boucles", "Boucles1_0.bmp"},
        {"Ceintures", "Ceintures1_0.bmp"}, {"Colliers", "collier1_201.BMP"}, {"Cravates", "Cravates1_0.bmp"},
        {"Foulards", "foulard1_204.BMP"}, {"Lunettes", "lunette1_102.BMP"}, {"Noeud", "Noeud1_0.bmp"},
    };
    // Each accessory is given the next variant, from 0 for Bottes to 11 for Noeud, captured by
    // value when its example is added.
    int variant = 0;
    for (const auto& a : trims)
        accessories.examples.append(
            {QStringLiteral("accessoires/%1/%2").arg(QLatin1String(a.folder), QLatin1String(a.name)),
             [type = QString::fromLatin1(a.folder), variant = variant++] { return accessory(type, variant); }, false});
    ExampleBank objects{"banks.starter.objects", {}};
    for (int n = 1; n <= 6; ++n)
        objects.examples.append(
            {QStringLiteral("Formes/Objet%1.JPG").arg(n), [n] { return shapeObject(n); }, true});
    ExampleBank lessons{"banks.starter.lessons", {}};
    for (int n = 1; n <= LessonMaskCount; ++n)
        lessons.examples.append({QString::fromLatin1(LessonMaskFolder) + u'/' + lessonMaskFileName(n),
                                 [n] { return lessonMask(n); }, false});

    // Each bank is written as its own batch, so a failure in one does not stop the next. failed
    // holds one entry per failed bank, in this order.
    for (const ExampleBank* bank : {&fabrics, &canvases, &mannequins, &accessories, &objects, &lessons}) {
        StarterBankFailure failure;
        if (writeMissing(dataRoot, *bank, copy.written, failure.pictures, failure.reason))
            continue;
        failure.name = bank->name;
        copy.failed.append(failure);
    }
    return copy;
}

StarterFailureBox StarterCopyFailureBox(const QList<StarterBankFailure>& failed, translations::Language language)
{

    // The text is the failure lead followed by one line per failed bank: its name, its count of
    // missing pictures and the reason, all in the given language.
    QString text = translations::Message("banks.starter.failure", language);
    for (const StarterBankFailure& bank : failed)
        text += translations::Message("banks.starter.line", language)
                    .arg(translations::Message(bank.name, language), QString::number(bank.pictures),
                         translations::FailureIn(bank.reason, language));
    return {text, translations::Message("projects.title", language)};
}
