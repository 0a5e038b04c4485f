// The layers of the sources, as the includes show them: nothing in
// platform/ includes a file above it; a file of a window-free library
// includes only the platform, its own library and the libraries it links
// (the libraries and their files as the build lists them); and the folders
// that include each other both ways are exactly those that
// docs/ARCHITECTURE.md names, with their reason.

#include "support/test_support.h"
#include "translations/source_scan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// The repository files a file includes, by their paths from the root:
// `exists` tells whether a path names a file of the repository. A quoted
// include is looked for beside the includer first; an include that names
// no file of the repository (the system's, Qt's, a generated form header)
// is left out.
template <typename Exists>
QStringList repositoryIncludes(const QString& file, const QString& source, const Exists& exists)
{
    static const QRegularExpression include(QStringLiteral(R"(^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    const QString dir = QFileInfo(file).path();
    QStringList found;
    auto it = include.globalMatch(qztest::withoutComments(source));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(2);
        const QString beside = QDir::cleanPath(dir + QLatin1Char('/') + name);
        if (m.captured(1) == QLatin1String("\"") && dir != QLatin1String(".") && exists(beside))
            found << beside;
        else if (exists(QDir::cleanPath(name)))
            found << QDir::cleanPath(name);
    }
    return found;
}

QString folderOf(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }

using Includes = QMap<QString, QStringList>;

// A window-free library as the build lists it.
struct Library {
    QString name;
    QStringList links;
    QStringList files;
};

// The libraries of the manifest the configuration writes: "library <name>",
// "links <names>" and "file <path>" lines.
std::vector<Library> readManifest(const QString& text)
{
    std::vector<Library> libraries;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString key = line.section(QLatin1Char(' '), 0, 0);
        const QString value = line.section(QLatin1Char(' '), 1).trimmed();
        if (key == QLatin1String("library"))
            libraries.push_back({value, {}, {}});
        else if (key == QLatin1String("links") && !libraries.empty())
            libraries.back().links = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (key == QLatin1String("file") && !libraries.empty())
            libraries.back().files << value;
    }
    return libraries;
}

// Each include that goes up a layer, as "file -> included": a file of
// platform/ that includes one outside platform/, and a library file that
// includes one neither in platform/, nor in its library, nor in a library
// it links (directly or through another).
QStringList upwardIncludes(const Includes& includes, const std::vector<Library>& libraries)
{
    QHash<QString, const Library*> byName;
    for (const Library& library : libraries)
        byName.insert(library.name, &library);
    auto isPlatform = [](const QString& path) { return folderOf(path) == QLatin1String("platform"); };
    QStringList found;
    for (auto it = includes.begin(); it != includes.end(); ++it)
        if (isPlatform(it.key()))
            for (const QString& included : it.value())
                if (!isPlatform(included))
                    found << it.key() + QStringLiteral(" -> ") + included;
    for (const Library& library : libraries) {
        QSet<QString> allowed;
        QStringList pending{library.name};
        QSet<QString> reached;
        while (!pending.isEmpty()) {
            const QString name = pending.takeFirst();
            if (reached.contains(name) || !byName.contains(name))
                continue;
            reached.insert(name);
            const Library* lower = byName.value(name);
            for (const QString& file : lower->files)
                allowed.insert(file);
            pending << lower->links;
        }
        for (const QString& file : library.files)
            for (const QString& included : includes.value(file))
                if (!isPlatform(included) && !allowed.contains(included))
                    found << file + QStringLiteral(" -> ") + included;
    }
    return found;
}

using FolderPairs = std::set<std::pair<QString, QString>>;

// The pairs of folders whose files include each other's, each pair in
// name order.
FolderPairs twoWayFolders(const Includes& includes)
{
    std::set<std::pair<QString, QString>> oneWay;
    for (auto it = includes.begin(); it != includes.end(); ++it)
        for (const QString& included : it.value())
            if (folderOf(it.key()) != folderOf(included))
                oneWay.insert({folderOf(it.key()), folderOf(included)});
    FolderPairs pairs;
    for (const auto& [from, to] : oneWay)
        if (from < to && oneWay.count({to, from}))
            pairs.insert({from, to});
    return pairs;
}

// The pairs the architecture names: lines "- `a/` and `b/`: reason".
FolderPairs namedPairs(const QString& architecture)
{
    static const QRegularExpression pair(QStringLiteral(R"(^- `(\w+)/` and `(\w+)/`: \S)"),
                                         QRegularExpression::MultilineOption);
    FolderPairs pairs;
    auto it = pair.globalMatch(architecture);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pairs.insert(std::minmax(m.captured(1), m.captured(2)));
    }
    return pairs;
}

