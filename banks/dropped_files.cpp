// Files dropped on the main window: copied into the bank of the pane shown
// in the left pane (shape objects, accessories of the selected type, or
// models), never over a file of the same name.
#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "canvas/language_box.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/safe_write.h"
#include "shell/Qz6.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QFile>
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

using Message = canvas::LanguageBox;

// Shows a message that exists in French, English and Italian only.
void showInThreeLanguages(const Message* messages)
{
    if (BankLanguage() > 2)
        return;
    const Message& m = messages[BankLanguage()];
    platform::messageBox(QString::fromUtf8(m.text), QString::fromUtf8(m.title), MB_OK | MB_ICONINFORMATION);
}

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
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return platform::writeFileAtomically(target, file.readAll()).ok();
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
        static const Message questions[] = {
            {"Voulez vous importer tous ces fichiers, le temps d'importation \ndépendra du poids total des fichiers ?",
             "Message de Couturaline"},
            {"Want to import you all these files, because the time of import \nwill depend on the total weight of the "
             "files ?",
             "Message of Couturaline"},
            {"Volete importarvi tutti questi schedari, perché il tempo di importazione\n dipenderà dal peso totale "
             "degli schedari ?",
             " Messaggio di Couturaline"},
            {"Woll Sie Sie all diese Akten importieren, weil die Zeit von Import \nwird vom totalen Gewicht der Akten "
             "abhängen?",
             " Mitteilung von Couturaline"},
            {"Quiera importarlo todos estos archivos, porque el tiempo de importación \ndependerá del peso total de "
             "los archivos ?",
             " mensaje de Couturaline"},
        };
        const Message& q = questions[BankLanguage()];
        if (platform::messageBox(QString::fromUtf8(q.text), QString::fromUtf8(q.title), MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return;
    }
    const int32_t* flags = Shell.OpenPaneFlags;
    for (int i = 0; i < n && i < MostFilesImported; ++i) {
        const QString& path = paths[i];
        const QString name = QFileInfo(path).fileName();
        if (flags[CollectionsPane] == 1) {
            static const Message messages[3] = {
                {"Pour l'importation d'une collection complète (dossier + fichiers)!\nVeuillez utiliser l'outil "
                 "LOOKBOOK.",
                 "Message de Couturaline "},
                {"For the import of a complete collection (file + files)! \n Please use the tool LOOKBOOK. ",
                 "Message of Couturaline "},
                {"Per l'importazione di una collezione completa (schienale + schedari)! \n  Volete utilizzare "
                 "l'attrezzo LOOKBOOK. ",
                 " Messaggio di Couturaline "},
            };
            showInThreeLanguages(messages);
            return;
        }
        if (flags[ShapesPane] == 1) {
            if (importable(path, name) && copyInto(path, BankPath(QStringLiteral("Formes")), name)) {
                ListBox7->addItem(name);
                ListBox7->repaint();
            }
        } else if (flags[AccessoriesPane] == 1) {
            const QString type = AccessoryTypeFolder(ListBox5->currentRow());
            if (type.isEmpty()) {
                showInThreeLanguages(banks::NoAccessoryTypeBoxes);
                return;
            }
            if (importable(path, name) &&
                copyInto(path, BankPath(QStringLiteral("accessoires/") + type), name)) {
                ListBox2->addItem(name);
                ListBox2->repaint();
                ListBox5Click();
            }
        } else if (flags[DrawingToolsPane] == 1) {
            if (!importable(path, name) || !ListBox9->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
                continue;
            if (copyInto(path, BankPath(QStringLiteral("Models")), name)) {
                ListBox9->addItem(name);
                ListBox9->repaint();
            }
        }
    }
}
