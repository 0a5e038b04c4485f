// The main window: builds its forms, menu bars, timers and dialog components.
#include "shell/TForm1.h"
#include "platform/focus_chain.h"
#include "platform/folder_lock.h"
#include "platform/popup_menu.h"

#include "platform/timage.h"

#include <QAction>
#include <QListWidget>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

// The glyph resources live in the static qzapp library: make sure the linker
// keeps them.
static void initGlyphResources()
{
    Q_INIT_RESOURCE(glyphs);
}

TDialogComponent::TDialogComponent(Kind k, const QString& name, QObject* parent)
    : QObject(parent), kind(k)
{
    setObjectName(name);
}

TImageList::TImageList(const QString& name, QObject* parent) : QObject(parent)
{
    setObjectName(name);
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    initGlyphResources();
    setupForms();
    setupStatusPanels();
    setupMenus();
    setupTimers();
    setupDialogs();
    connectForms();
    ConnectCanvas();   // the drawing's mouse events and the canvas commands
    SetUpPrintMenus();
    SetUpBackupCopies();
    ConnectCollections();   // the size fields of the new-project dialog
    SetUpWindowMarks();
    setWindowTitle(QStringLiteral("Couturaline 2024 v2.2"));
}

TForm1::~TForm1()
{
    // Controls go with the window's widgets, after this: a handler run
    // meanwhile finds the controls of a form never built missing.
    for (qz::FormOfControl& form : formOf_)
        form.host = nullptr;
}

void TForm1::setupForms()
{
    for (int k = 0; k < FormCount; ++k) {
        if (Forms[k].shownAtStart) {
            buildForm(std::uint8_t(k));
        } else {
            formRoots_[k] = makeFormRoot(FormId(k));
            if (!FormsBuiltWhenUsed)
                buildForm(std::uint8_t(k));
        }
    }
}

void TForm1::buildForm(std::uint8_t form)
{
    if (form >= FormCount || formBuilt_[form])
        return;
    formBuilt_[form] = true;
    // A form built after its root takes its place in the focus chain right
    // after the root, as if it had been built with it.
    QWidget* root = formRoots_[form];
    QWidget* lastBefore = root ? root->window()->previousInFocusChain() : nullptr;
    setupForm(FormId(form));
    if (root)
        platform::placeNewFocusChainAfter(lastBefore, root);
    if (formsWired_)
        wireForm(FormId(form));
}

void TForm1::wireForm(FormId form)
{
    connectForm(form);
    formWired_[int(form)] = true;
    // A hook may itself ask for hooks of its form: those run at once.
    std::vector<std::function<void()>> hooks = std::move(formHooks_[int(form)]);
    formHooks_[int(form)].clear();
    for (const std::function<void()>& hook : hooks)
        hook();
}

void TForm1::whenFormWired(FormId form, std::function<void()> hook)
{
    if (formWired_[int(form)])
        hook();
    else
        formHooks_[int(form)].push_back(std::move(hook));
}

void TForm1::buildAllForms()
{
    for (int k = 0; k < FormCount; ++k)
        buildForm(std::uint8_t(k));
}

void TForm1::buildRestOfFormsInTurn()
{
    for (int k = 0; k < FormCount; ++k)
        if (!formBuilt_[k]) {
            buildForm(std::uint8_t(k));
            QTimer::singleShot(0, this, [this] { buildRestOfFormsInTurn(); });
            return;
        }
}

void TForm1::connectForms()
{
    connectWindowControls();
    formsWired_ = true;
    for (int k = 0; k < FormCount; ++k)
        if (formBuilt_[k])
            wireForm(FormId(k));
}