// The sources of both programs, their texts included, with the repository
// files each includes.
Includes programIncludes()
{
    const QString root = qztest::sourceDir();
    QStringList files = qztest::programSources();
    QDirIterator it(root + QStringLiteral("/translations"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.inc")}, QDir::Files);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    auto exists = [&root](const QString& path) { return QFileInfo(root + QLatin1Char('/') + path).isFile(); };
    Includes includes;
    for (const QString& file : files)
        includes.insert(file, repositoryIncludes(file, QString::fromUtf8(qztest::readFile(root + QLatin1Char('/') + file)),
                                                 exists));
    return includes;
}

QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

} // namespace

TEST(Layers, TheScanFindsIncludesAndTheirLayers)
{
    const QSet<QString> repository{QStringLiteral("canvas/fills.h"), QStringLiteral("canvas/engine.h"),
                                   QStringLiteral("shell/TForm1.h"), QStringLiteral("platform/bitmap.h"),
                                   QStringLiteral("effects/relief.h")};
    auto exists = [&](const QString& path) { return repository.contains(path); };
    // Beside the includer or from the root; comments, the system's headers
    // and generated ones are not files of the repository.
    EXPECT_EQ(repositoryIncludes(QStringLiteral("canvas/gradients.cpp"),
                                 QStringLiteral("#include \"fills.h\"\n  #  include \"platform/bitmap.h\"\n"
                                                "// #include \"shell/TForm1.h\"\n/* #include \"canvas/engine.h\" */\n"
                                                "#include <QImage>\n#include \"ui_about_box.h\"\n#include <effects/relief.h>\n"),
                                 exists),
              (QStringList{QStringLiteral("canvas/fills.h"), QStringLiteral("platform/bitmap.h"),
                           QStringLiteral("effects/relief.h")}));

    const std::vector<Library> libraries = readManifest(QStringLiteral(
        "library texts\nlinks\nfile translations/tables.h\n"
        "library effects_core\nlinks texts\nfile effects/relief.cpp\nfile effects/relief.h\n"
        "library canvas_core\nlinks effects_core\nfile canvas/fills.cpp\nfile canvas/fills.h\n"));
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[2].links, QStringList{QStringLiteral("effects_core")});
    const struct {
        const char* file;
        const char* included;
        bool upward;
    } cases[] = {
        {"canvas/fills.cpp", "canvas/fills.h", false},          // its own library
        {"canvas/fills.cpp", "effects/relief.h", false},        // a library it links
        {"canvas/fills.cpp", "translations/tables.h", false},   // through another
        {"canvas/fills.cpp", "platform/bitmap.h", false},       // the platform
        {"effects/relief.cpp", "canvas/fills.h", true},         // a library above
        {"effects/relief.h", "effects/zone_state.h", true},     // a file of qzapp
        {"canvas/fills.h", "shell/TForm1.h", true},             // the window
        {"platform/bitmap.h", "canvas/fills.h", true},          // above the platform
        {"platform/bitmap.h", "platform/canvas.h", false},
        {"shell/TForm1.h", "canvas/fills.h", false},            // qzapp may include anything
    };
    for (const auto& c : cases) {
        const Includes includes{{QString::fromUtf8(c.file), {QString::fromUtf8(c.included)}}};
        EXPECT_EQ(upwardIncludes(includes, libraries).size(), c.upward ? 1 : 0) << c.file << " -> " << c.included;
    }

    const Includes includes{
        {QStringLiteral("canvas/a.cpp"), {QStringLiteral("effects/b.h"), QStringLiteral("canvas/c.h")}},
        {QStringLiteral("effects/b.cpp"), {QStringLiteral("canvas/c.h")}},
        {QStringLiteral("shell/d.cpp"), {QStringLiteral("canvas/c.h")}},
    };
    EXPECT_EQ(twoWayFolders(includes), (FolderPairs{{QStringLiteral("canvas"), QStringLiteral("effects")}}));
    EXPECT_EQ(namedPairs(QStringLiteral("- `shell/` and `canvas/`: the fragment.\n- `a/` and `b/`:\n"
                                        "  - `c/` and `d/`: indented\n")),
              (FolderPairs{{QStringLiteral("canvas"), QStringLiteral("shell")}}));
}

TEST(Layers, NothingIncludesALayerAboveIt)
{
    const Includes includes = programIncludes();
    ASSERT_GT(includes.size(), 300);
    QFile manifest(QStringLiteral(QZ_LAYER_MANIFEST));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly)) << QZ_LAYER_MANIFEST;
    const std::vector<Library> libraries = readManifest(QString::fromUtf8(manifest.readAll()));
    ASSERT_GE(libraries.size(), 6u);
    for (const Library& library : libraries)
        for (const QString& file : library.files)
            EXPECT_TRUE(includes.contains(file)) << library.name.toStdString() << " lists " << file.toStdString();
    const QStringList upward = upwardIncludes(includes, libraries);
    EXPECT_TRUE(upward.isEmpty()) << text(upward).toStdString();
}

TEST(Layers, TheFoldersThatIncludeEachOtherAreThoseTheArchitectureNames)
{
    const FolderPairs found = twoWayFolders(programIncludes());
    const FolderPairs named = namedPairs(
        QString::fromUtf8(qztest::readFile(qztest::sourceDir() + QStringLiteral("/docs/ARCHITECTURE.md"))));
    for (const auto& [a, b] : found)
        EXPECT_TRUE(named.count({a, b})) << a.toStdString() << "/ and " << b.toStdString()
                                         << "/ include each other, but docs/ARCHITECTURE.md does not say why";
    for (const auto& [a, b] : named)
        EXPECT_TRUE(found.count({a, b})) << "docs/ARCHITECTURE.md names " << a.toStdString() << "/ and "
                                         << b.toStdString() << "/, which no longer include each other";
}
