// Built without the shared precompiled header and with QT_STATICPLUGIN set
// (see platform/CMakeLists.txt): the plugin below is linked into the
// programs, not loaded from a folder.
#include "platform/lazy_icons.h"

#include "platform/work_ahead.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QtPlugin>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace {

int filesDecoded = 0;
int pixmapsScaledAhead = 0;

// A glyph decoded ahead, and its picture scaled ahead to each size at which
// the windows draw their glyphs, in the pixel format its pixmap holds.
struct GlyphAhead {
    QImage picture;
    QImage::Format drawnFormat = QImage::Format_Invalid;
    std::vector<std::pair<QSize, QImage>> drawn;
};

// The format QPixmap::fromImage gives a picture on a screen of 32-bit
// pixels: premultiplied when it has a pixel that is not opaque, else opaque.
// An icon checks it against the pixmap actually made before taking a
// picture scaled ahead.
QImage inPixmapFormat(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return premultiplied;
    }
    premultiplied.reinterpretAsFormat(QImage::Format_RGB32);
    return premultiplied;
}

// The size a pixmap icon draws `picture` at when asked for `size`: the
// picture's own when it fits, else scaled down to fit, its shape kept.
QSize drawnSize(QSize picture, const QSize& size)
{
    if (!picture.isNull() && (picture.width() > size.width() || picture.height() > size.height()))
        picture.scale(size, Qt::KeepAspectRatio);
    return picture;
}

// Icons made for files not decoded ahead yet, remembered at most: the main
// window's shown panes make a few hundred before it is painted.
constexpr qsizetype WantedFirstAtMost = 1024;

// The glyphs decoded ahead, by resource file name, until an icon takes them.
struct GlyphsAhead {
    QMutex mutex;
    QHash<QString, GlyphAhead> pictures;
    QList<QSize> drawnSizes;
    int decoded = 0;
    // Files an icon was made for, decoded before the others (the panes the
    // main window shows make theirs before it is painted), in that order.
    QStringList wantedFirst;
    // Files decoded ahead, or being decoded, in that order, and as a set.
    QStringList started;
    QSet<QString> startedSet;
    bool finished = false;
    std::atomic<bool> stop{false};
    std::unique_ptr<platform::WorkAhead> work;

    ~GlyphsAhead()
    {
        stop = true;
        work.reset();
    }

    void decodeFolder(const QString& folder)
    {
        QStringList files;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
            files.append(folder + QLatin1Char('/') + name);
        qsizetype next = 0;
        while (!stop) {
            const QString fileName = nextToDecode(files, next);
            if (fileName.isEmpty())
                return;
            GlyphAhead glyph;
            glyph.picture = platform::readPngImage(fileName);
            prepareDrawnSizes(glyph);
            const QMutexLocker lock(&mutex);
            pictures.insert(fileName, std::move(glyph));
            ++decoded;
        }
    }

    // The next of `files` to decode: the first one an icon was made for, else
    // the next by name from `next` on; empty once every one is started.
    QString nextToDecode(const QStringList& files, qsizetype& next)
    {
        const QMutexLocker lock(&mutex);
        QString fileName;
        while (fileName.isEmpty() && !wantedFirst.isEmpty()) {
            const QString wanted = wantedFirst.takeFirst();
            if (!startedSet.contains(wanted) && files.contains(wanted))
                fileName = wanted;
        }
        for (; fileName.isEmpty() && next < files.size(); ++next)
            if (!startedSet.contains(files.at(next)))
                fileName = files.at(next);
        if (fileName.isEmpty()) {
            finished = true;
            wantedFirst.clear();
        } else {
            started.append(fileName);
            startedSet.insert(fileName);
        }
        return fileName;
    }

    // An icon was made for `fileName`: decoded ahead before the others
    // when it is not yet.
    void want(const QString& fileName)
    {
        const QMutexLocker lock(&mutex);
        if (!finished && wantedFirst.size() < WantedFirstAtMost && !startedSet.contains(fileName))
            wantedFirst.append(fileName);
    }

