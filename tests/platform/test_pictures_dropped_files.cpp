/*
 * Checks that local file paths come out of dropped data in drop order, whether read from the data
 * or from a drop event. Web addresses and plain text give no paths.
 */
#include "platform/dropped_files.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

TEST(DroppedFiles, LocalPathsInDropOrder)
{
    QMimeData data;
    const QString longName = QStringLiteral("/home/anne/") + QString(300, QLatin1Char('x')) + QStringLiteral(".bmp");
    data.setUrls({QUrl::fromLocalFile("/home/anne/Motifs/fleur.bmp"), QUrl("https://example.org/robe.jpg"),
                  QUrl::fromLocalFile("/home/anne/été/jupe plissée.jpg"), QUrl::fromLocalFile(longName)});
    // The web address is left out of the list. The accented path with a space keeps its text,
    // decoded from the UTF-8 source.
    const QStringList expected = {"/home/anne/Motifs/fleur.bmp", QString::fromUtf8("/home/anne/été/jupe plissée.jpg"),
                                  longName};
    EXPECT_EQ(platform::droppedFilePaths(&data), expected);
    EXPECT_TRUE(platform::dragCarriesFiles(&data));

    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(platform::droppedFilePaths(&event), expected);
}

TEST(DroppedFiles, NothingToTake)
{
    QMimeData text;
    text.setText("/home/anne/fleur.bmp");
    EXPECT_TRUE(platform::droppedFilePaths(&text).isEmpty());
    EXPECT_FALSE(platform::dragCarriesFiles(&text));

    QMimeData web;
    web.setUrls({QUrl("https://example.org/robe.jpg")});
    EXPECT_FALSE(platform::dragCarriesFiles(&web));
    // The cast picks the data overload over the drop-event one, so a null pointer gives an empty
    // list.
    EXPECT_TRUE(platform::droppedFilePaths(static_cast<const QMimeData*>(nullptr)).isEmpty());
}
