/*
 * Reaches the system clipboard only when a GUI application object exists, and moves pictures
 * through it as 32-bit RGB: pictures with transparency are flattened onto white when taken, and
 * pictures are converted before they are put. dibSizes reports an image's header, pixel-data and
 * dimension sizes.
 */
#include "platform/clipboard.h"
#include "platform/bitmap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace platform {

namespace {

QClipboard* clipboard()
{
    // qobject_cast gives null when there is no application object or only a core one, so every
    // caller checks for null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

bool clipboardHasBitmap()
{
    QClipboard* board = clipboard();
    if (!board)
        return false;
    const QMimeData* data = board->mimeData();
    return data && data->hasImage();
}

QImage clipboardBitmap()
{
    // Checking first also covers a missing clipboard, so clipboard() below is not null.
    if (!clipboardHasBitmap())
        return {};
    const QImage image = clipboard()->image();
    if (image.isNull())
        return {};
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    // Painting over a white fill blends semi-transparent pixels with white instead of dropping
    // their alpha.
    QImage rgb(image.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    QPainter painter(&rgb);
    painter.drawImage(0, 0, image);
    return rgb;
}

void setClipboardBitmap(const QImage& bitmap)
{
    QClipboard* board = clipboard();
    if (!board)
        return;
    if (bitmap.isNull()) {
        board->clear();
        return;
    }
    board->setImage(bitmap.convertToFormat(QImage::Format_RGB32));
}

void setClipboardBitmap(const TBitmap& bitmap)
{
    setClipboardBitmap(bitmap.image());
}

void clearClipboard()
{
    if (QClipboard* board = clipboard())
        board->clear();
}

DibSizes dibSizes(const QImage& bitmap)
{
    DibSizes sizes;
    if (bitmap.isNull())
        return sizes;
    sizes.headerSize = 40; // the classic 40-byte bitmap information header
    sizes.width = bitmap.width();
    sizes.height = bitmap.height();
    // Computed in 64 bits, then narrowed; for example, 100x50 gives 100*4*50 = 20000 bytes.
    sizes.imageSize = std::int32_t(qint64(bitmap.width()) * 4 * bitmap.height());
    return sizes;
}

} // namespace platform
