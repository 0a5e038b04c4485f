// Choosing the drawing colour: the swatch strips and family palettes as
// pictures, then the strips, the grid, the palette picture and the named
// pencil colours through the window.
#include "canvas/colour_pictures.h"
#include "drawing_fixture.h"

#include "platform/picture_files.h"
#include "platform/tcolorgrid.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QScrollArea>
#include <QSet>

#include <functional>

using namespace canvas;

TEST(ColourPictures, StripsPassThroughTheirKeyColours)
{
    struct Case {
        int strip, x;
        TColor colour;
    } cases[] = {
        {0, 0, RGB(0, 255, 255)},   {0, 30, RGB(127, 255, 255)}, {0, 59, RGB(249, 255, 255)},
        {1, 30, RGB(128, 128, 255)}, {2, 0, RGB(130, 0, 130)},   {2, 17, RGB(255, 0, 255)},
        {2, 30, RGB(255, 91, 255)},  {3, 28, RGB(255, 255, 0)},  {3, 30, RGB(255, 255, 71)},
        {4, 0, RGB(15, 15, 15)},     {5, 30, RGB(192, 255, 255)}, {6, 0, RGB(53, 0, 133)},
        {7, 29, RGB(0, 255, 0)},     {7, 59, RGB(255, 255, 255)}, {8, 59, RGB(255, 244, 244)},
    };
    for (const Case& c : cases) {
        const QImage strip = swatchStrip(c.strip);
        ASSERT_EQ(strip.size(), QSize(SwatchStripWidth, SwatchStripHeight));
        EXPECT_EQ(fromQRgb(strip.pixel(c.x, 0)), c.colour) << c.strip << " x=" << c.x;
        EXPECT_EQ(strip.pixel(c.x, 11), strip.pixel(c.x, 0));
    }
}

TEST(ColourPictures, FamiliesShareFilesAsTheGridDoes)
{
    EXPECT_EQ(paletteFamilyFile(0), QStringLiteral("pal_noir1.bmp"));
    EXPECT_EQ(paletteFamilyFile(7), QStringLiteral("pal_noir1.bmp"));
    EXPECT_EQ(paletteFamilyFile(8), QStringLiteral("pal_noir1.bmp"));
    EXPECT_EQ(paletteFamilyFile(13), QStringLiteral("pal_vi21.bmp"));
    EXPECT_EQ(paletteFamilyFile(5), QStringLiteral("pal_vi21.bmp"));
    EXPECT_EQ(paletteFamilyFile(16), QString());
    QSet<QString> files;
    QSet<QRgb> middles;
    for (int i = 0; i < 16; ++i) {
        files << paletteFamilyFile(i);
        const QImage family = paletteFamilyPicture(i);
        ASSERT_EQ(family.size(), QSize(PaletteWidth, PaletteHeight));
        EXPECT_EQ(family.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        middles << family.pixel(5, PaletteHeight / 2);
    }
    EXPECT_EQ(files.size(), 13);
    EXPECT_EQ(middles.size(), 13);
}

namespace {

class SwatchTest : public qztest::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        blankPage();
        chooseColour(clBlack);
        form->CleanCopyImage->Picture() = image->Picture();
    }
    // The strips and the palette lie on floating panels hidden at start:
    // their presses and the grid's pick are sent as the controls send them.
    static void pressOn(TImage* picture, int x, int y) { emit picture->MouseDown(Qt::LeftButton, {}, x, y); }
    void pickCell(int index)
    {
        form->CColorGrid1->setForegroundIndex(index);
        emit form->CColorGrid1->OnChange();
    }
    TColor penColour() const { return Canvas.PenColour; }
};

} // namespace

