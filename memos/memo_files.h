#pragma once
// The files of a project folder: memo0.jpg .. memo20.jpg (the memos at
// quality 100), Historique/ (a second copy of each, at HistoryJpegQuality,
// only ever replaced), Infos/info.txt (the project record) and OLD/ (the
// removed memos, sauvegarde_MEMO_<n>.JPG).

#include <QString>
#include <QStringList>

class QListWidget;

namespace platform {
class FolderNames;
}

// JPEG quality of the memo files and of their history copies.
inline constexpr int MemoJpegQuality = 100;
inline constexpr int HistoryJpegQuality = 90;

namespace memo_files {

// "memo<slot>.jpg" and "sauvegarde_MEMO_<n>.JPG".
QString memoFileName(int slot);
QString removedMemoFileName(int n);

// The existing entry `name` of `folder`, found whatever the case of its
// letters; empty when there is none.
QString existingEntry(const QString& folder, const QString& name);
// The existing entry, or the path it would have; also from a reading of
// the folder made once for several names.
QString entryPath(const QString& folder, const QString& name);
QString entryPath(platform::FolderNames& folder, const QString& name);
// The folders a save made, removed again (deepest first, and only while
// empty) when the save does not keep them: a failed save leaves no folder
// behind, and never removes one that was there or that holds a file.
class MadeFolders {
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders();
    void add(const QString& folder) { made_ << folder; }
    void keep() { made_.clear(); }

private:
    QStringList made_;
};

// The folder `name` of `parent`, made when it is missing (and then noted
// in `made`); its path.
QString ensureFolder(const QString& parent, const QString& name, MadeFolders* made = nullptr);
QString ensureFolder(platform::FolderNames& parent, const QString& name, MadeFolders* made = nullptr);

// The first n = 1, 2, ... for which OLD holds no sauvegarde_MEMO_<n>.JPG.
int firstFreeRemovedMemoNumber(const QString& oldFolder);
// The JPEG files of an OLD folder, in listing order, at most
// OldMemoListCapacity of them.
QStringList listOldMemoFiles(const QString& oldFolder);

// Appends a memo list item (with its tick box, unticked).
void appendMemoItem(QListWidget* list, const QString& caption);
// Writes a lock state ("A" free, "V" locked, or empty) into a lock entry.
void setLockText(char (&entry)[50], const char* text);

} // namespace memo_files
