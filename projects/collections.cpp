// Working years and collections: the year lists and the year change, the
// two collection lists and the selection of a collection, the creation of
// a collection with its name rules, the return from the collections
// browser.
#include "shell/TForm1.h"

#include "projects/form_steps.h"

#include "banks/bank_scan.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "platform/tupdown.h"
#include "projects/collections.h"
#include "projects/project_browser.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"
#include "shell/panel_size.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>

#include <algorithm>
#include <array>

using project_steps::dataRoot;
using project_steps::fillWhite;
using project_texts::showBox;
using project_texts::showBoxWith;

namespace {

QString imagesFolder()
{
    return platform::findCaseInsensitive(dataRoot() + QStringLiteral("/Images"));
}

// A combo box's item set from code runs no handler.
void selectQuietly(QComboBox* box, int index)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

// The collection icon and the rows of the collections list: each row is as
// high as the icon and 2 pixels.
constexpr int CollectionIconSize = 16;
constexpr int CollectionRowHeight = CollectionIconSize + 2;

// The collections list (ListBox3) draws its rows itself: the collection
// icon at the row's top-left corner before every name but the first
// ("Utilisateur", the year folder itself, has none), and the name 8 pixels
// after the icon's place, centred in the row's height. "Utilisateur" is thus
// indented like the collections.
class CollectionListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CollectionRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        static const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        if (index.row() > 0)
            folder.paint(painter, QRect(option.rect.topLeft(), QSize(CollectionIconSize, CollectionIconSize)));
        const QFontMetrics metrics(option.font);
        const int top = option.rect.top() + (option.rect.height() - metrics.height()) / 2;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QPoint(option.rect.left() + CollectionIconSize + 8, top + metrics.ascent()),
                          index.data().toString());
    }
};

// Sets a label's text and hint to a collection name shortened for it.
void showCollectionName(QLabel* label, const QString& name, const QString& shown)
{
    label->setText(shown);
    label->setToolTip(name);
}

// Both collection lists (or the box alone): "Utilisateur", then the
// collections; the first item selected when there is a collection, nothing
// selected otherwise. No handler runs.
void fillCollectionLists(QComboBox* box, QListWidget* list, const QStringList& collections)
{
    const QSignalBlocker quietBox(box);
    const QString first = QString::fromLatin1(projects::YearFolderItem);
    box->clear();
    box->addItem(first);
    box->addItems(collections);
    box->setCurrentIndex(collections.isEmpty() ? -1 : 0);
    if (!list)
        return;
    const QSignalBlocker quietList(list);
    list->clear();
    list->addItems(QStringList{first} + collections);
    list->setCurrentRow(collections.isEmpty() ? -1 : 0);
}

// A list's fixed items, put in once, without running its handler.
void fillFixedItems(QComboBox* box, const QStringList& items, int selected)
{
    if (box->count() > 0)
        return;
    const QSignalBlocker quiet(box);
    box->addItems(items);
    box->setCurrentIndex(selected);
}

// Sets a flag for the lifetime of a scope, however the scope ends.
class BusyFlag {
public:
    explicit BusyFlag(int32_t& flag) : flag_(flag) { flag_ = 1; }
    ~BusyFlag() { flag_ = 0; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    int32_t& flag_;
};

// The save command that a switch of year or collection runs first; its
// Cancel (the silent abort) ends the switch, and `restore` puts back what
// the lists showed before it, so that they keep showing the year and the
// collection of the page that stays.
template <class Restore>
void saveBeforeSwitch(TForm1& form, Restore restore)
{
    try {
        form.SaveBeforeLeaving();
    } catch (const platform::EAbort&) {
        restore();
        throw;
    }
}

// The recall panel as it is designed: its place and size, and the preview
// above its boxes.
constexpr QRect RecallPanelDesign(607, 40, 522, 881);
constexpr QRect RecallPreviewDesign(17, 6, 481, 641);
constexpr int RecallPreviewLeastHeight = 240;

// The recall panel at its designed place and size. In a view shorter than
// the panel, the preview shrinks, keeping its proportions, and the boxes
// move up under it, so that the whole panel stands in the view.
void placeRecallPanel(TForm1& form)
{
    QWidget* const view = form.ScrollBox5->viewport();
    const QRect preview = pictureFittingRoom(RecallPreviewDesign, RecallPanelDesign.height(),
                                             view->isVisible() ? view->height() : 0, RecallPreviewLeastHeight);
    const int shrink = RecallPreviewDesign.height() - preview.height();
    form.sImage1->setGeometry(preview);
    form.Panel3->move(form.Panel3->x(), RecallPreviewDesign.bottom() + 7 - shrink);
    form.PageControl1->setGeometry(RecallPanelDesign.adjusted(0, 0, 0, -shrink));
}

} // namespace