    // The glyph scaled as a pixmap icon scales it when drawn at each of the
    // drawn sizes that needs a scaling: the same smooth transform of the
    // same pixels.
    void prepareDrawnSizes(GlyphAhead& glyph) const
    {
        if (glyph.picture.isNull() || drawnSizes.isEmpty())
            return;
        const QImage base = inPixmapFormat(glyph.picture);
        glyph.drawnFormat = base.format();
        for (const QSize& size : drawnSizes) {
            const QSize drawn = drawnSize(base.size(), size);
            if (drawn != base.size())
                glyph.drawn.emplace_back(size, base.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }

    // The glyph decoded ahead for `fileName`; false when there is none yet.
    bool take(const QString& fileName, GlyphAhead& glyph)
    {
        const QMutexLocker lock(&mutex);
        const auto it = pictures.find(fileName);
        if (it == pictures.end())
            return false;
        glyph = std::move(*it);
        pictures.erase(it);
        return true;
    }
};

GlyphsAhead& glyphsAhead()
{
    static GlyphsAhead ahead;
    return ahead;
}

QPixmap readPicture(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? platform::readPng(fileName)
                                                                          : QPixmap(fileName);
}

// A glyph decoded, and its pictures scaled ahead to the drawn sizes (made
// pixmaps when first drawn).
struct DecodedGlyph {
    QPixmap pixmap;
    std::vector<std::pair<QSize, QImage>> drawnAhead;
    std::vector<std::pair<QSize, QPixmap>> drawn;
};

// The program's own glyphs (resource files) are decoded once and shared by
// every icon made from them. Icons are made and drawn on the window thread
// only.
DecodedGlyph& decodedGlyph(const QString& fileName)
{
    // Kept until the process ends, past the application object.
    static auto* const shared = new QHash<QString, DecodedGlyph>;
    const auto it = shared->find(fileName);
    if (it != shared->end())
        return *it;
    DecodedGlyph glyph;
    GlyphAhead ahead;
    if (glyphsAhead().take(fileName, ahead)) {
        glyph.pixmap = QPixmap::fromImage(std::move(ahead.picture));
        // Taken only when the pixmap holds the pixels they were scaled from.
        if (!glyph.pixmap.isNull() && glyph.pixmap.toImage().format() == ahead.drawnFormat)
            glyph.drawnAhead = std::move(ahead.drawn);
    } else {
        glyph.pixmap = readPicture(fileName);
    }
    ++filesDecoded;
    return *shared->insert(fileName, std::move(glyph));
}

// A file on disk is decoded for its icon, as it may change.
QPixmap decodedPixmap(const QString& fileName)
{
    if (fileName.startsWith(u':'))
        return decodedGlyph(fileName).pixmap;
    ++filesDecoded;
    return readPicture(fileName);
}

// The glyph `fileName` as drawn at `size`, from its picture scaled ahead;
// null when it was not.
QPixmap drawnAhead(const QString& fileName, const QSize& size)
{
    DecodedGlyph& file = decodedGlyph(fileName);
    for (const auto& [at, pixmap] : file.drawn)
        if (at == size)
            return pixmap;
    for (auto it = file.drawnAhead.begin(); it != file.drawnAhead.end(); ++it)
        if (it->first == size) {
            const QPixmap pixmap = QPixmap::fromImage(std::move(it->second));
            file.drawn.emplace_back(size, pixmap);
            file.drawnAhead.erase(it);
            ++pixmapsScaledAhead;
            return pixmap;
        }
    return QPixmap();
}

class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(const QString& fileName) { remember(fileName, QIcon::Normal, QIcon::Off); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        decodedIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QIcon& icon = decodedIcon();
        // A glyph alone in its icon, drawn plainly at a size scaled ahead,
        // is the pixmap Qt's icon would scale (at one device pixel per
        // pixel, where it scales the picture to the size asked).
        if (!glyph_.isEmpty() && mode == QIcon::Normal && state == QIcon::Off && !(qApp->devicePixelRatio() > 1.0)) {
            const QPixmap ahead = drawnAhead(glyph_, size);
            if (!ahead.isNull())
                return ahead;
        }
        return icon.pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return decodedIcon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return decodedIcon().availableSizes(mode, state);
    }

    void addFile(const QString& fileName, const QSize&, QIcon::Mode mode, QIcon::State state) override
    {
        if (fileName.isEmpty())
            return;
        glyph_.clear();
        if (decoded_)
            addDecoded(File{fileName, mode, state});
        else
            remember(fileName, mode, state);
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        QIcon& icon = decodedIcon();
        glyph_.clear();
        icon.addPixmap(pixmap, mode, state);
    }

    // Asked by QIcon as soon as the engine is made: answered from the files'
    // presence, without decoding. A file present but not a picture shows as
    // an empty icon when drawn.
    bool isNull() override
    {
        if (decoded_)
            return icon_.isNull();
        for (const File& file : files_) {
            if (QFile::exists(file.name))
                return false;
        }
        return true;
    }

    QString key() const override { return QStringLiteral("QzLazyIconEngine"); }

    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    struct File {
        QString name;
        QIcon::Mode mode;
        QIcon::State state;
    };

    LazyIconEngine(const LazyIconEngine&) = default;

    void remember(const QString& fileName, QIcon::Mode mode, QIcon::State state)
    {
        for (const File& file : files_) {
            if (file.name == fileName && file.mode == mode && file.state == state)
                return;
        }
        files_.push_back(File{fileName, mode, state});
    }

    void addDecoded(const File& file)
    {
        const QPixmap pixmap = decodedPixmap(file.name);
        if (!pixmap.isNull())
            icon_.addPixmap(pixmap, file.mode, file.state);
    }

    // The icon of the decoded files (Qt's own pixmap icon: it makes the
    // disabled and selected looks and picks the size).
    QIcon& decodedIcon()
    {
        if (!decoded_) {
            decoded_ = true;
            for (const File& file : files_)
                addDecoded(file);
            const bool oneGlyph = files_.size() == 1 && files_.front().name.startsWith(u':')
                                  && files_.front().mode == QIcon::Normal && files_.front().state == QIcon::Off
                                  && !icon_.isNull();
            if (oneGlyph)
                glyph_ = files_.front().name;
            files_.clear();
        }
        return icon_;
    }

    std::vector<File> files_;
    bool decoded_ = false;
    // The program's glyph that is all this icon holds, once decoded.
    QString glyph_;
    QIcon icon_;
};

} // namespace