TEST_F(SwatchTest, ASwatchColoursTheNextRectangle)
{
    Canvas.ToolCode = tool::RectangleOutline;
    pressOn(form->Image1200, 0, 5);
    EXPECT_EQ(Canvas.CurrentColour, clRed);
    EXPECT_EQ(penColour(), clRed);
    EXPECT_EQ(form->Shape2->BrushColor(), clRed);
    EXPECT_EQ(form->Shape5->BrushColor(), clRed);
    EXPECT_EQ(Canvas.ToolCode, tool::RectangleOutline);
    stroke({{50, 50}, {80, 70}, {120, 90}});
    EXPECT_EQ(pixel(50, 60), clRed);
    EXPECT_EQ(pixel(70, 50), clRed);

    // The first two strips too give the drawing's pen and brush their colour.
    image->Canvas().Pen.Color = clBlack;
    pressOn(form->Image1120, 0, 0);
    EXPECT_EQ(Canvas.CurrentColour, RGB(0, 255, 255));
    EXPECT_EQ(image->Canvas().Pen.Color, RGB(0, 255, 255));
    EXPECT_EQ(image->Canvas().Brush.Color(), RGB(0, 255, 255));
    EXPECT_EQ(penColour(), RGB(0, 255, 255));
}

// Seen by a new designer: a rectangle, the pencil, a red swatch, then the
// brush ("Sélection du pinceau") and a click inside the rectangle filled it
// black; the undo took the fill away and the restitution did not bring it
// back. Each way of choosing red gives the fill that red.
TEST_F(SwatchTest, TheFillTakesTheSwatchColourAndTheRestitutionBringsItBack)
{
    struct Choice {
        const char* what;
        std::function<void()> choose;
        TColor colour;
    };
    const Choice choices[] = {
        {"named colour Rouge", [this] { form->sSpeedButton64->click(); }, RGB(255, 31, 31)},
        {"Rouge of the Crayons menu", [this] { form->Rouge1->trigger(); }, RGB(255, 31, 31)},
        {"red strip", [this] { pressOn(form->Image1200, 0, 5); }, clRed},
        {"cyan strip", [this] { pressOn(form->Image1120, 0, 5); }, RGB(0, 255, 255)},
    };
    for (const Choice& c : choices) {
        blankPage();
        Canvas.CurrentColour = clBlack;
        form->SetDrawingColour(clBlack);
        form->RectangleButton->Click();
        stroke({{100, 100}, {150, 130}, {200, 160}});
        ASSERT_EQ(pixel(100, 130), clBlack) << c.what;
        form->SpeedButton83->Click();
        c.choose();
        form->SpeedButton4->Click();
        ASSERT_EQ(Canvas.ToolCode, tool::SolidFill) << c.what;
        press(150, 130);
        release(150, 130);
        EXPECT_EQ(pixel(150, 130), c.colour) << c.what;
        EXPECT_EQ(pixel(100, 130), clBlack) << c.what;

        // The undo takes the fill away, the restitution brings it back.
        form->SpeedButton18->Click();
        EXPECT_EQ(pixel(150, 130), clWhite) << c.what;
        EXPECT_TRUE(form->SpeedButton114->isEnabled()) << c.what;
        form->SpeedButton114->Click();
        EXPECT_EQ(pixel(150, 130), c.colour) << c.what;
        EXPECT_EQ(pixelOf(form->FullSizeImage, 150, 130), c.colour) << c.what;

        // The next pencil diameter keeps the colour chosen.
        form->Diamtre2mm1Click();
        EXPECT_EQ(image->Canvas().Pen.Color, c.colour) << c.what;
    }
}

