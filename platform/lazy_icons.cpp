// Built without the shared precompiled header and with QT_STATICPLUGIN set
// (see platform/CMakeLists.txt): the plugin below is linked into the
// programs, not loaded from a folder.
#include "platform/lazy_icons.h"

#include <QFile>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QtPlugin>

#include <vector>

namespace {

int filesDecoded = 0;
int glyphsSmoothed = 0;

QPixmap readPicture(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? platform::readPng(fileName)
                                                                          : QPixmap(fileName);
}

// The program's own glyphs (resource files) are decoded once and shared by
// every icon made from them. Icons are made and drawn on the window thread
// only.
const QPixmap& decodedGlyph(const QString& fileName)
{
    // Kept until the process ends, past the application object.
    static auto* const shared = new QHash<QString, QPixmap>;
    const auto it = shared->find(fileName);
    if (it != shared->end())
        return *it;
    ++filesDecoded;
    return *shared->insert(fileName, readPicture(fileName));
}

// The icon of the program's glyph `fileName` (decoded as `glyph`) smoothed
// down to fit `size`, made once for each size and shared by every icon of
// the glyph. The glyphs are drawn at twice the size of most buttons: each
// look of a button (enabled, disabled, active) is made from this one small
// picture instead of smoothing the large one again for each, and its
// pixels are those Qt's icon of the large picture gives, which smooths first
// and makes the look after.
const QIcon& smallerGlyph(const QString& fileName, const QPixmap& glyph, QSize size)
{
    // Kept until the process ends, past the application object.
    static auto* const shared = new QHash<QString, QIcon>;
    const QString key = fileName + u'|' + QString::number(size.width()) + u'x' + QString::number(size.height());
    const auto it = shared->find(key);
    if (it != shared->end())
        return *it;
    ++glyphsSmoothed;
    return *shared->insert(key, QIcon(glyph.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A file on disk is decoded for its icon, as it may change.
QPixmap decodedPixmap(const QString& fileName)
{
    if (fileName.startsWith(u':'))
        return decodedGlyph(fileName);
    ++filesDecoded;
    return readPicture(fileName);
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
        if (!glyph_.isNull() && !size.isEmpty()
            && (glyph_.width() > size.width() || glyph_.height() > size.height()))
            return smallerGlyph(glyphFile_, glyph_, size).pixmap(size, mode, state);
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
        if (decoded_) {
            addDecoded(File{fileName, mode, state});
            glyph_ = QPixmap();
        } else {
            remember(fileName, mode, state);
        }
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        decodedIcon().addPixmap(pixmap, mode, state);
        glyph_ = QPixmap();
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
            // An icon of one of the program's glyphs alone, as the windows'
            // buttons have, is drawn smaller from the glyph's shared small
            // pictures.
            if (files_.size() == 1 && files_.front().name.startsWith(u':') && files_.front().mode == QIcon::Normal
                && files_.front().state == QIcon::Off) {
                glyphFile_ = files_.front().name;
                glyph_ = decodedGlyph(glyphFile_);
            }
            files_.clear();
        }
        return icon_;
    }

    std::vector<File> files_;
    bool decoded_ = false;
    QIcon icon_;
    // The program's glyph the icon holds alone, while it does (null else).
    QString glyphFile_;
    QPixmap glyph_;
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

int lazyIconFilesDecoded()
{
    return filesDecoded;
}

int lazyGlyphsSmoothed()
{
    return glyphsSmoothed;
}

} // namespace platform

#include "lazy_icons.moc"
