#include "platform/cursors.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <optional>

static void initCursorResources()
{
    Q_INIT_RESOURCE(cursors);
}

namespace platform {

namespace {

// The ids registered, each with its cursor once it has been asked for (a
// picture is decoded when its cursor is first shown); an id whose picture
// cannot be read keeps no cursor.
QHash<int, std::optional<QCursor>>& registry()
{
    static QHash<int, std::optional<QCursor>> cursors;
    return cursors;
}

bool g_registered = false;

QString cursorPath(int id)
{
    return QStringLiteral(":/platform/cursors/%1.png").arg(cursorResourceName(id));
}

Qt::CursorShape standardShape(int id)
{
    switch (id) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSize:
    case crSizeAll: return Qt::SizeAllCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

// Hot spot kept in the picture's "HotSpot" text ("x,y"); the centre when
// absent or unreadable.
QPoint hotSpotOf(const QImage& picture)
{
    const QStringList parts = picture.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (parts.size() == 2) {
        bool okX = false, okY = false;
        const int x = parts[0].trimmed().toInt(&okX), y = parts[1].trimmed().toInt(&okY);
        if (okX && okY && picture.rect().contains(x, y))
            return {x, y};
    }
    return picture.rect().center();
}

} // namespace

QString cursorResourceName(int id)
{
    static const char* const drops[] = {"GOUT_G", "GOUT_P", "GOUT_CAR", "GOUT_LD", "GOUT_LG",
                                        "GOUT_DD", "GOUT_DG", "GOUT_CR", "GOUT_MO"};
    if (id >= 10 && id <= 28)
        return QStringLiteral("CURSEUR%1").arg(id - 9);
    if (id >= 30 && id <= 38)
        return QString::fromLatin1(drops[id - 30]);
    if (id >= 39 && id <= 48)
        return QStringLiteral("AER%1").arg(id - 38);
    if (id >= 49 && id <= 51)
        return QStringLiteral("CURSEUR%1").arg(id - 29);
    return {};
}

namespace {

// The cursor of a registered id, decoded on its first use; null for an id
// without a picture.
const QCursor* customCursor(int id)
{
    const auto found = registry().find(id);
    if (found == registry().end())
        return nullptr;
    if (!found->has_value()) {
        // Qt's own PNG decoder, named: a guessed format would load every
        // image plugin of the system first.
        QImageReader reader(cursorPath(id), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            registry().erase(found);
            return nullptr;
        }
        const QPoint hot = hotSpotOf(picture);
        found->emplace(QPixmap::fromImage(picture), hot.x(), hot.y());
    }
    return &**found;
}

} // namespace

int registerCursors()
{
    if (!g_registered) {
        initCursorResources();
        for (int id = 10; id <= 51; ++id)
            if (!cursorResourceName(id).isEmpty() && QFile::exists(cursorPath(id)))
                registry().insert(id, std::nullopt);
        g_registered = true;
    }
    return int(registry().size());
}

bool hasCustomCursor(int id)
{
    return customCursor(id) != nullptr;
}

QCursor cursorForId(int id)
{
    if (const QCursor* cursor = customCursor(id))
        return *cursor;
    return QCursor(id < 0 ? standardShape(id) : Qt::ArrowCursor);
}

} // namespace platform
