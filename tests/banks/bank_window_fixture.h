#pragma once
// The main window over a data root that the test prepares: either the
// first start (the program makes the data root and its example pictures)
// or a data root laid out beforehand, with a collection folder for the
// working year so that the start asks nothing.

#include "shell/main_window_fixture.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QImage>

namespace qztest {

class BankWindowTest : public MainWindowTest {
protected:
    // The data root with a collection of this year, and nothing else.
    QString prepareDataRoot()
    {
        const QString root = dataFile(QString());
        QDir().mkpath(root + QStringLiteral("Images/%1/Printemps").arg(QDate::currentDate().year()));
        return root;
    }

    // A picture file below the data root (the format follows the extension).
    QImage picture(const QString& relative, int width, int height, QRgb colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        save(relative, image);
        return image;
    }
    void save(const QString& relative, const QImage& image)
    {
        const QString path = dataFile(relative);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(image.save(path)) << path.toStdString();
    }
    // Pictures of one pixel named by `pattern` ("%1" takes a four-digit
    // number), whatever their names' format: the banks read a picture by
    // its content.
    void numbered(const QString& folder, int n, const QString& pattern)
    {
        QDir().mkpath(dataFile(folder));
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(pixel.save(&buffer, "BMP"));
        for (int k = 0; k < n; ++k)
            ASSERT_TRUE(writeFile(dataFile(folder + u'/' + pattern.arg(k, 4, 10, QLatin1Char('0'))), bytes));
    }
    // How many sampled pixels of `preview` differ from `fabric`'s
    // top-left 8 x 8 tiled from the picture's corner.
    static int differingFromPattern(const QImage& preview, const QImage& fabric, const QRect& area)
    {
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); y += 5)
            for (int x = area.left(); x <= area.right(); x += 3)
                differing += (preview.pixel(x, y) & 0xFFFFFF) != (fabric.pixel(x % 8, y % 8) & 0xFFFFFF);
        return differing;
    }
    // The window's start over the prepared root, answering no box.
    TForm1* start()
    {
        ScriptedBoxes boxes;
        return buildWith(boxes);
    }
};

} // namespace qztest
