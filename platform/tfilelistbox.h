#pragma once
// File list box (the files of a folder matching a mask, sorted by name) and
// directory list box (the folder, its parents and its subfolders as a tree).

#include <QListWidget>

class TFileListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString directory READ Directory WRITE setDirectory)
    Q_PROPERTY(QString mask READ Mask WRITE setMask)

public:
    explicit TFileListBox(QWidget* parent = nullptr);

    // The folder listed (an absolute path); set empty, the current folder.
    QString Directory() const { return directory_; }
    void setDirectory(const QString& directory);
    // One or more patterns separated by ';' ("*.bmp;*.jpg"); letters match
    // whatever their case.
    QString Mask() const { return mask_; }
    void setMask(const QString& mask);
    // Full path of the selected file, or empty. Setting it selects the file
    // (changing the folder when the path names another one).
    QString FileName() const;
    void setFileName(const QString& path);
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    int Count() const { return count(); }
    QString Item(int index) const;
    // Re-reads the folder.
    void Update();

signals:
    // The user clicked a file or moved the selection with the keys; comes
    // before the OnChange of that selection.
    void OnClick();
    // The selection changed (by the user or by code), or the list was filled
    // anew for a folder.
    void OnChange();
    void OnDblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectionMoved();

    bool userAction_ = false;
    QString directory_;
    QString mask_ = QStringLiteral("*.*");
};

class TDirectoryListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString directory READ Directory WRITE setDirectory)

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    // The open folder: its ancestors from the root are shown first, then the
    // folder itself, then its subfolders (sorted by name), indented.
    // Opening a folder makes it the current folder, refills the linked file
    // list, then fires OnChange. A folder that does not exist is refused.
    QString Directory() const { return directory_; }
    void setDirectory(const QString& directory);
    int OpenIndex() const { return openRow_; }
    // The folder of item `index` (an ancestor, the folder or a subfolder).
    QString GetItemPath(int index) const;
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    int Count() const { return count(); }
    // A file list box that follows this one's folder.
    void setFileList(TFileListBox* fileList);
    TFileListBox* FileList() const { return fileList_; }
    void Update();

signals:
    // The open folder changed.
    void OnChange();

protected:
    // Enter opens the selected folder.
    void keyPressEvent(QKeyEvent* event) override;
    // Shown before a folder was set: lists the current folder.
    void showEvent(QShowEvent* event) override;

private:
    void openItem(int index);

    QString directory_;
    QStringList paths_;
    int openRow_ = -1;
    TFileListBox* fileList_ = nullptr;
};
