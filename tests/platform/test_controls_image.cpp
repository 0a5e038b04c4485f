// The picture control: placement, painting, transparency and mouse events.
#include "platform/timage.h"
#include "platform/ttransparent.h"
#include "support/painted_regions.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBackground = 0xFF336699;

// `widget` of `size`, its background the plain known colour.
void withBackground(QWidget& widget, QSize size)
{
    widget.resize(size);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// A parent with a plain known background, holding the control at (10, 10).
struct ImageHost {
    QWidget parent;
    TImage* image;
    ImageHost(int w, int h)
    {
        withBackground(parent, QSize(200, 200));
        image = new TImage(&parent);
        image->setGeometry(10, 10, w, h);
    }
    QRgb pixel(int controlX, int controlY)
    {
        return parent.grab().toImage().pixel(10 + controlX, 10 + controlY) | 0xFF000000u;
    }
};

// 4 x 2 picture: left half red, right half blue, bottom-left pixel green.
QImage quadPicture()
{
    QImage img(4, 2, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            img.setPixel(x, y, qRgb(0, 0, 255));
    img.setPixel(0, 1, qRgb(0, 255, 0));
    return img;
}

} // namespace

TEST(ControlsImage, PaintsOneToOneAtTopLeftAndLeavesTheRestToTheParent)
{
    ImageHost host(40, 40);
    host.image->setPicture(quadPicture());
    EXPECT_EQ(host.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(3, 0), qRgb(0, 0, 255));
    EXPECT_EQ(host.pixel(0, 1), qRgb(0, 255, 0));
    EXPECT_EQ(host.pixel(4, 0), kBackground);
    EXPECT_EQ(host.pixel(0, 2), kBackground);
}

TEST(ControlsImage, CenterPlacesThePictureInTheMiddle)
{
    ImageHost host(10, 10);
    host.image->setPicture(quadPicture());
    host.image->setCenter(true);
    EXPECT_EQ(host.image->DestRect(), QRect(3, 4, 4, 2));
    EXPECT_EQ(host.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(2, 4), kBackground);
}

TEST(ControlsImage, StretchScalesWithoutSmoothing)
{
    ImageHost host(40, 20);
    host.image->setPicture(quadPicture());
    host.image->setStretch(true);
    // Each picture pixel covers 10 x 10 control pixels, edges kept sharp.
    EXPECT_EQ(host.pixel(19, 0), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(20, 0), qRgb(0, 0, 255));
    EXPECT_EQ(host.pixel(9, 19), qRgb(0, 255, 0));
    EXPECT_EQ(host.pixel(10, 19), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(39, 19), qRgb(0, 0, 255));

    host.image->setProportional(true);
    host.image->resize(40, 40);
    EXPECT_EQ(host.image->DestRect(), QRect(0, 0, 40, 20));
}

TEST(ControlsImage, TransparentPictureLeavesOutTheBottomLeftColour)
{
    ImageHost host(8, 8);
    QImage img = quadPicture();
    img.setPixel(3, 0, qRgb(0, 255, 0));   // a second pixel of the key colour
    host.image->setPicture(img);
    host.image->Picture().Transparent = true;
    host.image->Refresh();
    EXPECT_EQ(host.pixel(0, 1), kBackground);
    EXPECT_EQ(host.pixel(3, 0), kBackground);
    EXPECT_EQ(host.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(2, 0), qRgb(0, 0, 255));

    // Drawing on the picture afterwards shows, without a stale transparent copy.
    {
        QPainter painter(&host.image->Picture().image());
        painter.fillRect(0, 0, 1, 1, QColor(0, 255, 0));
    }
    host.image->update();
    EXPECT_EQ(host.pixel(0, 0), kBackground);
    host.image->Picture().image().setPixel(3, 0, qRgb(1, 2, 3));
    host.image->update();
    EXPECT_EQ(host.pixel(3, 0), qRgb(1, 2, 3));

    // Stretched, each picture pixel covers 2 x 4 control pixels.
    host.image->setStretch(true);
    EXPECT_EQ(host.pixel(0, 3), kBackground);
    EXPECT_EQ(host.pixel(1, 7), kBackground);
    EXPECT_EQ(host.pixel(2, 7), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(host.pixel(7, 1), qRgb(1, 2, 3));
}

TEST(ControlsImage, AutoSizeTakesThePictureSize)
{
    ImageHost host(40, 40);
    host.image->setAutoSize(true);
    host.image->setPicture(quadPicture());
    EXPECT_EQ(host.image->size(), QSize(4, 2));
    host.image->Picture().SetSize(7, 9);
    host.image->Refresh();
    EXPECT_EQ(host.image->size(), QSize(7, 9));
}

TEST(ControlsImage, MouseEventsCarryControlCoordinates)
{
    ImageHost host(40, 20);
    host.image->setPicture(quadPicture());
    host.parent.show();
    std::vector<std::string> events;
    QObject::connect(host.image, &TImage::MouseDown,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                         events.push_back("down " + std::to_string(int(b)) + " " + std::to_string(int(m)) + " "
                                          + std::to_string(x) + "," + std::to_string(y));
                     });
    QObject::connect(host.image, &TImage::MouseMove, [&](Qt::KeyboardModifiers, int x, int y) {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    });
    QObject::connect(host.image, &TImage::MouseUp, [&](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
        events.push_back("up " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
    });
    QObject::connect(host.image, &TImage::Click, [&] { events.push_back("click"); });
    QObject::connect(host.image, &TImage::DblClick, [&] { events.push_back("dblclick"); });

    QTest::mousePress(host.image, Qt::LeftButton, Qt::ShiftModifier, QPoint(25, 7));
    QTest::mouseMove(host.image, QPoint(30, 8));
    QTest::mouseRelease(host.image, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    QTest::mouseClick(host.image, Qt::RightButton, Qt::NoModifier, QPoint(1, 2));
    const std::vector<std::string> expected = {
        "down 1 " + std::to_string(int(Qt::ShiftModifier)) + " 25,7",
        "move 30,8",
        "click",
        "up 1 30,8",
        "down 2 0 1,2",
        "up 2 1,2",
    };
    EXPECT_EQ(events, expected);

    // A double click: the first press and release make a click; the second
    // press reports DblClick, then the press, and its release is no click.
    events.clear();
    QTest::mouseClick(host.image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseDClick(host.image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(host.image, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const std::vector<std::string> expectedDouble = {
        "down 1 0 5,5", "click", "up 1 5,5", "dblclick", "down 1 0 5,5", "up 1 5,5",
    };
    EXPECT_EQ(events, expectedDouble);
}

TEST(ControlsImage, ToPictureMapsControlPointsThroughTheStretch)
{
    ImageHost host(40, 20);
    host.image->setPicture(quadPicture());
    struct Case {
        bool stretch;
        QPoint control;
        QPoint picture;
    };
    const Case cases[] = {
        {false, {3, 1}, {3, 1}},
        {false, {30, 15}, {30, 15}},
        {true, {0, 0}, {0, 0}},
        {true, {19, 9}, {1, 0}},
        {true, {20, 10}, {2, 1}},
        {true, {39, 19}, {3, 1}},
        {true, {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        host.image->setStretch(c.stretch);
        EXPECT_EQ(host.image->ToPicture(c.control), c.picture)
            << "stretch " << c.stretch << " at " << c.control.x() << "," << c.control.y();
    }
}

// A picture kept out of sight (the program's work pictures) is removed
// without painting its parent again where it lay.
TEST(ControlsImage, AHiddenControlGoesWithoutPaintingItsParent)
{
    QWidget window;
    window.resize(300, 200);
    auto* sibling = new QWidget(&window);
    sibling->setGeometry(0, 0, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* work = new TImage(&window);
    work->hide();
    work->resize(300, 200);
    QCoreApplication::processEvents();
    {
        qztest::PaintedRegions paints;
        delete work;
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.area(&window), 0);
        EXPECT_EQ(paints.area(sibling), 0);
    }
    // A control in sight leaves its place painted again.
    auto* shown = new TImage(&window);
    shown->setGeometry(10, 10, 50, 40);
    shown->show();
    QCoreApplication::processEvents();
    qztest::PaintedRegions paints;
    delete shown;
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.area(sibling), 50 * 40);
}

// A picture that covers its control with opaque pixels is all that is
// painted there: what lies under it (a layer beneath, the parent's
// background) is not painted again; a transparent or smaller picture lets
// it show, also after the picture was changed behind the control's back.
TEST(ControlsImage, AnOpaquePictureCoveringTheControlHidesWhatLiesUnder)
{
    QWidget window;
    withBackground(window, QSize(200, 150));
    auto* beneath = new QWidget(&window);
    beneath->setGeometry(0, 0, 200, 150);
    auto* image = new TImage(&window);
    image->setGeometry(10, 10, 120, 80);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    image->setPicture(picture);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    // What a repaint of the picture paints under it, once the change
    // before it has been painted.
    auto paintsUnder = [&] {
        QCoreApplication::processEvents();
        qztest::PaintedRegions paints;
        image->Refresh();
        QCoreApplication::processEvents();
        EXPECT_GT(paints.area(image), 0);
        return paints.area(beneath) + paints.area(&window);
    };
    EXPECT_EQ(paintsUnder(), 0);
    image->setTransparent(true);
    EXPECT_GT(paintsUnder(), 0);
    image->setTransparent(false);
    EXPECT_EQ(paintsUnder(), 0);
    image->resize(130, 80);
    EXPECT_GT(paintsUnder(), 0);
    image->resize(120, 80);
    EXPECT_EQ(paintsUnder(), 0);

    // Made smaller through the picture itself and shown with a bare
    // update: the uncovered part shows the window's background again.
    QImage smaller(60, 80, QImage::Format_RGB32);
    smaller.fill(Qt::blue);
    image->Picture().setImage(smaller);
    image->update();
    const QImage shown = qztest::shownOnScreen(&window);
    EXPECT_EQ(shown.pixel(10 + 30, 10 + 40), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(10 + 100, 10 + 40), kBackground);
}

// A blank white picture, one to one or stretched, shows white where it lies
// and leaves the rest to the parent.
TEST(ControlsImage, ABlankWhitePictureShowsWhite)
{
    for (bool stretch : {false, true}) {
        SCOPED_TRACE(stretch);
        ImageHost host(180, 180);
        host.image->setStretch(stretch);
        host.image->setPicture(TBitmap(130, 130));
        ASSERT_TRUE(platform::sharesWhitePixels(host.image->Picture().image()));
        EXPECT_EQ(host.pixel(5, 5), qRgb(255, 255, 255));
        EXPECT_EQ(host.pixel(129, 129), qRgb(255, 255, 255));
        EXPECT_EQ(host.pixel(150, 10), stretch ? qRgb(255, 255, 255) : kBackground);
    }
}

// The transparent copy a control shows: every pixel of the key colour goes,
// whatever its place in the row, the others turn opaque; asked for an area,
// only that area is written.
TEST(ControlsImage, TheKeyColourIsLeftOutAtEveryPlaceOfARow)
{
    const QRgb key = qRgb(250, 250, 250);
    QImage picture(13, 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x * 7 + y * 3) % 4 == 0 ? key : qRgb(x * 19, y * 70, 255 - x));
    picture.setPixel(0, 2, key);                     // the bottom-left pixel names the key
    picture.setPixel(12, 0, key);                    // the last pixel of a row
    picture.setPixel(5, 1, qRgb(250, 250, 251));     // one step from the key
    const QImage out = KeyOutTransparentColor(picture);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            EXPECT_EQ(out.pixel(x, y), (p & 0xFFFFFFu) == (key & 0xFFFFFFu) ? 0u : p | 0xFF000000u) << x << "," << y;
        }

    // An area not starting on a multiple of four pixels.
    QImage part(picture.size(), QImage::Format_ARGB32_Premultiplied);
    part.fill(0x12345678u);
    const QRect area(3, 1, 9, 2);
    KeyOutTransparentColor(picture, part, area);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(part.pixel(x, y), area.contains(x, y) ? out.pixel(x, y) : 0x12345678u) << x << "," << y;

    // A picture with its own alpha keeps what is not opaque key colour.
    QImage translucent(5, 1, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(qRgba(0, 0, 0, 0));
    translucent.setPixel(0, 0, qRgb(10, 20, 30));          // the key, opaque
    translucent.setPixel(1, 0, qRgb(10, 20, 30));
    // The key's colour, half covering (premultiplied as it stands).
    reinterpret_cast<QRgb*>(translucent.scanLine(0))[2] = qRgba(10, 20, 30, 128);
    const QImage kept = KeyOutTransparentColor(translucent);
    EXPECT_EQ(kept.pixel(1, 0), 0u);
    EXPECT_EQ(reinterpret_cast<const QRgb*>(kept.constScanLine(0))[2], qRgba(10, 20, 30, 128));
    EXPECT_EQ(reinterpret_cast<const QRgb*>(kept.constScanLine(0))[3], 0u);
}

// A transparent picture shown one to one in the middle of its control,
// taller than the rows keyed out at a time: every part of it shows, through
// the whole control and through a part repainted alone; a blank white one
// lets everything under it show.
TEST(ControlsImage, ATransparentPictureShowsWholeAndInPart)
{
    QWidget parent;
    withBackground(parent, QSize(360, 500));
    auto* image = new TImage(&parent);
    image->setGeometry(10, 10, 320, 460);
    image->setCenter(true);   // the picture at (10, 10) in the control
    QImage picture(300, 440, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        picture.setPixel((y * 3) % 300, y, qRgb(200, 0, 0));
        for (int x = 100; x < 117; ++x)
            if (y >= 150 && y < 300)
                picture.setPixel(x, y, qRgb(0, 0, (x + y) % 256));
    }
    image->setPicture(picture);
    image->setTransparent(true);
    auto expected = [&](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        return p == 0xFFFFFFFFu ? kBackground : p;
    };

    const QImage whole = parent.grab().toImage();
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            wrong += (whole.pixel(20 + x, 20 + y) | 0xFF000000u) != expected(x, y);
    EXPECT_EQ(wrong, 0);

    // A part of the control repainted alone (its top-left corner lands on
    // the target's): the pixels wrong in it.
    auto wrongIn = [&](const QRect& part) {
        QImage target(part.size(), QImage::Format_ARGB32_Premultiplied);
        target.fill(0u);
        image->render(&target, QPoint(), QRegion(part), QWidget::RenderFlags());
        int count = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                const QPoint at = part.topLeft() + QPoint(x, y) - QPoint(10, 10);
                const bool keyed = picture.pixel(at) == 0xFFFFFFFFu;
                count += target.pixel(x, y) != (keyed ? 0u : expected(at.x(), at.y()));
            }
        return count;
    };
    // Off the picture's first column and row; then a narrow part, and the
    // whole again.
    EXPECT_EQ(wrongIn(QRect(17, 150, 101, 170)), 0);
    EXPECT_EQ(wrongIn(QRect(40, 10, 3, 440)), 0);
    EXPECT_EQ(parent.grab().toImage(), whole);

    image->setPicture(TBitmap(300, 440));
    const QImage blank = parent.grab().toImage();
    EXPECT_EQ(blank.pixel(20, 20) | 0xFF000000u, kBackground);
    EXPECT_EQ(blank.pixel(319, 459) | 0xFF000000u, kBackground);
    EXPECT_EQ(blank.pixel(160, 230) | 0xFF000000u, kBackground);
}