// Linked into the program rather than loaded from a folder: registered by
// installLazyIcons.
class QzLazyIconPlugin final : public QIconEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "lazy_icons.json")
public:
    QIconEngine* create(const QString& fileName) override { return new LazyIconEngine(fileName); }
};

extern const QStaticPlugin qt_static_plugin_QzLazyIconPlugin();

namespace platform {

void installLazyIcons()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qRegisterStaticPluginFunction(qt_static_plugin_QzLazyIconPlugin());
}

QIcon lazyIcon(const QString& fileName)
{
    if (fileName.startsWith(u':'))
        glyphsAhead().want(fileName);
    return QIcon(new LazyIconEngine(fileName));
}

QImage readPngImage(const QString& fileName)
{
    // With the format named and guessing off, the reader goes straight to
    // its own PNG decoder; guessing would first load every image plugin of
    // the system to ask each whether it reads PNG.
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap readPng(const QString& fileName)
{
    return QPixmap::fromImage(readPngImage(fileName));
}

void decodeGlyphsAhead(const QString& folder, const QList<QSize>& drawnSizes)
{
    GlyphsAhead& ahead = glyphsAhead();
    if (!ahead.work) {
        ahead.drawnSizes = drawnSizes;
        ahead.work = std::make_unique<WorkAhead>([&ahead, folder] { ahead.decodeFolder(folder); });
    }
}

int waitForGlyphsAhead()
{
    GlyphsAhead& ahead = glyphsAhead();
    if (ahead.work)
        ahead.work->waitForEnd();
    const QMutexLocker lock(&ahead.mutex);
    return ahead.decoded;
}

QStringList glyphsDecodedAhead()
{
    GlyphsAhead& ahead = glyphsAhead();
    const QMutexLocker lock(&ahead.mutex);
    return ahead.started;
}

int lazyIconFilesDecoded()
{
    return filesDecoded;
}

int lazyIconPixmapsScaledAhead()
{
    return pixmapsScaledAhead;
}

} // namespace platform

#include "lazy_icons.moc"
