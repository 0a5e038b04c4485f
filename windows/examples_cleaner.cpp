/*
 * Removes the chosen example pictures from the bank folders of a data root, and empties
 * Images/old, behind a small dialog. ExampleFoldersOf gives each kind its folders and fixed file
 * names. RemoveExamples reaches each folder through folderInsideDataRoot, which refuses links and
 * non-folders, and deletes only those names. EmptyEarlierVersions deletes the Images/old tree with
 * removeTree and creates it again. TForm11 polls its check boxes on a timer to enable the delete
 * button, removes the chosen kinds in ExampleKindOrder after one question, runs the
 * earlier-versions step after a question of its own, and reports failures in a message box.
 */
#include "windows/examples_cleaner.h"

#include "ui_examples_cleaner.h"

#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/tspeedbutton.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"
#include "windows/help_window.h"
#include "windows/window_support.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QTimer>

namespace {

// Numbered names: prefix + n + suffix for every n from `first` to `last`.
void addNumbered(QStringList& names, const char* prefix, int first, int last, const char* suffix = ".BMP")
{
    // Nothing is added when first is greater than last. "tissu", 1, 47 appends tissu1.BMP up to
    // tissu47.BMP, 47 names, after whatever names already holds.
    for (int n = first; n <= last; ++n)
        names << QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
}

// Names are appended in the order given, and RemoveExamples tries them in that order.
void addNames(QStringList& names, std::initializer_list<const char*> list)
{
    for (const char* name : list)
        names << QString::fromLatin1(name);
}

// ---- texts

// A removal that failed names at most this many of the files it could not
// remove.
constexpr int FailuresNamed = 10;

// ---- removal

// The folder `relative` of the data root when it is a real folder inside
// it (not a link leading elsewhere); empty otherwise.
QString folderInsideDataRoot(const QString& dataRoot, const QString& relative)
{
    // canonicalFilePath is empty for a root that does not exist, and otherwise resolves links in
    // the root itself, so the checks below start from its real location.
    const QString rootPath = QFileInfo(dataRoot).canonicalFilePath();
    if (rootPath.isEmpty())
        return {};
    QString path = rootPath;
    // Each part is checked on its own: for "accessoires/Bottes" both accessoires and Bottes must
    // be real folders, so a link anywhere along the way refuses the whole folder.
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Each part is looked up with findCaseInsensitive, and the path carries on from what it
        // returns.
        path = platform::findCaseInsensitive(path + QLatin1Char('/') + part);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir())
            return {};
    }
    // The result is an absolute path built on the canonical root.
    return path;
}

// Removes `path` and, for a folder, everything in it, without following
// links; adds what could not be removed to `failed`.
void removeTree(const QString& path, QStringList& failed)
{
    const QFileInfo info(path);
    // A link, even one to a folder, takes the file branch below, so only the link itself is
    // removed and its target is never entered.
    if (info.isDir() && !info.isSymLink()) {
        // Hidden and system entries are listed too, because any entry left behind would make rmdir
        // fail on a folder that is not empty.
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        // Depth first: the children go before their folder, since rmdir removes only an empty
        // folder.
        for (const QString& entry : entries)
            removeTree(path + QLatin1Char('/') + entry, failed);
        // When a child could not be removed this rmdir fails as well, so the child and every
        // folder above it up to path all land in failed.
        if (!QDir().rmdir(path))
            failed << path;
        return;
    }
    // This branch covers plain files and links of any kind, dangling ones included.
    if (!QFile::remove(path))
        failed << path;
}

} // namespace