// The palette picture gives its colour to the pencil whatever the tool:
// the squares that show the pencil colour, the drawing's pen and the next
// pencil stroke all take it; an airbrush's stamp takes it too.
TEST_F(SwatchTest, ThePalettePictureGivesThePencilItsColourWhateverTheTool)
{
    QImage stamp(32, 32, QImage::Format_RGB32);
    stamp.fill(Qt::white);
    stamp.setPixel(4, 4, qRgb(1, 2, 3));
    form->SelectionImage->setPicture(stamp);
    for (tool::Code code : {tool::Marquee, tool::AirbrushType1, tool::Pencil}) {
        SCOPED_TRACE(int(code));
        chooseColour(clBlack);
        Canvas.ToolCode = code;
        pressOn(form->Image8, 3, canvas::PaletteHeight - 1);
        const TColor dark = Canvas.CurrentColour;
        ASSERT_NE(dark, clBlack);
        ASSERT_NE(dark, clWhite);
        EXPECT_EQ(penColour(), dark);
        EXPECT_EQ(form->Shape2->BrushColor(), dark);
        EXPECT_EQ(form->Shape5->BrushColor(), dark);
        EXPECT_EQ(image->Canvas().Pen.Color, dark);
        EXPECT_EQ(image->Canvas().Brush.Color(), dark);
        if (code == tool::AirbrushType1) {
            EXPECT_EQ(Canvas.BrushType1Colour, dark);
            EXPECT_EQ(fromQRgb(form->SelectionImage->Picture().image().pixel(4, 4)), dark);
        }
        // A pencil chosen by a diameter that keeps the colour draws in it.
        form->Diamtre5mm1Click();
        stroke({{100, 300}, {300, 300}});
        EXPECT_EQ(pixel(200, 300), dark);
        blankPage();
    }
}

TEST_F(SwatchTest, AGridChangeRecoloursTheAirbrushStamp)
{
    Canvas.ToolCode = tool::AirbrushType2;
    QImage stamp(32, 32, QImage::Format_RGB32);
    stamp.fill(Qt::white);
    for (int i = 0; i < 32; ++i)
        stamp.setPixel(i, i, qRgb(i * 7, 3, 9));
    form->SelectionImage->setPicture(stamp);
    pickCell(9);
    const TColor red = TCColorGrid::GridColor(9);
    EXPECT_EQ(Canvas.BrushType2Colour, red);
    EXPECT_EQ(penColour(), clBlack);
    const QImage& after = form->SelectionImage->Picture().image();
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(fromQRgb(after.pixel(i, i)), red);
        EXPECT_EQ(after.pixel((i + 5) % 32, i) & 0xFFFFFF, 0xFFFFFFu);
    }
    // A colour tool takes the grid's colour as the drawing colour.
    Canvas.ToolCode = tool::Line;
    Canvas.CurrentColour = clBlue;
    pickCell(10);
    EXPECT_EQ(penColour(), TCColorGrid::GridColor(10));
    EXPECT_EQ(form->Shape2->BrushColor(), TCColorGrid::GridColor(10));
    EXPECT_EQ(Canvas.CurrentColour, clBlue);
}

TEST_F(SwatchTest, GridIndexesLoadTheirFamilyFile)
{
    // A family file already in the data root is loaded as it stands.
    QImage black(10, 20, QImage::Format_RGB32);
    black.fill(QColor(1, 2, 3));
    ASSERT_TRUE(platform::saveBmp(black, dataFile(QStringLiteral("pal_noir1.bmp"))));
    for (int index : {7, 8, 0}) {
        form->Image8->setPicture(canvas::startPalettePicture());
        pickCell(index);
        EXPECT_EQ(form->Image8->Picture().Width(), 10) << index;
        EXPECT_EQ(form->Image8->Canvas().Pixels(5, 5), RGB(1, 2, 3)) << index;
    }
    // A missing one is made in the data root first; magenta and dark
    // magenta share it.
    pickCell(13);
    EXPECT_TRUE(QFileInfo::exists(dataFile(QStringLiteral("pal_vi21.bmp"))));
    const TColor magenta = form->Image8->Canvas().Pixels(5, canvas::PaletteHeight / 2);
    EXPECT_EQ(magenta, fromQRgb(canvas::paletteFamilyPicture(13).pixel(5, canvas::PaletteHeight / 2)));
    form->Image8->setPicture(canvas::startPalettePicture());
    pickCell(5);
    EXPECT_EQ(form->Image8->Canvas().Pixels(5, canvas::PaletteHeight / 2), magenta);
}