// ---- folders

QString TForm1::YearFolderPath() const
{
    const QString year = platform::findCaseInsensitive(imagesFolder() + QLatin1Char('/') + Shell.WorkYear);
    return QFileInfo(year).isDir() ? year : dataRoot();
}

void TForm1::ListYearFolders()
{
    platform::setCurrentFolder(imagesFolder());
    YearFolderNames = projects::listDatedFolders(imagesFolder());
    platform::setCurrentFolder(dataRoot());
}

void TForm1::CreateYearFolder()
{
    platform::setCurrentFolder(imagesFolder());
    QDir(imagesFolder()).mkdir(SelectedYearText);
    platform::messageBox(translations::Message("projects.year.created"), SelectedYearText,
                         MB_OK | MB_ICONINFORMATION);
    ListBox3->setCurrentRow(0);
}

void TForm1::EnterYearFolder()
{
    Shell.WorkYear = ComboBox7->currentText();
    platform::setCurrentFolder(YearFolderPath());
    ReloadCollectionLists();
    ListBox3->setCurrentRow(0);
}

void TForm1::ReloadCollectionLists()
{
    platform::setCurrentFolder(YearFolderPath());
    const QStringList collections = projects::listCollectionFolders(YearFolderPath());
    platform::setCurrentFolder(dataRoot());
    fillCollectionLists(ComboBox5, ListBox3, collections);
    if (!collections.isEmpty())
        ComboBox5Change();
}

// ---- the working year at start-up

void TForm1::SelectYearAndCollection()
{
    SetUpCollectionListLook();
    // The fixed items of the new-project dialog's resolutions (100 DPI
    // selected) and of the recall panel's filter (all projects).
    fillFixedItems(ComboBox8, {"300 DPI", "200 DPI", "100 DPI"}, 2);
    fillFixedItems(ComboBox1, translations::Items("ComboBox1", Shell.LanguageId) << QString(), 0);
    // The mannequin bank's counts, which the 99-mannequin check reads.
    ::CountMannequinsByCategory();
    // The working year: the saved one, or this year. Its field takes it
    // when the collection dialog is built.
    const int thisYear = QDate::currentDate().year();
    QString year = QString::number(thisYear);
    if (Shell.WindowLayout.WorkYear > 2000)
        year = QString::number(Shell.WindowLayout.WorkYear);
    else
        Shell.WindowLayout.WorkYear = thisYear;
    whenBuilt(Edit14, [year](QLineEdit* yearField) { yearField->setText(year); });
    for (QComboBox* years : {ComboBox7, ComboBox6}) {
        const QSignalBlocker quiet(years);
        years->clear();
        years->addItems(projects::listedYears());
        const int index = years->findText(year.left(4));
        if (index >= 0)
            years->setCurrentIndex(index);
    }
    YearIndex = ComboBox7->currentIndex();
    selectQuietly(ComboBox6, YearIndex);

    Shell.WorkYear = year;
    Label3->setText(Shell.WorkYear);
    QDir(imagesFolder()).mkdir(Shell.WorkYear);
    platform::setCurrentFolder(YearFolderPath());

    const QStringList collections = projects::listCollectionFolders(YearFolderPath());
    fillCollectionLists(ComboBox5, ListBox3, collections);
    ResetProjectSession();
    const int saved = Shell.WindowLayout.CollectionIndex;
    if (saved >= 0 && saved < ListBox3->count())
        ListBox3->setCurrentRow(saved);
    if (ListBox3->currentRow() == 0)
        ListBox3->setCurrentRow(ListBox3->count() > 1 ? 1 : -1);
}

void TForm1::SetUpCollectionListLook()
{
    Edit2->setMaxLength(projects::CollectionNameMaxLength);
    ListBox3->setItemDelegate(new CollectionListDelegate(ListBox3));
    // The recall panel's browse arrows step one past either end, where the
    // browsing wraps.
    UpDown9->setMin(-1);
    UpDown9->setMax(1000);
}

// ---- the year change

int TForm1::ActiveBrowserTabCode() const
{
    namespace tabs = projects::browser_tab;
    const QWidget* tab = PageControl15->currentWidget();
    if (tab == TabSheet18)
        return tabs::Man;
    if (tab == TabSheet19)
        return tabs::Woman;
    if (tab == TabSheet20)
        return tabs::Child;
    return tabs::NoModel;
}