QList<ExampleFolder> ExampleFoldersOf(ExampleKind kind)
{
    QStringList names;
    // Each kind but Accessories has one folder, and the counts follow from the lists: Fabrics has
    // 47 + 14 + 6 = 67 names.
    switch (kind) {
    case ExampleKind::Fabrics:
        addNumbered(names, "tissu", 1, 47);
        addNumbered(names, "tissu", 51, 64);
        addNames(names, {"tissu131.BMP", "tissu261.BMP", "tissu331.BMP", "tissu381.BMP", "tissu451.BMP",
                         "tissu600.BMP"});
        return {{QStringLiteral("Tissu"), names}};
    case ExampleKind::Canvases:
        addNames(names, {"barrerougeblanc.BMP", "BI_motif2.BMP", "BI_motif3.BMP", "BI_motif4.BMP", "tissage05.BMP"});
        addNumbered(names, "canvas", 1, 12);
        addNames(names, {"carreau.BMP", "canvasmaker.BMP", "canvasmaker9.BMP", "degrade-rouge.BMP", "duplique.BMP",
                         "duplique1.BMP", "eloigner.BMP", "eloigner1.BMP", "eloigner2.BMP", "mm.BMP", "mofif1.BMP",
                         "progression1.BMP", "ss.BMP"});
        addNumbered(names, "tissage", 1, 42);
        return {{QStringLiteral("canvas"), names}};
    case ExampleKind::Motifs:
        addNames(names, {"orangebl.BMP", "rougeblanc.BMP", "rougenoir1.BMP", "blancnoir.BMP", "blrounoir1.BMP",
                         "carre.BMP"});
        addNumbered(names, "motif", 1, 35);
        return {{QStringLiteral("Motifs"), names}};
    // Accessories spread over seven subfolders of accessoires, one ExampleFolder each, in the
    // table's order.
    case ExampleKind::Accessories: {
        const struct {
            const char* type;
            std::initializer_list<const char*> names;
        } types[] = {
            {"Bottes", {"bottes1_201.BMP", "bottes2_201.BMP", "bottes3_201.BMP"}},
            {"Chapeaux", {"chapeau_10.BMP", "chapeau_102.BMP"}},
            {"Chaussures", {"chaussure1_201.BMP", "chaussure2_203.BMP", "chaussure2_204.BMP", "chaussure3_204.BMP",
                            "chaussure4_101.BMP", "chaussure5_205.BMP"}},
            {"Colliers", {"collier1_201.BMP", "collier2_201.BMP", "collier3_201.BMP"}},
            {"Foulards", {"foulard1_204.BMP", "foulard2_101.BMP", "foulard3_201.BMP"}},
            {"Lunettes", {"lunette1_102.BMP", "lunette2_102.BMP"}},
            {"Sacs", {"sac1_203.BMP"}},
        };
        QList<ExampleFolder> folders;
        for (const auto& type : types) {
            QStringList typeNames;
            addNames(typeNames, type.names);
            folders.append({QStringLiteral("accessoires/") + QString::fromLatin1(type.type), typeNames});
        }
        return folders;
    }
    case ExampleKind::Mannequins:
        addNames(names, {"Enfant_301.BMP", "Enfant_302.BMP", "Femme_201.BMP", "Femme_202.BMP", "Femme_203.BMP",
                         "Femme_204.BMP", "Femme_205.BMP", "Homme_101.BMP", "Homme_102.BMP", "Homme_103.BMP",
                         "Homme_104.BMP"});
        return {{QStringLiteral("Mannequins"), names}};
    case ExampleKind::Garments:
        addNames(names, {"2femmes.BMP", "3femmes.BMP", "4femmes.BMP", "bustes1.BMP", "chemise100_201.BMP",
                         "chemise200_201.BMP", "chemise300_201.BMP", "chemise400_201.BMP", "chemise400_205.BMP",
                         "chemise600_201.BMP", "chemise600_205.BMP", "maillot200_301.BMP", "maillot100_301.BMP",
                         "maillot300_301.BMP", "maillot_102.BMP", "manteau10_201.BMP", "manteau20_201.BMP",
                         "manteau30_201.BMP", "pantalon10_201.BMP", "pantalon10_205.BMP", "pantalon20_201.BMP",
                         "pantalon30_201.BMP", "presentation1.BMP", "presentation4.BMP", "presentation7.BMP",
                         "presentation2.BMP", "presentation3.BMP"});
        return {{QStringLiteral("Images"), names}};
    }
    // Reached only for a value outside the enum, which yields no folder and so removes nothing.
    return {};
}

RemovalReport RemoveExamples(const QString& dataRoot, ExampleKind kind)
{
    RemovalReport removal;
    // Folders are taken in the listed order; lastFolder ends as the last one found, or stays empty
    // when none was.
    for (const ExampleFolder& examples : ExampleFoldersOf(kind)) {
        const QString folder = folderInsideDataRoot(dataRoot, examples.folder);
        if (folder.isEmpty())
            continue;   // a kind without its folder removes nothing anywhere else
        removal.lastFolder = folder;
        for (const QString& name : examples.names) {
            const QString path = platform::findCaseInsensitive(folder + QLatin1Char('/') + name);
            const QFileInfo file(path);
            // exists() is false for a dangling link, so the isSymLink test keeps such a link among
            // the files to remove instead of skipping it as absent.
            if (!file.exists() && !file.isSymLink())
                continue;
            // A link to a folder bearing an example name passes this test and is removed as a
            // link.
            if (file.isDir() && !file.isSymLink())
                continue;   // only files bear the examples' names
            // A failure is reported as the listed folder plus the name found on disk, e.g.
            // "Tissu/tissu3.BMP", relative to the data root.
            if (!QFile::remove(path))
                removal.failed << examples.folder + QLatin1Char('/') + file.fileName();
        }
    }
    return removal;
}