TEST_F(SwatchTest, ANamedColourTurnsTheEraserBackIntoThePencil)
{
    Canvas.ToolCode = tool::Pencil;
    Canvas.CurrentColour = clWhite;
    form->Shape5->setBrushColor(clWhite);
    image->Canvas().Brush.SetColor(clWhite);
    form->sSpeedButton64->click();
    const TColor rouge = RGB(255, 31, 31);
    EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
    EXPECT_EQ(penColour(), rouge);
    EXPECT_EQ(image->Canvas().Pen.Color, rouge);
    EXPECT_EQ(form->Shape2->BrushColor(), rouge);
    // The named colour is the pencil colour everywhere it shows and is read.
    EXPECT_EQ(Canvas.CurrentColour, rouge);
    EXPECT_EQ(form->Shape5->BrushColor(), rouge);
    EXPECT_EQ(image->Canvas().Brush.Color(), rouge);

    // Every named command, from its menu entry, gives its colour.
    struct Named {
        QAction* entry;
        TColor colour;
    } named[] = {
        {form->Noir1, RGB(0, 0, 0)},           {form->MenuItem237, RGB(96, 96, 96)},
        {form->Gristrsclair1, RGB(240, 240, 240)}, {form->Jaunetrsclair1, RGB(255, 255, 143)},
        {form->MenuItem252, RGB(255, 255, 143)},
    };
    for (const Named& n : named) {
        Canvas.ToolCode = tool::Marquee;
        n.entry->trigger();
        EXPECT_EQ(penColour(), n.colour);
        EXPECT_EQ(Canvas.ToolCode, tool::Pencil);
    }
}

// Seen on screen: the pencil panel opened as a tall box with wide empty rows,
// each 60 x 12 strip alone in a 64 x 64 cell and the panel stretched to 313.
TEST_F(SwatchTest, ThePencilPanelIsSizedToItsContent)
{
    form->SpeedButton83->Click();
    QFrame* panel = form->Panel13;
    ASSERT_TRUE(panel->isVisible());
    // It opens beside the colour names' panel, not over it.
    EXPECT_FALSE(panel->geometry().intersects(form->sPanel59->geometry()));
    const TImage* strips[] = {form->Image1120, form->Image1130, form->Image1140, form->Image1150, form->Image1160,
                              form->Image1170, form->Image1180, form->Image1190, form->Image1200};
    for (std::size_t k = 0; k < std::size(strips); ++k) {
        EXPECT_EQ(strips[k]->size(), QSize(SwatchStripWidth, SwatchStripHeight));
        if (k > 0) {
            EXPECT_EQ(strips[k]->pos(), strips[k - 1]->geometry().bottomLeft() + QPoint(0, 1));
        }
    }
    int lowest = 0;
    const QList<QWidget*> children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        if (child->isHidden())
            continue;
        EXPECT_TRUE(panel->rect().contains(child->geometry())) << child->objectName().toStdString();
        for (const QWidget* other : children)
            if (other != child && !other->isHidden()) {
                EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                    << child->objectName().toStdString() << " over " << other->objectName().toStdString();
            }
        lowest = std::max(lowest, child->geometry().bottom());
    }
    EXPECT_LE(panel->height() - lowest, 12);
}

TEST_F(SwatchTest, ThePencilPanelStopsAboveTheFootOfTheToolPane)
{
    QWidget* panel = form->Panel13;
    panel->move(10, 10);
    form->FloatingPanelMouseDown(panel, Qt::LeftButton, 5, 5);
    form->FloatingPanelMouseMove(panel, Qt::LeftButton, 5, 5 + form->sPanel8->height());
    EXPECT_EQ(panel->pos(), QPoint(10, 10));
    form->FloatingPanelMouseMove(panel, Qt::LeftButton, 5, 5 + form->sPanel8->height() - 360);
    EXPECT_EQ(panel->pos(), QPoint(10, form->sPanel8->height() - 350));
    form->FloatingPanelMouseMove(panel, Qt::LeftButton, 5 + form->ScrollBox5->width() + 100, 5);
    EXPECT_EQ(panel->x(), 10);
}
