// Files dropped on the main window: copied into the bank of the pane shown
// in the left pane (shape objects, accessories of the selected type, or
// models), never over a file of the same name.
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_budget.h"
#include "platform/safe_read.h"
#include "platform/safe_write.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/message_boxes.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {

// The panes whose flag the import reads (OpenPaneFlags indices).
constexpr int ShapesPane = 0;
constexpr int CollectionsPane = 1;
constexpr int AccessoriesPane = 4;
constexpr int DrawingToolsPane = 5;
// More dropped files than this are imported only after a question.
constexpr int DropsWithoutQuestion = 50;
constexpr int MostFilesImported = 3999;

// Copies `source` into `folder` under `name` unless a file of that name is
// there; the folder is made when missing. True when the copy is in place.
bool copyInto(const QString& source, const QString& folder, const QString& name)
{
    const QString real = platform::findCaseInsensitive(folder);
    if (!QFileInfo(real).isDir() && !QDir().mkpath(real))
        return false;
    const QString target = real + u'/' + name;
    if (QFileInfo::exists(platform::findCaseInsensitive(target)))
        return false;
    // Only a regular file of a picture's size is read: anything else is
    // left out like a file that is no picture.
    QByteArray bytes;
    if (!platform::readFileWhole(source, platform::kPictureFileMaxBytes, bytes))
        return false;
    return platform::writeFileAtomically(target, bytes).ok();
}

bool importable(const QString& path, const QString& name)
{
    return IsBankPictureName(name) && QFileInfo(path).isFile();
}

} // namespace

void TForm1::DropFilesImport(const QStringList& paths)
{
    const int n = int(paths.size());
    if (n > DropsWithoutQuestion) {
        if (translations::ShowMessageBox("banks.import_question", "banks.title.spaced", MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return;
    }
    const bool* flags = Shell.OpenPaneFlags;
    for (int i = 0; i < n && i < MostFilesImported; ++i) {
        const QString& path = paths[i];
        const QString name = QFileInfo(path).fileName();
        if (flags[CollectionsPane]) {
            translations::ShowMessageBox("banks.collection_import", "banks.collection_import.title");
            return;
        }
        if (flags[ShapesPane]) {
            if (importable(path, name) && copyInto(path, BankPath(QStringLiteral("Formes")), name)) {
                ListBox7->addItem(name);
                ListBox7->repaint();
            }
        } else if (flags[AccessoriesPane]) {
            const QString type = AccessoryTypeFolder(ListBox5->currentRow());
            if (type.isEmpty()) {
                banks::tellNoAccessoryType();
                return;
            }
            if (importable(path, name) &&
                copyInto(path, BankPath(QStringLiteral("accessoires/") + type), name)) {
                ListBox2->addItem(name);
                ListBox2->repaint();
                ListBox5Click();
            }
        } else if (flags[DrawingToolsPane]) {
            if (!importable(path, name) || !ListBox9->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
                continue;
            if (copyInto(path, BankPath(QStringLiteral("Models")), name)) {
                ListBox9->addItem(name);
                ListBox9->repaint();
            }
        }
    }
}
