/*
 * Checks the program's cursor table: ids 10 to 51, except 29, map to resource names and to
 * distinct 32 by 32 bitmap cursors once registerCursors has run, other positive ids fall back to
 * the arrow, and negative ids pick Qt's standard shapes. Pictures are compared by their pixels and
 * a hash of them, not by name.
 */
#include "platform/cursors.h"

#include <QBitmap>
#include <QCryptographicHash>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Ten to fifty-one is forty-two ids; leaving out 29 gives the forty-one that registerCursors
// reports.
QList<int> customIds()
{
    QList<int> ids;
    for (int id = 10; id <= 51; ++id)
        if (id != 29)
            ids << id;
    return ids;
}

} // namespace

TEST(Cursors, ResourceNamesByTheirIds)
{
    // Only ids 10 to 51 other than 29 have names; -21 is crHandPoint, so a standard cursor id has
    // no resource name either.
    const struct {
        int id;
        const char* name;
    } cases[] = {
        {10, "CURSEUR1"}, {11, "CURSEUR2"}, {28, "CURSEUR19"}, {30, "GOUT_G"},  {31, "GOUT_P"},
        {32, "GOUT_CAR"}, {33, "GOUT_LD"},  {34, "GOUT_LG"},   {35, "GOUT_DD"}, {36, "GOUT_DG"},
        {37, "GOUT_CR"},  {38, "GOUT_MO"},  {39, "AER1"},      {48, "AER10"},   {49, "CURSEUR20"},
        {50, "CURSEUR21"}, {51, "CURSEUR22"}, {5, ""}, {9, ""}, {29, ""}, {52, ""}, {0, ""}, {-21, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::cursorResourceName(c.id), QString::fromLatin1(c.name)) << c.id;
}

TEST(Cursors, TheFortyOneProgramCursorsAreDistinctPictures)
{
    EXPECT_EQ(platform::registerCursors(), 41);
    EXPECT_EQ(platform::registerCursors(), 41); // a second call adds nothing

    QSet<QByteArray> pictures;
    for (int id : customIds()) {
        ASSERT_TRUE(platform::hasCustomCursor(id)) << id;
        const QCursor cursor = platform::cursorForId(id);
        // Each program cursor is a bitmap cursor rather than one of Qt's built-in shapes.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(32, 32)) << id;
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(cursor.hotSpot())) << id;
        // A drawing on a transparent ground, not a filled square.
        int transparent = 0, drawn = 0;
        // A 32 by 32 picture has 1024 pixels, of which more than 200 must be transparent and more
        // than 20 drawn.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                (qAlpha(picture.pixel(x, y)) == 0 ? transparent : drawn) += 1;
        EXPECT_GT(transparent, 200) << id;
        EXPECT_GT(drawn, 20) << id;
        // Hashing the ARGB32 bytes lets the set count distinct pictures; two ids sharing one
        // picture would leave fewer than 41 entries.
        pictures.insert(QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()),
            QCryptographicHash::Sha1));
    }
    EXPECT_EQ(pictures.size(), 41);
    // Pencils point with their tip, the airbrush stamps with their centre.
    EXPECT_EQ(platform::cursorForId(10).hotSpot(), QPoint(3, 28));
    EXPECT_EQ(platform::cursorForId(39).hotSpot(), QPoint(16, 16));
}

TEST(Cursors, IdsWithoutAPictureShowTheArrow)
{
    platform::registerCursors();
    // Ids 0 to 9 and 52 lie outside the table, 29 is its gap, and 1000 is far beyond it.
    for (int id : {0, 1, 5, 6, 7, 8, 9, 29, 52, 1000}) {
        EXPECT_FALSE(platform::hasCustomCursor(id)) << id;
        EXPECT_EQ(platform::cursorForId(id).shape(), Qt::ArrowCursor) << id;
    }
}

TEST(Cursors, NegativeIdsAreTheStandardCursors)
{
    const struct {
        int id;
        Qt::CursorShape shape;
    } cases[] = {
        {platform::crDefault, Qt::ArrowCursor},       {platform::crNone, Qt::BlankCursor},
        {platform::crArrow, Qt::ArrowCursor},         {platform::crCross, Qt::CrossCursor},
        {platform::crIBeam, Qt::IBeamCursor},         {platform::crSizeNESW, Qt::SizeBDiagCursor},
        {platform::crSizeNS, Qt::SizeVerCursor},      {platform::crSizeNWSE, Qt::SizeFDiagCursor},
        {platform::crSizeWE, Qt::SizeHorCursor},      {platform::crUpArrow, Qt::UpArrowCursor},
        {platform::crHourGlass, Qt::WaitCursor},      {platform::crDrag, Qt::DragMoveCursor},
        {platform::crNoDrop, Qt::ForbiddenCursor},    {platform::crHSplit, Qt::SplitHCursor},
        {platform::crVSplit, Qt::SplitVCursor},       {platform::crMultiDrag, Qt::DragCopyCursor},
        {platform::crSQLWait, Qt::WaitCursor},        {platform::crNo, Qt::ForbiddenCursor},
        {platform::crAppStart, Qt::BusyCursor},       {platform::crHelp, Qt::WhatsThisCursor},
        {platform::crHandPoint, Qt::PointingHandCursor}, {platform::crSizeAll, Qt::SizeAllCursor},
        {-99, Qt::ArrowCursor},
    };
    // -99 names no standard cursor and so gives the arrow, like crDefault.
    for (const auto& c : cases)
        EXPECT_EQ(platform::cursorForId(c.id).shape(), c.shape) << c.id;
    EXPECT_EQ(platform::crHandPoint, -21);
    EXPECT_EQ(platform::crDrag, -12);
    EXPECT_EQ(platform::crSizeAll, -22);
}
