#include "windows/workbook_browser.h"

#include "ui_workbook_browser.h"

#include "platform/application.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/tfilelistbox.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "translations/failure_texts.h"
#include "translations/language_tables.h"
#include "windows/window_support.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int ShortestShownFolderName = 7;
constexpr int LongestLeftAlignedLabel = 20;

qsizetype characterCount(const QString& text)
{
    return text.toUcs4().size();
}

// Both lists scroll sideways over three times the file list's width.
void setScrollExtent(QListWidget& list, int extent)
{
    const int height = list.fontMetrics().height() + 2;
    for (int row = 0; row < list.count(); ++row)
        if (QListWidgetItem* item = list.item(row); item->sizeHint().width() != extent)
            item->setSizeHint(QSize(extent, height));
}

} // namespace

WorkbookFolderLabel FolderLabelFor(const QString& folderName)
{
    WorkbookFolderLabel label;
    label.text = characterCount(folderName) >= ShortestShownFolderName ? folderName : QStringLiteral("...");
    label.rightAligned = characterCount(label.text) > LongestLeftAlignedLabel;
    return label;
}

bool PreviewedWhenSelected(const QString& fileName)
{
    const QString lower = fileName.toLower();
    return lower.contains(QLatin1String("jpg")) || lower.contains(QLatin1String("bmp"));
}

bool PreviewedWhenClicked(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && fileName.mid(dot).toUpper() == QLatin1String(".BMP");
}

TafficheForm::TafficheForm(const QString& root, translations::Language languageId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::TafficheForm>()), languageId_(languageId)
{
    windows::initWindowResources();
    ui_->setupUi(this);
    Image9 = ui_->Image9;
    Label1 = ui_->Label1;
    Label2 = ui_->Label2;
    Label3 = ui_->Label3;
    Label4 = ui_->Label4;
    Label5 = ui_->Label5;
    DirectoryListBox1 = ui_->DirectoryListBox1;
    FileListBox1 = ui_->FileListBox1;
    ScrollBox1 = ui_->ScrollBox1;
    Image1 = ui_->Image1;
    StretchCheck = ui_->StretchCheck;
    UpDown1 = ui_->UpDown1;
    SpeedButton2 = ui_->SpeedButton2;
    SpeedButton100 = ui_->SpeedButton100;
    SpeedButton22 = ui_->SpeedButton22;
    Bevel2 = ui_->Bevel2;
    setFixedSize(680, 375);
    Image9->setPicture(QPixmap(QStringLiteral(":/glyphs/collection.png")).scaled(20, 22));
    SpeedButton22->setGlyph(QIcon(QStringLiteral(":/glyphs/trash.png")));
    UpDown1->setMin(0);
    UpDown1->setMax(100);
    UpDown1->setPosition(0);
    UpDown1->setWrap(false);

    connect(SpeedButton2, &TSpeedButton::OnClick, this, &TafficheForm::SpeedButton2Click);
    connect(StretchCheck, &QCheckBox::toggled, this, &TafficheForm::StretchCheckClick);
    connect(DirectoryListBox1, &TDirectoryListBox::OnChange, this, &TafficheForm::DirectoryListBox1Change);
    connect(FileListBox1, &TFileListBox::OnChange, this, &TafficheForm::FileListBox1Change);
    connect(FileListBox1, &TFileListBox::OnClick, this, &TafficheForm::FileListBox1Click);
    connect(UpDown1, &TUpDown::OnClick, this, &TafficheForm::UpDown1Click);
    DirectoryListBox1->setFileList(FileListBox1);

    // The base folder is the one current now; the browser starts at the
    // root (the base folder when the root is missing).
    // The preview's name label reads "preview" until a file is selected.
    Label3->setText(translations::Message("windows.browser.preview", languageId));
    baseFolder_ = platform::currentFolder();
    root_ = QFileInfo(root).isDir() ? platform::findCaseInsensitive(root) : baseFolder_;
    DirectoryListBox1->setDirectory(root_);

    setWindowTitle(translations::Message("windows.browser.title", languageId));
    windows::setTexts({{DirectoryListBox1, nullptr, "windows.browser.folder_hint"},
                       {SpeedButton2, "windows.browser.close", "windows.browser.close_hint"},
                       {Label4, "windows.browser.count", nullptr},
                       {Label1, "windows.browser.collection", nullptr},
                       {StretchCheck, "windows.browser.fit", "windows.browser.fit_hint"},
                       {UpDown1, nullptr, "windows.browser.arrows_hint"},
                       {SpeedButton100, "windows.browser.rename", nullptr}},
                      languageId);
    // The folder name follows the collection label when that label's text
    // needs more room in the interface font, and stops before the count.
    windows::lineUp({Label1});
    windows::lineUp({Label4, Label5});
    const int folderLeft = std::max(Label2->x(), Label1->geometry().right() + 1);
    Label2->setGeometry(folderLeft, Label2->y(), std::min(Label2->width(), Label4->x() - 1 - folderLeft),
                        Label2->height());

    const int extent = 3 * FileListBox1->width();
    for (QListWidget* list : {static_cast<QListWidget*>(DirectoryListBox1), static_cast<QListWidget*>(FileListBox1)}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setScrollExtent(*list, extent);
        connect(list, &QListWidget::itemSelectionChanged, this, [list, extent] { setScrollExtent(*list, extent); });
    }
    connect(DirectoryListBox1, &TDirectoryListBox::OnChange, this,
            [this, extent] { setScrollExtent(*DirectoryListBox1, extent); });
    connect(FileListBox1, &TFileListBox::OnChange, this, [this, extent] { setScrollExtent(*FileListBox1, extent); });
    windows::centreOnScreen(*this);
}