RemovalReport EmptyEarlierVersions(const QString& dataRoot)
{
    RemovalReport removal;
    // Unlike in RemoveExamples, a missing or linked Images folder counts as a failure, so the user
    // learns that Images/old was not emptied.
    const QString images = folderInsideDataRoot(dataRoot, QStringLiteral("Images"));
    if (images.isEmpty()) {
        removal.failed << QStringLiteral("Images/old");
        return removal;
    }
    removal.lastFolder = images;
    const QString old = platform::findCaseInsensitive(images + QStringLiteral("/old"));
    const QFileInfo info(old);
    QStringList failed;
    // When old is absent nothing is removed and it is only created below.
    if (info.exists() || info.isSymLink())
        removeTree(old, failed);
    // It is created again only when no entry of that name remains; if removal left it in place,
    // mkdir is not tried and only the entries removeTree listed are reported.
    if (!QDir(images).exists(QFileInfo(old).fileName()) && !QDir(images).mkdir(QStringLiteral("old")))
        failed << images + QStringLiteral("/old");
    // Paths under the canonical root lose the root and its slash: with root /data, the failure
    // /data/Images/old/a.bmp is reported as Images/old/a.bmp, while paths elsewhere stay absolute.
    const QString rootPath = QFileInfo(dataRoot).canonicalFilePath();
    for (const QString& path : failed)
        removal.failed << (path.startsWith(rootPath + QLatin1Char('/')) ? path.mid(rootPath.size() + 1) : path);
    return removal;
}

TForm11::TForm11(const QString& dataRoot, translations::Language languageId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TForm11>()),
      dataRoot_(dataRoot),
      languageId_(languageId)
{
    windows::initWindowResources();
    // setupUi must run before the pointer copies below, which only alias widgets the dialog owns
    // through ui_.
    ui_->setupUi(this);
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    GroupBox1 = ui_->GroupBox1;
    CheckBox1 = ui_->CheckBox1;
    CheckBox2 = ui_->CheckBox2;
    CheckBox3 = ui_->CheckBox3;
    CheckBox4 = ui_->CheckBox4;
    CheckBox5 = ui_->CheckBox5;
    CheckBox6 = ui_->CheckBox6;
    CheckBox7 = ui_->CheckBox7;
    CheckBox8 = ui_->CheckBox8;
    CheckBox9 = ui_->CheckBox9;
    SpeedButton1370 = ui_->SpeedButton1370;
    SpeedButton1 = ui_->SpeedButton1;
    SpeedButton2 = ui_->SpeedButton2;
    // The size is fixed, so the window cannot be resized.
    setFixedSize(windows::clientSizeForOuter(218, 407));
    SpeedButton1370->setGlyph(QIcon(QStringLiteral(":/glyphs/help.png")));

    setWindowTitle(translations::Message("windows.examples.title", languageId));
    // Each entry pairs a widget with a caption key and a hint key, read from the language tables
    // in languageId.
    windows::setTexts({{GroupBox1, "windows.examples.GroupBox1", nullptr},
                       {CheckBox1, "windows.examples.CheckBox1", nullptr},
                       {CheckBox2, "windows.examples.CheckBox2", nullptr},
                       {CheckBox9, "windows.examples.CheckBox9", nullptr},
                       {CheckBox4, "windows.examples.CheckBox4", nullptr},
                       {CheckBox3, "windows.examples.CheckBox3", nullptr},
                       {CheckBox5, "windows.examples.CheckBox5", nullptr},
                       {CheckBox6, "windows.examples.CheckBox6", nullptr},
                       {CheckBox7, "windows.examples.CheckBox7", nullptr},
                       {Label1, "windows.examples.Label1", nullptr},
                       {Label2, "windows.examples.Label2", nullptr},
                       {CheckBox8, "windows.examples.CheckBox8", nullptr},
                       {SpeedButton1370, nullptr, "windows.examples.SpeedButton1370.hint"},
                       {SpeedButton1, "windows.examples.SpeedButton1", "windows.examples.SpeedButton1.hint"},
                       {SpeedButton2, "windows.examples.SpeedButton2", "windows.examples.SpeedButton2.hint"}},
                      languageId);
    // The heading as wide as its text needs.
    windows::lineUp({Label1});

    // These are the delete, close and help buttons.
    connect(SpeedButton1, &TSpeedButton::OnClick, this, &TForm11::SpeedButton1Click);
    connect(SpeedButton2, &TSpeedButton::OnClick, this, &TForm11::SpeedButton2Click);
    connect(SpeedButton1370, &TSpeedButton::OnClick, this, &TForm11::SpeedButton1370Click);
    // Every change of the mannequin box, by the user or by the program,
    // gives the warning.
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm11::CheckBox4Click);

    // Every 500 ms Timer1Timer sets the delete button from the boxes, so the button follows a box
    // change within half a second; the dialog owns the timer.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TForm11::Timer1Timer);
    Timer1->start();
    windows::centreOnScreen(*this);
}