void TForm1::setupMenus()
{
    // A main window owns one menu bar and deletes the one it replaces: both
    // language bars therefore live in a host widget and are shown in turn.
    // The English bar takes its place as it stands: it is built when it is
    // first shown or used.
    menuHost_ = new QWidget(this);
    menuHost_->setObjectName(QStringLiteral("MenuBarHost"));
    auto* layout = new QVBoxLayout(menuHost_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* bar : {static_cast<QWidget*>(MainMenu1), paneAsItStands(FormId::MainMenu2)}) {
        bar->setParent(menuHost_);
        layout->addWidget(bar);
    }
    setMenuWidget(menuHost_);
    // Top-level items hidden in the design.
    for (QAction* item : {Rappel2, Sauvegardeautomatique3})
        item->setVisible(false);
    // Items that repeat a command of their own menu: the transfer menu's two
    // submenus (its other transfers and the fabric transfers), the second
    // "erase the whole picture", the colour charts' second access to the
    // floating window and the English bar's second paste.
    for (QAction* item : {TransfertdImages2, TransfertTissus1, N2ffacertoutelimage1, Accsauxnuancierdecouleur1})
        item->setVisible(false);
    whenFormWired(FormId::MainMenu2, [this] {
        for (QAction* item : {S3, MenuItem37})
            item->setVisible(false);
    });
    // The third bar only carries check marks and is never shown.
    paneAsItStands(FormId::MainMenu4)->hide();
    SetMenu(MainMenu1);
    // Context menus: the control table names no owner for a pop-up menu.
    // Each menu is built when it is first popped up.
    // The drawing lies over the mannequin layer, so both show its menu.
    for (QWidget* owner : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image_mannnequin)})
        platform::attachPopupMenu(owner, [this]() -> QMenu* { return PopupMenu7; });
    platform::attachPopupMenu(TabSheet21, [this]() -> QMenu* { return PopupMenu2; });
    // The owners in hidden panes get their menus when their pane is built.
    whenFormWired(FormId::PageControl4, [this] {
        platform::attachPopupMenu(CheckListBox6, [this]() -> QMenu* { return PopupMenu9; });
        for (QWidget* owner : {static_cast<QWidget*>(Image5), static_cast<QWidget*>(Image13)})
            platform::attachPopupMenu(owner, [this]() -> QMenu* { return PopupMenuAccessoires; });
    });
    whenFormWired(FormId::sPanel22, [this] {
        platform::attachPopupMenu(ListBox2, [this]() -> QMenu* { return PopupMenuAccessoires; });
    });
}

void TForm1::SetMenu(QMenuBar* bar)
{
    // The bar not shown is hidden as it stands (the English bar is built
    // when it is first shown).
    for (QWidget* b : {static_cast<QWidget*>(MainMenu1), paneAsItStands(FormId::MainMenu2)})
        b->setVisible(b == bar);
    activeMenu_ = bar;
}

void TForm1::setupStatusPanels()
{
    // Five panels: greeting, time, product and version, collection, information.
    const int widths[5] = {170, 70, 170, 260, 0};
    for (int k = 0; k < 5; ++k) {
        auto* panel = new QLabel(sStatusBar1);
        panel->setObjectName(QStringLiteral("sStatusBar1_Panel%1").arg(k));
        panel->setMinimumWidth(widths[k]);
        panel->setFrameShape(QFrame::StyledPanel);
        sStatusBar1->addWidget(panel, widths[k] == 0 ? 1 : 0);
        statusPanels_[k] = panel;
    }
}

QLabel* TForm1::StatusPanel(int index) const
{
    return index >= 0 && index < 5 ? statusPanels_[index] : nullptr;
}

void TForm1::setupTimers()
{
    struct Spec {
        QTimer** timer;
        const char* name;
        int interval;
    };
    const Spec specs[] = {
        {&c, "c", 100},           {&i, "i", 100},           {&Timer1, "Timer1", 800},
        {&Timer2, "Timer2", 100}, {&Timer3, "Timer3", 100}, {&Timer4, "Timer4", 1000},
        {&Timer5, "Timer5", 200}, {&Timer6, "Timer6", 1000}, {&Timer7, "Timer7", 10},
        {&Timer8, "Timer8", 10},  {&Timer9, "Timer9", 25},  {&Timer10, "Timer10", 1000},
        {&Timer11, "Timer11", 10000},
    };
    for (const Spec& s : specs) {
        *s.timer = new QTimer(this);
        (*s.timer)->setObjectName(QString::fromLatin1(s.name));
        (*s.timer)->setInterval(s.interval);
    }
}

void TForm1::setupDialogs()
{
    using K = TDialogComponent::Kind;
    ColorDialog1 = new TDialogComponent(K::Color, QStringLiteral("ColorDialog1"), this);
    FontDialog1 = new TDialogComponent(K::Font, QStringLiteral("FontDialog1"), this);
    OpenDialog = new TDialogComponent(K::Open, QStringLiteral("OpenDialog"), this);
    OpenDialog->DefaultExt = QStringLiteral("rtf");
    OpenPictureDialog1 = new TDialogComponent(K::OpenPicture, QStringLiteral("OpenPictureDialog1"), this);
    OpenPictureDialog2 = new TDialogComponent(K::OpenPicture, QStringLiteral("OpenPictureDialog2"), this);
    SavePictureDialog1 = new TDialogComponent(K::SavePicture, QStringLiteral("SavePictureDialog1"), this);
    PrinterSetupDialog1 = new TDialogComponent(K::PrinterSetup, QStringLiteral("PrinterSetupDialog1"), this);
    ImageList10 = new TImageList(QStringLiteral("ImageList10"), this);
}

TForm1* TForm1::CreateForTest(int width, int height)
{
    auto* form = new TForm1;
    form->buildAllForms();
    form->resize(width, height);
    return form;
}
