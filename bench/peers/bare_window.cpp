// The peer of the start-up benchmark: a bare Qt program showing one picture
// of 827 x 1170 (the default page), reporting its first paint the way
// Qz2024 does.
#include "shell/first_paint_report.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QImage page(827, 1170, QImage::Format_RGB32);
    page.fill(Qt::white);
    QLabel view;
    view.setPixmap(QPixmap::fromImage(page));
    FirstPaintReport::watch(&view);
    view.show();
    return QApplication::exec();
}