TForm11::~TForm11() = default;

// Maps each kind to its box; CheckBox2, CheckBox8 and CheckBox9 belong to no kind. nullptr comes
// back only for a value outside the enum, which SpeedButton1Click never passes because it walks
// ExampleKindOrder.
QCheckBox* TForm11::boxOf(ExampleKind kind) const
{
    switch (kind) {
    case ExampleKind::Fabrics:
        return CheckBox7;
    case ExampleKind::Canvases:
        return CheckBox6;
    case ExampleKind::Motifs:
        return CheckBox5;
    case ExampleKind::Accessories:
        return CheckBox3;
    case ExampleKind::Mannequins:
        return CheckBox4;
    case ExampleKind::Garments:
        return CheckBox1;
    }
    return nullptr;
}

void TForm11::Timer1Timer()
{
    // All nine boxes count, CheckBox8 included, so checking the earlier-versions box alone enables
    // the button.
    bool any = false;
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8,
                           CheckBox9})
        any = any || box->isChecked();
    SpeedButton1->setEnabled(any);
}

int TForm11::showBox(const std::string& key, const QString& text, unsigned flags)
{
    // The title key is the message key with ".title" appended, e.g.
    // "windows.examples.removed.title".
    return platform::messageBox(text, translations::Message(key + ".title", languageId_), flags);
}

bool TForm11::ask(const char* key)
{
    // Only a Yes answer returns true.
    return showBox(key, translations::Message(key, languageId_), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TForm11::report(const RemovalReport& removal)
{
    if (removal.ok()) {
        showBox("windows.examples.removed", translations::Message("windows.examples.removed", languageId_),
                MB_OK | MB_ICONINFORMATION);
        return;
    }
    // At most FailuresNamed paths are listed, one per line after the message: with 13 failures the
    // first 10 appear, then a line "...".
    QStringList named = removal.failed.mid(0, FailuresNamed);
    if (removal.failed.size() > FailuresNamed)
        named << QStringLiteral("...");
    showBox("windows.examples.not_removed",
            translations::Message("windows.examples.not_removed", languageId_) + named.join(QLatin1Char('\n')),
            MB_OK | MB_ICONWARNING);
}

void TForm11::CheckBox4Click()
{
    // Refusing the warning unchecks the box, so mannequins are removed only after a Yes.
    if (!ask("windows.examples.mannequin_warning"))
        CheckBox4->setChecked(false);
}

void TForm11::SpeedButton1Click()
{
    // The kinds question is asked only when at least one kind box is checked.
    bool anyKind = false;
    for (ExampleKind kind : ExampleKindOrder)
        anyKind = anyKind || boxOf(kind)->isChecked();
    if (anyKind && ask("windows.examples.kinds_question")) {
        RemovalReport all;
        // Kinds run in ExampleKindOrder; their failures gather into one report, and lastFolder
        // keeps the last kind that found a folder.
        for (ExampleKind kind : ExampleKindOrder) {
            if (!boxOf(kind)->isChecked())
                continue;
            const RemovalReport removal = RemoveExamples(dataRoot_, kind);
            all.failed << removal.failed;
            if (!removal.lastFolder.isEmpty())
                all.lastFolder = removal.lastFolder;
        }
        // The last folder entered stays current, as after each kind.
        if (!all.lastFolder.isEmpty())
            platform::setCurrentFolder(all.lastFolder);
        report(all);
    }
    // The earlier-versions step is separate, with its own question and its own report, so one
    // click can show two reports.
    if (CheckBox8->isChecked() && ask("windows.examples.earlier_versions_question")) {
        const RemovalReport removal = EmptyEarlierVersions(dataRoot_);
        if (!removal.lastFolder.isEmpty())
            platform::setCurrentFolder(removal.lastFolder);
        report(removal);
    }
}

void TForm11::SpeedButton2Click() { close(); }

void TForm11::SpeedButton1370Click()
{
    // The topic is stored in the shared Shell state before the window is built from it; the help
    // window lives on the stack, runs modally and is destroyed when it closes.
    Shell.HelpTopicId = help_topic::FromCommand;
    TForm12 help(Shell.HelpTopicId);
    platform::showModal(help);
}