void TForm1::ShowBrowserTabCaptions(bool afterYearChange)
{
    using projects::BrowserTab;
    const struct {
        QWidget* sheet;
        BrowserTab tab;
        int32_t count;
    } tabs[] = {
        {TabSheet21, BrowserTab::NoModel, Shell.NoModelProjectCount},
        {TabSheet20, BrowserTab::Child, Shell.CategoryCounts[2]},
        {TabSheet19, BrowserTab::Woman, Shell.CategoryCounts[1]},
        {TabSheet18, BrowserTab::Man, Shell.CategoryCounts[0]},
    };
    for (const auto& t : tabs) {
        const int index = PageControl15->indexOf(t.sheet);
        if (index >= 0)
            PageControl15->setTabText(
                index, QString::number(t.count) + projects::browserTabSuffix(Shell.LanguageId, t.tab, afterYearChange));
    }
}

void TForm1::ComboBox7Change()
{
    platform::setCurrentFolder(YearFolderPath());
    saveBeforeSwitch(*this, [this] {
        for (QComboBox* years : {ComboBox7, ComboBox6})
            selectQuietly(years, years->findText(Shell.WorkYear.left(4)));
    });
    ResetProjectSession();

    Shell.NoModelProjectCount = 0;
    for (int32_t& count : Shell.CategoryCounts)
        count = 0;
    ClearProjectThumbnails();
    ShowBrowserTabCaptions(true);
    Label56->setText(QStringLiteral("00"));
    Label45->setText(QStringLiteral("00"));

    if (ComboBox7->currentText().toInt() > QDate::currentDate().year()) {
        showBox("projects.year.later", "projects.year.later.title");
        selectQuietly(ComboBox7, YearIndex);
        selectQuietly(ComboBox6, YearIndex);
        return;
    }

    selectQuietly(ComboBox6, ComboBox7->currentIndex());
    ListYearFolders();
    SelectedYearText = ComboBox7->currentText();
    if (YearFolderNames.isEmpty())
        return;
    if (projects::findYearFolder(YearFolderNames, SelectedYearText) >= 0) {
        EnterYearFolder();
        Label74->setText(projects::noCollectionWord(Shell.LanguageId));
        return;
    }

    if (showBox("projects.year.missing", "projects.year.missing.title", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CreateYearFolder();
    } else {
        selectQuietly(ComboBox7, YearIndex);
        selectQuietly(ComboBox6, YearIndex);
    }
    EnterYearFolder();
    const QString first = ListBox3->count() > 0 ? ListBox3->item(0)->text() : QString();
    Label74->setText(first);
    Label54->setText(first);
    Label54->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TForm1::SpeedButton1Click()
{
    selectQuietly(ComboBox7, ComboBox6->currentIndex());
    ComboBox7Change();
}

void TForm1::ComboBox6Change()
{
    selectQuietly(ComboBox7, ComboBox6->currentIndex());
    ComboBox7Change();
    Shell.WorkYear = ComboBox7->currentText();
}

void TForm1::CheckBox15Click()
{
    ComboBox6->setEnabled(!ComboBox6->isEnabled());
}

void TForm1::Slectionduneannedetravail1Click()
{
    SpeedButton1304Click();
}

// ---- a new collection

void TForm1::SpeedButton1810Click()
{
    using projects::CollectionNameVerdict;
    const QString name = Edit2->text();
    const QString yearFolder = YearFolderPath();
    switch (projects::checkCollectionName(name, yearFolder)) {
    case CollectionNameVerdict::Empty:
        showBox("projects.collection.empty_name", "projects.information_title");
        return;
    case CollectionNameVerdict::Reserved:
        showBox("projects.collection.reserved_name", "projects.collection.reserved_name.title");
        return;
    case CollectionNameVerdict::TooShort:
        showBox("projects.collection.short_name", "projects.information_title");
        return;
    case CollectionNameVerdict::Hyphen:
        showBox("projects.collection.hyphen_name", "projects.collection.name_rule.title");
        return;
    case CollectionNameVerdict::DotOrUnderscore:
        showBox("projects.collection.dot_name", "projects.collection.name_rule.title");
        return;
    case CollectionNameVerdict::Exists:
        platform::messageBox(translations::Message("projects.collection.existing_name"),
                             translations::Message("projects.collection.existing_name.title").arg(name),
                             MB_OK | MB_ICONINFORMATION);
        return;
    case CollectionNameVerdict::Accepted:
        break;
    }

    if (!QDir(yearFolder).mkdir(name)) {
        showBoxWith("projects.collection.not_created", "projects.information_title",
                    yearFolder + QLatin1Char('/') + name);
        return;
    }
    {
        const QSignalBlocker quiet(ComboBox5);
        ComboBox5->addItem(name);
    }
    ListBox3->addItem(name);
    ListBox3->setCurrentRow(ListBox3->count() - 1);
    ListBox3Click();
}

void TForm1::Nouvellecollection1Click()
{
    OpenRecallPanelHomme();
    FocusCollectionName();
}

void TForm1::FocusCollectionName()
{
    platform::setCurrentFolder(dataRoot());
    if (sPanel25->isVisible())
        Edit2->setFocus();
}

// ---- choosing a collection

void TForm1::ListBox3Click()
{
    if (ListBox3->currentRow() == ComboBox5->currentIndex())
        return;
    SetPaneWidth(sPanel14, 317);
    if (sPanel14->isHidden())
        sSpeedButton026Click();
    BrowserTabCode = ActiveBrowserTabCode();
    if (CollectionSelectBusy == 1)
        return;
    const BusyFlag busy(CollectionSelectBusy);

    {
        const QSignalBlocker quiet(PageControl15);
        PageControl15->setCurrentWidget(TabSheet21);
    }
    Shell.NoModelProjectCount = 0;
    for (int32_t& count : Shell.CategoryCounts)
        count = 0;
    Label56->setText(QStringLiteral("0"));
    Label45->setText(QStringLiteral("0"));
    if (ListBox3->currentRow() < 0 && ListBox3->count() > 0)
        ListBox3->setCurrentRow(0);

    Image1->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    Image1->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);

    platform::setCurrentFolder(YearFolderPath());
    saveBeforeSwitch(*this, [this] {
        const QSignalBlocker quiet(ListBox3);
        ListBox3->setCurrentRow(ComboBox5->currentIndex());
    });
    ResetProjectSession();
    // No project is open: the recall below finds nothing to recall.
    RecallShownFile.clear();

    selectQuietly(ComboBox5, ListBox3->currentRow());
    ComboBox5->repaint();
    const QString name = ListBox3->currentItem() ? ListBox3->currentItem()->text() : QString();
    Label74->setToolTip(name);
    ClearProjectThumbnails();
    SpeedButton33Click();

    const QString shown = projects::collectionPaneLabel(name);
    Label74->setText(shown);
    Label54->setText(shown);
    Label54->setAlignment((shown == name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    ShowBrowserTabCaptions(false);
}

void TForm1::ComboBox5Change()
{
    Label69->setText(QStringLiteral("..."));
    Shell.WorkYear = ComboBox6->currentText();
    platform::setCurrentFolder(CollectionFolderPath(false));
    ListBox3->setCurrentRow(ComboBox5->currentIndex());
    ListBox3->repaint();
    const QString name = ComboBox5->currentText();
    showCollectionName(Label76, name, projects::recallPanelLabel(name));
    selectQuietly(ComboBox1, 0);
    SpeedButton22->setEnabled(false);
    ComboBox1Change();
    UpDown9->setPosition(0);
}

void TForm1::SpeedButton1820Click()
{
    platform::setCurrentFolder(YearFolderPath());
    const QStringList collections = projects::listCollectionFolders(YearFolderPath());
    platform::setCurrentFolder(dataRoot());
    fillCollectionLists(ComboBox5, nullptr, collections);
    if (!collections.isEmpty())
        ComboBox5Change();
}

void TForm1::Slectiondunecollection1Click()
{
    RecallPanelCollectionIndex = ListBox3->currentRow();
    BrowserTabCode = ActiveBrowserTabCode();
    ApplyCollectionSelection();
}

void TForm1::ApplyCollectionSelection()
{
    placeRecallPanel(*this);
    const QString name = ComboBox5->currentText();
    showCollectionName(Label76, name, projects::recallPanelLabel(name));
    project_steps::enableMannequinBox(*this);

    platform::setCurrentFolder(dataRoot());
    project_steps::askToSaveModifiedProject(*this);
    ResetProjectSession();

    selectQuietly(ComboBox1, 0);
    ComboBox1Change();
    UpDown9->setPosition(0);
    if (PageControl1->isHidden())
        ShowPanelInFront(PageControl1);
    else
        PageControl1->hide();
}

// ---- the collections browser

void TForm1::SpeedButton74Click()
{
    OpenWorkbookBrowser();
    for (int k = 0; k < ComboBox6->count(); ++k)
        if (ComboBox6->itemText(k).left(4) == Shell.WorkYear.left(4)) {
            selectQuietly(ComboBox6, k);
            break;
        }
    YearIndex = ComboBox6->currentIndex();
    ComboBox6Change();
    SpeedButton33Click();
}

void TForm1::Supprimerlacollection1Click()
{
    showBox("projects.collection.delete_note", "projects.collection.delete_note.title");
}
