#pragma once
// The workbook browser: looks through the year and collection folders under
// the data root's Images folder. A folder list moves through the folders, a
// file list names the files of the folder shown with their count, a preview
// shows the selected picture and arrows step from file to file. It changes
// nothing on disk.
//
// The folder shown is always the current folder, and it stays current after
// the window closes: the opener relies on it, since the main window's
// handlers open files by bare name.

#include "translations/language.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QScrollArea;
class TDirectoryListBox;
class TFileListBox;
class TImage;
class TSpeedButton;
class TUpDown;
namespace Ui {
class TafficheForm;
}

// The folder-name label: the name from 7 characters up, "..." below; its
// text right-aligned above 20 characters.
struct WorkbookFolderLabel {
    QString text;
    bool rightAligned = false;
};
WorkbookFolderLabel FolderLabelFor(const QString& folderName);
// A selected file is previewed when its lower-case name holds "jpg" or
// "bmp"; a clicked one when its extension is ".BMP" (whatever the case).
bool PreviewedWhenSelected(const QString& fileName);
bool PreviewedWhenClicked(const QString& fileName);

class TafficheForm : public QDialog {
    Q_OBJECT

public:
    // `root` is the folder the browser starts at (the data root's Images
    // folder); the folder current now is the base folder.
    TafficheForm(const QString& root, translations::Language languageId, QWidget* parent = nullptr);
    ~TafficheForm() override;

    TImage* Image9 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    TFileListBox* FileListBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TImage* Image1 = nullptr;
    QCheckBox* StretchCheck = nullptr;
    TUpDown* UpDown1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    TSpeedButton* SpeedButton100 = nullptr;
    TSpeedButton* SpeedButton22 = nullptr;
    QFrame* Bevel2 = nullptr;

    void SpeedButton2Click();
    void StretchCheckClick();
    void DirectoryListBox1Change();
    void FileListBox1Change();
    void FileListBox1Click();
    void UpDown1Click();

    QString BaseFolder() const { return baseFolder_; }
    QString Root() const { return root_; }
    QString ShownFolder() const { return shownFolder_; }
    int FileCount() const { return fileCount_; }

private:
    // Selects item `index` of the file list as code does: no change event.
    void selectFile(int index);
    // What the list's change and the arrows do first; false when the folder
    // has no file.
    bool beginStep();
    // Makes the folder shown current and previews the selected file.
    void previewSelected();
    void loadPreview(const QString& fileName);

    std::unique_ptr<Ui::TafficheForm> ui_;
    // The language the browser speaks.
    translations::Language languageId_;
    QString baseFolder_;
    QString root_;
    QString shownFolder_;
    QString folderName_;
    int fileCount_ = 0;
};
