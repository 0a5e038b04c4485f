#include "platform/picture_budget.h"

#include <QFileInfo>

namespace platform {

QString pictureTooLargeMessage(const QString& path, std::int64_t width, std::int64_t height)
{
    QString text = QStringLiteral("Cannot read \"%1\": the picture is too large").arg(QFileInfo(path).fileName());
    if (width > 0 && height > 0)
        text += QStringLiteral(" (%1 x %2 pixels)").arg(width).arg(height);
    return text;
}

QString pictureDamagedMessage(const QString& path)
{
    return QStringLiteral("Cannot read \"%1\": the picture data is damaged or incomplete")
        .arg(QFileInfo(path).fileName());
}

} // namespace platform
