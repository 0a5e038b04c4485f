/*
 * Two list widgets built on the folder helpers. The file list fills itself with the names of a
 * folder's files that match a mask. The directory list shows the path from the root down to an
 * open folder, followed by that folder's subfolders, and keeps each row's full path in paths_.
 * Opening a folder in the directory list makes it the current folder and passes it on to a linked
 * file list. The file list refills with its own signals blocked and then emits one OnChange. A
 * userAction_ flag, set around mouse and key handling, separates the user's selection moves, which
 * also emit OnClick, from moves made by code.
 */
#include "platform/tfilelistbox.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Absolute, clean, '/'-separated form of a folder, found whatever its case.
QString resolveFolder(const QString& folder)
{
    // An empty folder stands for the current folder.
    const QString path = folder.isEmpty() ? platform::currentFolder() : folder;
    // The path goes through findCaseInsensitive before QDir::cleanPath makes it absolute and drops
    // '.' and '..' parts.
    return QDir::cleanPath(QFileInfo(platform::findCaseInsensitive(path)).absoluteFilePath());
}

// Names of the files of `folder` matching any of the ';'-separated patterns
// of `mask`, in the order of the folder listing.
QStringList matchingFiles(const QString& folder, const QString& mask)
{
    QStringList patterns;
    // Blank pieces, as in "*.bmp; ;*.jpg", are dropped, and a mask with nothing left means "*".
    for (const QString& p : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        if (!trimmed.isEmpty())
            patterns.append(trimmed);
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    if (patterns.size() == 1)
        return platform::listFolder(folder, patterns.first(), platform::ListKind::Files);
    // Several patterns: keep the listing order of all files, taking those
    // that any pattern matched.
    QStringList matched;
    // A file matched by several patterns still appears once, because the result walks the full
    // listing a single time.
    for (const QString& p : patterns)
        matched += platform::listFolder(folder, p, platform::ListKind::Files);
    QStringList result;
    for (const QString& name : platform::listFolder(folder, QStringLiteral("*"), platform::ListKind::Files)) {
        if (matched.contains(name))
            result.append(name);
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------- file list

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, &TFileListBox::selectionMoved);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit OnDblClick(); });
}

void TFileListBox::setDirectory(const QString& directory)
{
    directory_ = resolveFolder(directory);
    Update();
}

void TFileListBox::setMask(const QString& mask)
{
    mask_ = mask;
    Update();
}

void TFileListBox::Update()
{
    // A list with no folder set shows the current folder without storing it, so Directory stays
    // empty.
    const QString folder = directory_.isEmpty() ? resolveFolder(QString()) : directory_;
    {
        // Blocked so that clear, addItems and the deselect emit no currentRowChanged; the block
        // ends at the closing brace so the OnChange below still goes out.
        const QSignalBlocker block(this);
        clear();
        addItems(matchingFiles(folder, mask_));
        // No file is selected after a refill.
        setCurrentRow(-1);
    }
    emit OnChange();
}

QString TFileListBox::Item(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

QString TFileListBox::FileName() const
{
    const int row = currentRow();
    if (row < 0)
        return {};
    const QString folder = directory_.isEmpty() ? resolveFolder(QString()) : directory_;
    // A '/' is added unless the folder already ends in one, as the root "/" does.
    return folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + Item(row);
}

void TFileListBox::setFileName(const QString& path)
{
    const QFileInfo info(path);
    // Only a path containing '/' can change the folder; a bare name is looked up in the current
    // list.
    if (path.contains(u'/')) {
        const QString folder = resolveFolder(info.path());
        if (folder != directory_)
            setDirectory(folder);
    }
    const QString name = info.fileName();
    for (int i = 0; i < count(); ++i) {
        // Names are compared without regard to case, and no match clears the selection.
        if (Item(i).compare(name, Qt::CaseInsensitive) == 0) {
            setCurrentRow(i);
            return;
        }
    }
    setCurrentRow(-1);
}

void TFileListBox::selectionMoved()
{
    // userAction_ is true only during the base mouse or key handling, so moves made by code emit
    // only OnChange.
    if (userAction_)
        emit OnClick();
    emit OnChange();
}

void TFileListBox::mousePressEvent(QMouseEvent* event)
{
    const int before = currentRow();
    userAction_ = true;
    // The base handler moves the selection, so selectionMoved sees the flag set and emits OnClick
    // and then OnChange.
    QListWidget::mousePressEvent(event);
    userAction_ = false;
    // A click on the file already selected is a click without a change.
    if (event->button() == Qt::LeftButton && currentRow() == before && itemAt(event->position().toPoint()))
        emit OnClick();
}

void TFileListBox::keyPressEvent(QKeyEvent* event)
{
    userAction_ = true;
    QListWidget::keyPressEvent(event);
    userAction_ = false;
}

// ---------------------------------------------------------- directory list

TDirectoryListBox::TDirectoryListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openItem(row(item)); });
}