TafficheForm::~TafficheForm() = default;

void TafficheForm::SpeedButton2Click() { close(); }

void TafficheForm::StretchCheckClick()
{
    Image1->setStretch(StretchCheck->isChecked());
}

void TafficheForm::DirectoryListBox1Change()
{
    shownFolder_ = DirectoryListBox1->Directory();
    folderName_ = shownFolder_.mid(shownFolder_.lastIndexOf(QLatin1Char('/')) + 1);
    fileCount_ = FileListBox1->Count();
    const WorkbookFolderLabel label = FolderLabelFor(folderName_);
    Label2->setText(label.text);
    Label2->setAlignment((label.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    Label5->setText(QString::number(fileCount_));
}

void TafficheForm::selectFile(int index)
{
    const QSignalBlocker quiet(FileListBox1);
    FileListBox1->setItemIndex(index);
}

bool TafficheForm::beginStep()
{
    // Right after the list was filled for a new folder this is still the
    // count of the folder shown before.
    if (fileCount_ < 1)
        return false;
    // Forward past the last file comes back to the first; back stops at the
    // first (the arrows do not wrap).
    if (UpDown1->Position() == fileCount_)
        UpDown1->setPosition(0);
    if (FileListBox1->ItemIndex() < 0)
        selectFile(0);
    return true;
}

void TafficheForm::FileListBox1Change()
{
    if (!beginStep())
        return;
    if (UpDown1->Position() < 0)
        UpDown1->setPosition(0);
    previewSelected();
    UpDown1->setPosition(FileListBox1->ItemIndex());
    Label2->setText(folderName_);
    if (FileListBox1->ItemIndex() >= 0)
        Label3->setText(FileListBox1->Item(FileListBox1->ItemIndex()));
}

void TafficheForm::FileListBox1Click()
{
    const QString name = FileListBox1->Item(FileListBox1->ItemIndex());
    if (PreviewedWhenClicked(name))
        loadPreview(name);
}

void TafficheForm::UpDown1Click()
{
    if (!beginStep())
        return;
    selectFile(qMin(UpDown1->Position(), FileListBox1->Count() - 1));
    previewSelected();
}

void TafficheForm::previewSelected()
{
    // The folder shown becomes current; the selected file is previewed
    // when its name calls for it.
    platform::setCurrentFolder(FileListBox1->Directory());
    const int index = FileListBox1->ItemIndex();
    if (index < 0)
        return;
    const QString name = FileListBox1->Item(index);
    if (PreviewedWhenSelected(name))
        loadPreview(name);
}

void TafficheForm::loadPreview(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    // A file that cannot be read is reported as an error and the preview
    // keeps its picture. The file list lists the folder the folder list has
    // moved to, also while its change runs before the folder's.
    platform::FileFailure error;
    const QImage picture = platform::loadPicture(
        platform::findCaseInsensitive(FileListBox1->Directory() + QLatin1Char('/') + fileName), &error);
    if (picture.isNull()) {
        platform::showException(
            std::make_exception_ptr(platform::Exception(translations::FailureIn(error, languageId_))));
        return;
    }
    Image1->setPicture(picture);
    Image1->Refresh();
}