void TDirectoryListBox::setDirectory(const QString& directory)
{
    const QString folder = resolveFolder(directory);
    // A path that is not an existing folder leaves everything unchanged and emits nothing.
    if (!QFileInfo(folder).isDir())
        return;
    directory_ = folder;
    platform::setCurrentFolder(folder);
    Update();
    // This list is refilled first, then the linked file list, and OnChange comes last.
    if (fileList_)
        fileList_->setDirectory(folder);
    emit OnChange();
}

void TDirectoryListBox::setFileList(TFileListBox* fileList)
{
    fileList_ = fileList;
    // A file list linked before any folder is open is left as it is.
    if (fileList_ && !directory_.isEmpty())
        fileList_->setDirectory(directory_);
}

QString TDirectoryListBox::GetItemPath(int index) const
{
    if (index < 0 || index >= paths_.size())
        return {};
    return paths_[index];
}

void TDirectoryListBox::Update()
{
    // A list with no folder set takes the current folder.
    if (directory_.isEmpty())
        directory_ = resolveFolder(QString());
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    QStringList chain;   // the root, then each folder down to the open one
    chain.append(QStringLiteral("/"));
    for (const QString& part : directory_.split(u'/', Qt::SkipEmptyParts))
        chain.append(part);

    // The blocker lasts to the end of the method, so the refill and the final setCurrentRow emit
    // no signals.
    const QSignalBlocker block(this);
    clear();
    paths_.clear();
    QString path;
    for (int level = 0; level < chain.size(); ++level) {
        // Paths build up level by level: "/" at level 0, then the first part appended straight
        // after "/" (which already ends in '/'), then '/' and each later part; "/usr/lib" yields
        // "/", "/usr" and "/usr/lib".
        path = level == 0 ? QStringLiteral("/") : (level == 1 ? path : path + u'/') + chain[level];
        auto* item = new QListWidgetItem(openIcon, QString(level * 2, u' ') + chain[level], this);
        item->setToolTip(path);
        paths_.append(path);
    }
    // The open folder is the last row of the chain.
    openRow_ = int(paths_.size()) - 1;
    // Subfolders are indented one level deeper than the open folder, at two spaces per level.
    const QString indent(chain.size() * 2, u' ');
    // The base ends in '/', so subfolders of the root come out as "/name".
    const QString base = directory_.endsWith(u'/') ? directory_ : directory_ + u'/';
    for (const QString& name : platform::listFolder(directory_, QStringLiteral("*"), platform::ListKind::Folders)) {
        auto* item = new QListWidgetItem(closedIcon, indent + name, this);
        item->setToolTip(base + name);
        paths_.append(base + name);
    }
    setCurrentRow(openRow_);
}

void TDirectoryListBox::openItem(int index)
{
    const QString path = GetItemPath(index);
    // Out-of-range rows give an empty path and are ignored.
    if (!path.isEmpty())
        setDirectory(path);
}

void TDirectoryListBox::showEvent(QShowEvent* event)
{
    // The list is filled only when nothing has been listed yet, so showing the list again does not
    // re-read the folder.
    if (paths_.isEmpty())
        Update();
    QListWidget::showEvent(event);
}

void TDirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    // Enter and Return are handled here and never reach the base handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}
