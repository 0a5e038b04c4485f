// The main window's forms are built the first time one of their controls is
// used. A window built that way is the window built with every form at once:
// the same objects in the same order in every container, the same focus
// chain (the order Tab walks), the same handlers.
#include "main_window_fixture.h"

#include "canvas/canvas_state.h"
#include "shell/state_records.h"

#include "platform/tcolorgrid.h"
#include "platform/timage.h"
#include "platform/tshape.h"
#include "platform/tspeedbutton.h"
#include "platform/tspinedit.h"
#include "platform/ttrackbar.h"
#include "platform/tupdown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

using qztest::MainWindowTest;
using FormId = TForm1::FormId;

QString describe(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
}

// Every object under `o`, each after its container and in its container's
// order of children, with its depth.
void walkTree(const QObject* o, int depth, QStringList& out)
{
    out << QString(depth, QLatin1Char(' ')) + describe(o);
    for (const QObject* child : o->children())
        walkTree(child, depth + 1, out);
}

// The focus chain of a window, from the window round to it again.
QStringList focusChainOf(QWidget* window)
{
    QStringList chain;
    QWidget* w = window;
    do {
        chain << describe(w);
        w = w->nextInFocusChain();
    } while (w && w != window && chain.size() < 100000);
    return chain;
}

struct WindowShape {
    QStringList tree;
    // The chain of the main window, then those of its own windows (menus).
    QList<QStringList> chains;
};

WindowShape shapeOf(TForm1* form)
{
    WindowShape shape;
    walkTree(form, 0, shape.tree);
    shape.chains << focusChainOf(form);
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->isWindow())
            shape.chains << focusChainOf(w);
    return shape;
}

// Compares line by line, so a failure names the first object out of place.
void expectSameShape(const WindowShape& built, const WindowShape& expected)
{
    ASSERT_EQ(built.tree.size(), expected.tree.size());
    for (qsizetype k = 0; k < expected.tree.size(); ++k)
        ASSERT_EQ(built.tree[k], expected.tree[k]) << "object " << k;
    ASSERT_EQ(built.chains.size(), expected.chains.size());
    for (qsizetype c = 0; c < expected.chains.size(); ++c) {
        ASSERT_EQ(built.chains[c].size(), expected.chains[c].size()) << "chain of " << expected.chains[c].first().toStdString();
        for (qsizetype k = 0; k < expected.chains[c].size(); ++k)
            ASSERT_EQ(built.chains[c][k], expected.chains[c][k]) << "chain " << c << ", widget " << k;
    }
}

// What every named object of the window shows and holds: the values of
// its stored, writable properties (texts, hints, checks, enabled and hidden
// states, geometry, current indexes, values, pictures by size and pixels)
// and the items of its lists, combo boxes and tabs. The home folder's path
// and the clock read the same in any start.
QString valueText(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QPixmap: {
        const QImage image = v.value<QPixmap>().toImage();
        return QStringLiteral("%1x%2 #%3")
            .arg(image.width())
            .arg(image.height())
            .arg(qHash(QByteArrayView(image.constBits(), image.sizeInBytes())));
    }
    case QMetaType::QIcon: return v.value<QIcon>().isNull() ? QStringLiteral("no icon") : QStringLiteral("icon");
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: return QStringLiteral("%1x%2").arg(v.toSize().width()).arg(v.toSize().height());
    case QMetaType::QPoint: return QStringLiteral("%1,%2").arg(v.toPoint().x()).arg(v.toPoint().y());
    default: return v.toString();
    }
}

QStringList itemsOf(const QObject* o)
{
    QStringList items;
    if (auto* list = qobject_cast<const QListWidget*>(o))
        for (int k = 0; k < list->count(); ++k)
            items << list->item(k)->text() + QStringLiteral(" [%1]").arg(int(list->item(k)->checkState()));
    else if (auto* combo = qobject_cast<const QComboBox*>(o))
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
    else if (auto* tabs = qobject_cast<const QTabWidget*>(o))
        for (int k = 0; k < tabs->count(); ++k)
            items << tabs->tabText(k) + QStringLiteral(" [%1]").arg(tabs->isTabEnabled(k));
    return items;
}

QStringList stateOf(const QObject* window, const QString& home)
{
    static const QRegularExpression clock(QStringLiteral("\\d{1,2}:\\d{2}(:\\d{2})?"));
    QStringList state;
    for (const QObject* o : window->findChildren<const QObject*>()) {
        if (o->objectName().isEmpty())
            continue;
        const QMetaObject* meta = o->metaObject();
        QStringList values;
        for (int k = 0; k < meta->propertyCount(); ++k) {
            const QMetaProperty p = meta->property(k);
            if (!p.isStored() || !p.isWritable() || !p.isReadable())
                continue;
            values << QString::fromLatin1(p.name()) + QLatin1Char('=') + valueText(p.read(o));
        }
        if (auto* w = qobject_cast<const QWidget*>(o))
            values << QStringLiteral("hidden=%1").arg(w->isHidden());
        values << itemsOf(o);
        QString line = describe(o) + QStringLiteral(": ") + values.join(QStringLiteral("; "));
        line.replace(home, QStringLiteral("~"));
        line.replace(clock, QStringLiteral("hh:mm"));
        state << line;
    }
    return state;
}

// Compares object by object, so a failure names the first that differs.
void expectSameState(const QStringList& built, const QStringList& expected)
{
    ASSERT_EQ(built.size(), expected.size());
    for (qsizetype k = 0; k < expected.size(); ++k)
        ASSERT_EQ(built[k].toStdString(), expected[k].toStdString()) << "object " << k;
}

// Builds windows with every form at once for as long as it lives.
class FormsAtOnce {
public:
    FormsAtOnce() { TForm1::FormsBuiltWhenUsed = false; }
    ~FormsAtOnce() { TForm1::FormsBuiltWhenUsed = true; }
};

// What would let a control be used without its form, or undo the form's
// binding, does not compile.
using Member = qz::FormControl<QListWidget>;
using translations::Language;
static_assert(!std::is_default_constructible_v<Member>);
static_assert(!std::is_constructible_v<Member, QListWidget*>, "only the window binds a member");
static_assert(!std::is_copy_assignable_v<Member>, "one member never takes another's control");
static_assert(!std::is_convertible_v<Member&, QListWidget*&>, "no reference to the bound pointer");
static_assert(std::is_convertible_v<const Member&, QListWidget*>);
static_assert(std::is_convertible_v<const Member&, QWidget*>);
static_assert(std::is_convertible_v<const Member&, const QObject*>);

} // namespace

TEST(FormsWhenUsed, AFormIsBuiltByTheFirstUseOfOneOfItsControlsAndIsConnected)
{
    std::unique_ptr<TForm1> form(new TForm1);
    // The shown forms are there from the start; of the others, those the
    // window's own set-up has not used wait.
    for (FormId shown : {FormId::Window, FormId::Panel1, FormId::sPanel8, FormId::MainMenu1})
        EXPECT_TRUE(form->formBuilt(shown)) << TForm1::formName(shown);
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::PageControl6, FormId::sPanel9, FormId::sPanel16, FormId::sPanel89}));

    // A form's root stands in its place from the start, hidden, and empty
    // until the form is built.
    QTabWidget* pages = form->findChild<QTabWidget*>(QStringLiteral("PageControl6"));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isHidden());
    EXPECT_EQ(pages->count(), 0);

    // Any use builds the control's form, and that form only: a conversion,
    // a test of the member, a call through it.
    QListWidget* list = form->ListBox9;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), QStringLiteral("ListBox9"));
    EXPECT_TRUE(form->formBuilt(FormId::sPanel9));
    EXPECT_FALSE(form->formBuilt(FormId::sPanel16));
    EXPECT_TRUE(form->sCheckBox2);
    EXPECT_TRUE(form->formBuilt(FormId::sPanel16));
    EXPECT_GT(form->PageControl6->count(), 0);
    EXPECT_EQ(pages->count(), form->PageControl6->count());

    // Built after the window was wired, a form has its handlers at once
    // (a disconnection tells that the connection was there).
    EXPECT_TRUE(QObject::disconnect(form->sSpeedButton128_1, &TSpeedButton::OnClick, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->ListBox9, &QListWidget::clicked, form.get(), nullptr));
    // So does a menu bar (the English one, which waits until it is used),
    // and its items that run nothing are greyed.
    EXPECT_TRUE(QObject::disconnect(form->MenuItem30, &QAction::triggered, form.get(), nullptr));
    EXPECT_FALSE(form->MenuItem18->isEnabled());

    form->buildAllForms();
    for (int k = 0; k < TForm1::FormCount; ++k)
        EXPECT_TRUE(form->formBuilt(FormId(k))) << TForm1::formName(FormId(k));
}

TEST(FormsWhenUsed, FormsBuiltInAnyOrderMakeTheWindowOfFormsBuiltAtOnce)
{
    WindowShape atOnce;
    {
        FormsAtOnce eager;
        std::unique_ptr<TForm1> form(new TForm1);
        atOnce = shapeOf(form.get());
    }
    std::unique_ptr<TForm1> form(new TForm1);
    // Forms late in the order first, then early ones, then the rest.
    for (QWidget* used : std::initializer_list<QWidget*>{form->sPanel92, form->sPanel88, form->sPanel9,
                                                         form->PageControl6, form->sPanel77})
        EXPECT_NE(used, nullptr);
    EXPECT_FALSE(form->formBuilt(FormId::sPanel16));
    form->buildAllForms();
    expectSameShape(shapeOf(form.get()), atOnce);
}

TEST(FormsWhenUsed, HandMadeConnectionsOfAFormFollowItsOwnWhetherItIsBuiltBeforeOrAfter)
{
    // The volume pane's angle bar shows its angle in a label (the table's
    // handler); a hand-made slot on the same signal reads the label, so it
    // sees the new angle only if it runs after the table's handler.
    struct Case {
        const char* name;
        bool builtBefore;
    };
    for (const Case& c : {Case{"built before the hooks", true}, Case{"built after the hooks", false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TForm1> form(new TForm1);
        ASSERT_FALSE(form->formBuilt(FormId::sPanel82));
        if (c.builtBefore) {
            EXPECT_NE(form->sPanel82.get(), nullptr);
        }
        QStringList ran;
        QString seen;
        form->whenFormWired(FormId::sPanel82, [&] {
            ran << QStringLiteral("first");
            QObject::connect(form->sTrackBar6, &TTrackBar::OnChange, form.get(),
                             [&] { seen = form->Label222->text(); });
        });
        form->whenFormWired(FormId::sPanel82, [&] { ran << QStringLiteral("second"); });
        EXPECT_EQ(form->formBuilt(FormId::sPanel82), c.builtBefore);
        EXPECT_EQ(ran.size(), c.builtBefore ? 2 : 0);

        const int angle = form->sTrackBar6->Position() == 7 ? 8 : 7;
        form->sTrackBar6->setPosition(angle);
        EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        EXPECT_EQ(seen, QString::number(angle * 5) + QString::fromUtf8("°"));
        // Each hook ran once: building the rest runs none again.
        form->buildAllForms();
        EXPECT_EQ(ran.size(), 2);
    }
}

TEST(FormsWhenUsed, AFormBuiltAfterTheWindowsSetUpHasItsHandMadeConnectionsAndSettings)
{
    std::unique_ptr<TForm1> form(new TForm1);
    form->ConnectVolumePanes();
    form->ConnectPanes();
    form->ConnectReliefControls();
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::sPanel82, FormId::sPanel83, FormId::PageControl4, FormId::Panel12, FormId::sPanel92,
                FormId::PageControl3, FormId::sPanel40, FormId::PageControl1}));
    // The window's event filter meets the events of the panes it watches
    // without building the panes it compares them with.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(form->sPanel8, &leave);
    EXPECT_FALSE(form->formBuilt(FormId::PageControl4));
    // Nor does a move over a floating pane build the other floating panes.
    form->FloatingPanelMouseMove(form->Panel13, Qt::NoButton, 0, 0);
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::Panel12, FormId::sPanel83, FormId::sPanel86, FormId::sPanel89}));
    // Connections the control table cannot express.
    EXPECT_TRUE(QObject::disconnect(form->sComboBox3, &QComboBox::activated, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->ComboBox9, &QComboBox::activated, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->sRadioButton8, &QRadioButton::clicked, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->CheckListBox6, &QListWidget::itemClicked, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Image13, &TImage::MouseDown, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->sImage1, &TImage::MouseDown, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Edit4, &QLineEdit::textChanged, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->ListBox10, &QListWidget::itemDoubleClicked, form.get(), nullptr));
    // Context menus of owners in hidden panes, and start settings.
    for (QWidget* owner : std::initializer_list<QWidget*>{form->Image5, form->Image13})
        EXPECT_EQ(owner->contextMenuPolicy(), Qt::PreventContextMenu) << owner->objectName().toStdString();
    EXPECT_FALSE(form->rappel_memo->isEnabled());
    EXPECT_TRUE(form->RadioButton5->isChecked());
    EXPECT_EQ(form->ComboBox4->count(), 3);
    EXPECT_EQ(form->sDecimalSpinEdit4->MaxValue(), 99);
    EXPECT_TRUE(form->CheckBox10->isChecked());
    EXPECT_FALSE(form->Edit6->isEnabled());
}

TEST(FormsWhenUsed, TheBankBackgroundAndMemoPanesTakeTheirHandMadeConnectionsSettingsAndListsWhenBuilt)
{
    // A bare window's constructor connects the memo comparison page.
    std::unique_ptr<TForm1> form(new TForm1);
    form->SetUpBackgroundControls();
    form->SetUpRevolutionPane();
    form->ConnectBanks();
    form->CreateStartPictures();
    form->ResetPlacementState();
    form->ResetMemoLists("B");
    form->ResetProjectSession();
    form->sPanel11->resize(form->sPanel11->width(), 613);
    form->FitPanesToSidePanes();
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::sPanel23, FormId::sPanel22, FormId::sPanel26, FormId::sPanel37, FormId::sPanel9,
                FormId::sPanel10, FormId::PageControl4, FormId::PageControl5, FormId::sPanel90, FormId::sPanel91}));
    // Presses on the bank previews and on the comparison views.
    EXPECT_TRUE(QObject::disconnect(form->Image3, &TImage::MouseDown, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Image4, &TImage::MouseUp, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Image111254, &TImage::MouseDown, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Image901, &TImage::MouseMove, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Image90, &TImage::Click, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->Image10, &TImage::MouseMove, form.get(), nullptr));
    // The page's own control Image101 is connected; the field holds the
    // volume effect's work picture, made with the start's pictures.
    auto* shownRight = form->sPanel52->findChild<TImage*>(QStringLiteral("Image101"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shownRight, nullptr);
    EXPECT_TRUE(QObject::disconnect(shownRight, &TImage::MouseDown, form.get(), nullptr));
    EXPECT_EQ(form->Image101->parentWidget(), form.get());
    EXPECT_EQ(form->Image101->Picture().Width(), 827);
    // The picture windows' mouse, the drops on the object and model lists,
    // the accessories' menu.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    Shell.DragStart = {};
    QCoreApplication::sendEvent(form->sPanel10, &press);
    EXPECT_EQ(Shell.DragStart.X, 7);
    EXPECT_EQ(form->ListBox7->dragDropMode(), QAbstractItemView::DragDrop);
    EXPECT_TRUE(form->ListBox9->viewport()->acceptDrops());
    EXPECT_EQ(form->ListBox2->contextMenuPolicy(), Qt::CustomContextMenu);
    // Ranges and start states.
    EXPECT_EQ(form->UpDown1->Max(), 500);
    for (TUpDown* paging : {form->UpDown2.get(), form->UpDown3.get(), form->UpDown5.get(), form->UpDown6.get()})
        EXPECT_EQ(paging->Max(), 1000) << paging->objectName().toStdString();
    EXPECT_FALSE(form->sSpeedButton128_ouvre->isEnabled());
    EXPECT_FALSE(form->sSpeedButton128->isEnabled());
    EXPECT_TRUE(form->sSpeedButton129_annul->isEnabled());
    EXPECT_TRUE(form->RadioButton15->isChecked());
    EXPECT_TRUE(form->sCheckBox13->isChecked());
    EXPECT_EQ(form->sUpDown6->Max(), 15);
    EXPECT_FALSE(form->SpeedButton212->isEnabled());
    ASSERT_NE(form->sRadioButton17->group(), nullptr);
    EXPECT_EQ(form->sRadioButton17->group(), form->sRadioButton18->group());
    // The pictures the start gives the previews.
    EXPECT_EQ(form->Image3->Picture().Width(), 145);
    EXPECT_EQ(form->Image5->Picture().Height(), 189);
    // The memo lists hold the first memo alone, with its lock.
    ASSERT_EQ(form->CheckListBox6->count(), 1);
    EXPECT_EQ(form->CheckListBox6->item(0)->checkState(), Qt::Unchecked);
    ASSERT_EQ(form->sListBox3->count(), 1);
    EXPECT_EQ(form->sListBox3->item(0)->text(), QStringLiteral("B"));
    ASSERT_EQ(form->ListBox6->count(), 1);
    EXPECT_EQ(form->ListBox6->item(0)->text(), QStringLiteral("P/F"));
    // The project session's reset: the page history's buttons, the mannequin
    // box of the accessories, the memo page's place.
    EXPECT_TRUE(form->SpeedButton50->isEnabled());
    EXPECT_FALSE(form->SpeedButton49->isEnabled());
    EXPECT_EQ(form->SpeedButton49->toolTip(), QStringLiteral("Restitution de l'image"));
    EXPECT_FALSE(form->SpeedButton67->isEnabled());
    EXPECT_FALSE(form->CheckBox4->isEnabled());
    EXPECT_EQ(form->PageControl4->geometry(), QRect(1320, 50, 180, 600));
    // The fabric slots' start glyph, and the bank panes fitted to the side
    // pane.
    EXPECT_EQ(form->SpeedButton54->icon().availableSizes().value(0), QSize(52, 52));
    EXPECT_EQ(form->sPanel26->height(), 613);
}

TEST(FormsWhenUsed, ToolPanesColoursAidsAndMenusBuiltAfterTheWindowsSetUpHaveTheirHandMadeConnectionsAndSettings)
{
    Canvas = CanvasState{};
    std::unique_ptr<TForm1> form(new TForm1);
    form->ConnectPanes();
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::sPanel12, FormId::sPanel15, FormId::sPanel59, FormId::sPanel85, FormId::sPanel81_couleur,
                FormId::Panel13, FormId::PageControl9, FormId::sPanel81, FormId::PageControl12, FormId::sPanel53,
                FormId::sPanel550, FormId::sPanel560, FormId::sPanel80, FormId::sPanel71, FormId::sPanel24,
                FormId::sPanel88, FormId::sPanel16, FormId::MainMenu2, FormId::MainMenu4, FormId::PopupMenu7,
                FormId::PopupMenu2, FormId::PopupMenu9, FormId::PopupMenuAccessoires}));
    // The pen's colour, the transfer's outline colour, the colour to
    // memorise and the print marks reach panels and bars not built yet when
    // they are built.
    form->SetDrawingColour(clRed);
    form->SetTransferOutlineColour(clLime);
    form->SetColourToMemorise(clTeal);
    form->A3100Click();
    form->Proportion21Click();
    form->SpeedButton142Click();
    // So do the places the window's resize gives the ruler strips and the
    // lesson panel.
    form->ScrollBox5->resize(1000, 700);
    form->FormResize();
    form->ScrollBox5Resize();
    const QSize area = form->ScrollBox5->size();
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::sPanel59, FormId::Panel13, FormId::MainMenu2, FormId::MainMenu4, FormId::sPanel550,
                FormId::sPanel560, FormId::sPanel16, FormId::sPanel71, FormId::sPanel24, FormId::sPanel81_couleur}));
    // The English bar waits in its place, hidden, and so does the bar of
    // marks.
    auto* english = form->findChild<QMenuBar*>(QStringLiteral("MainMenu2"));
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(english->isHidden());
    EXPECT_TRUE(english->actions().isEmpty());
    EXPECT_TRUE(form->findChild<QMenuBar*>(QStringLiteral("MainMenu4"))->isHidden());
    // A drag of one tool panel builds none of the others.
    form->ToolPanelMouseMove(form->sPanel53, Qt::LeftButton, 3, 4);
    EXPECT_TRUE(qztest::formsWaiting(
        *form, {FormId::sPanel12, FormId::sPanel15, FormId::sPanel59, FormId::sPanel85}));
    // A right click pops up its owner's menu, built then.
    QTest::mousePress(form->TabSheet21, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(form->TabSheet21, Qt::RightButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->formBuilt(FormId::PopupMenu2));
    EXPECT_TRUE(form->PopupMenu2->isVisible());
    form->PopupMenu2->hide();

    // Connections the control table cannot express.
    EXPECT_TRUE(QObject::disconnect(form->sImage10_grille_H, &TImage::MouseDown, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->sImage10_grille_V, &TImage::MouseMove, form.get(), nullptr));
    for (TImage* strip : std::initializer_list<TImage*>{form->Image1120, form->Image1200, form->Image8,
                                                        form->Image11001, form->Image_memo_couleurs})
        EXPECT_TRUE(QObject::disconnect(strip, &TImage::MouseDown, form.get(), nullptr)) << strip->objectName().toStdString();
    EXPECT_TRUE(QObject::disconnect(form->Image11002, &TImage::MouseMove, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->CColorGrid1, &TCColorGrid::OnChange, form.get(), nullptr));
    EXPECT_TRUE(QObject::disconnect(form->sSpeedButton102, &TSpeedButton::OnClick, form.get(), nullptr));
    for (QLabel* link : std::initializer_list<QLabel*>{form->sWebLabel4, form->sWebLabel5})
        EXPECT_TRUE(QObject::disconnect(link, &QLabel::linkActivated, form.get(), nullptr));
    // Menu items connected by hand are taken out of the greyed ones.
    for (QAction* item : std::initializer_list<QAction*>{form->Nouveau2, form->DernierMannequinutilis3, form->MenuItem273}) {
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        EXPECT_TRUE(QObject::disconnect(item, &QAction::triggered, form.get(), nullptr)) << item->objectName().toStdString();
    }

    // Start settings.
    EXPECT_EQ(form->sDecimalSpinEdit3->MaxValue(), 9);
    EXPECT_EQ(form->sDecimalSpinEdit5->Value(), 3);
    EXPECT_EQ(form->TrackBar11->Max(), 250);
    EXPECT_EQ(form->TrackBar14->Max(), 100);
    EXPECT_EQ(form->sDecimalSpinEdit6->MaxValue(), 3);
    EXPECT_TRUE(form->sCheckBox6->isChecked());
    EXPECT_TRUE(form->sSpeedButton125->Down());
    EXPECT_EQ(form->sSpeedButton117->GroupIndex(), form->sSpeedButton125->GroupIndex());
    EXPECT_TRUE(form->Image7->Stretch());
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->Image11001->Stretch());
    EXPECT_EQ(form->Shape6->BrushColor(), clTeal);
    EXPECT_FALSE(form->sSpeedButton102->isEnabled());
    EXPECT_TRUE(form->sPanel80->isHidden());
    EXPECT_FALSE(form->sSpeedButton99->isEnabled());
    EXPECT_TRUE(form->sRadioButton3->isChecked());
    EXPECT_FALSE(form->SpeedButton204->isEnabled());
    EXPECT_FALSE(form->SpeedButton187_zone->isEnabled());
    EXPECT_TRUE(form->CheckBox8->isChecked());
    EXPECT_EQ(form->ComboBox_lesson->count(), 3);
    EXPECT_EQ(form->ComboBox_lesson->currentIndex(), -1);
    EXPECT_FALSE(form->sSpeedButton270->isEnabled());
    EXPECT_TRUE(form->sCheckBox2->isChecked());
    for (QAction* mark : std::initializer_list<QAction*>{form->MenuItem29, form->MenuItem192, form->Proportion752})
        EXPECT_TRUE(mark->isCheckable()) << mark->objectName().toStdString();
    EXPECT_TRUE(form->MenuItem194->isChecked());
    EXPECT_FALSE(form->MenuItem193->isChecked());
    EXPECT_FALSE(form->A31001->isChecked());
    EXPECT_TRUE(form->Proportion1502->isChecked());
    EXPECT_EQ(form->sPanel550->width(), area.width() - 20);
    EXPECT_EQ(form->sPanel560->height(), area.height() - 40);
    EXPECT_EQ(form->sImage10_grille_H->width(), std::max(0, form->Image1->width() - 20));
    EXPECT_EQ(form->sPanel16->pos(), QPoint(area.width() - 230, 50));
    EXPECT_EQ(form->Shape2->BrushColor(), clRed);
    EXPECT_EQ(form->Shape5->BrushColor(), clRed);
    EXPECT_EQ(form->Shape4->BrushColor(), clLime);
    for (QAction* item : std::initializer_list<QAction*>{form->S3, form->MenuItem37})
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    EXPECT_FALSE(form->S3->isEnabled());

    // Events watched by hand: the light bar's focus, a panel dragged by its
    // grip, the lesson panel closed by a double click.
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(form->TrackBar14, &focusIn);
    EXPECT_TRUE(Canvas.LightTrackFocused);
    const QPoint panelAt = form->sPanel12->pos();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form->sImage4, &press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(15, 12), QPointF(15, 12), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form->sImage4, &drag);
    EXPECT_EQ(form->sPanel12->pos(), panelAt + QPoint(10, 7));
    form->sPanel16->show();
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form->sPanel16, &twice);
    EXPECT_TRUE(form->sPanel16->isHidden());
}

class FormsWhenUsedAtStart : public MainWindowTest {};

TEST_F(FormsWhenUsedAtStart, TheStartedWindowIsTheWindowOfFormsBuiltAtOnce)
{
    WindowShape atOnce;
    QStringList stateAtOnce;
    {
        qztest::TempHome home;
        FormsAtOnce eager;
        build();
        atOnce = shapeOf(form_.get());
        stateAtOnce = stateOf(form_.get(), home.path());
        form_.reset();
    }
    build();
    expectSameShape(shapeOf(form_.get()), atOnce);
    expectSameState(stateOf(form_.get(), home_.path()), stateAtOnce);
}

// The program's start: the window is painted before the forms nothing has
// used are built. Once they are, it is the window of a start that built
// every form at once, on a first start and on the next one.
TEST_F(FormsWhenUsedAtStart, APaintFirstStartIsTheStartedWindowOnceItsFormsAreBuilt)
{
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch == 1 ? "first start" : "next start");
        WindowShape atOnce;
        QStringList stateAtOnce;
        qztest::TempHome eagerHome;
        {
            FormsAtOnce eager;
            for (int k = 0; k < launch; ++k)
                build();
            atOnce = shapeOf(form_.get());
            stateAtOnce = stateOf(form_.get(), eagerHome.path());
            form_.reset();
        }
        qztest::TempHome home;
        for (int k = 1; k < launch; ++k)
            build();
        restOfForms_ = TForm1::RestOfForms::AfterFirstPaint;
        build();
        restOfForms_ = TForm1::RestOfForms::Now;
        form_->buildAllForms();
        expectSameShape(shapeOf(form_.get()), atOnce);
        expectSameState(stateOf(form_.get(), home.path()), stateAtOnce);
        form_.reset();
    }
}

// The forms a start builds before the window's first paint: those the
// first paint shows, and those the start-up still uses: the project
// browser's recall pages and the collection list keep state that the start
// reads back.
TEST_F(FormsWhenUsedAtStart, APaintFirstStartLeavesTheHiddenFormsUnbuilt)
{
    static constexpr FormId builtBeforeFirstPaint[] = {
        FormId::Window,
        FormId::PageControl1,
        FormId::PageControl3,
        FormId::Panel1,
        FormId::sPanel8,
        FormId::sPanel25,
        FormId::MainMenu1,
    };
    build();
    form_.reset();
    restOfForms_ = TForm1::RestOfForms::AfterFirstPaint;
    build();
    QStringList built, expected;
    for (int k = 0; k < TForm1::FormCount; ++k)
        if (form_->formBuilt(FormId(k)))
            built << QString::fromLatin1(TForm1::formName(FormId(k)));
    for (FormId form : builtBeforeFirstPaint)
        expected << QString::fromLatin1(TForm1::formName(form));
    built.sort();
    expected.sort();
    EXPECT_EQ(built, expected);
    // The message loop builds the rest, one form per turn.
    form_->buildRestOfFormsInTurn();
    // A form's hooks may build another (a pane its pop-up menu), so the
    // last form is not always the last one built.
    const auto allBuilt = [&] {
        for (int k = 0; k < TForm1::FormCount; ++k)
            if (!form_->formBuilt(FormId(k)))
                return false;
        return true;
    };
    for (int turn = 0; turn < TForm1::FormCount && !allBuilt(); ++turn)
        QCoreApplication::processEvents();
    for (int k = 0; k < TForm1::FormCount; ++k)
        EXPECT_TRUE(form_->formBuilt(FormId(k))) << TForm1::formName(FormId(k));
}

namespace {

// The state without the scroll arrows of the tab bars: the window library
// names them in its catalogue of the moment they are made, and never again.
// A form built after a language switch has them in the new language; in a
// window built at once they stay in the language of its making.
QStringList withoutLibraryParts(QStringList state)
{
    state.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("QToolButton ScrollLeftButton:")) ||
               line.startsWith(QLatin1String("QToolButton ScrollRightButton:"));
    });
    return state;
}

// Uses each pane, which builds its form.
void usePanes(std::initializer_list<QWidget*> panes)
{
    for (QWidget* pane : panes)
        EXPECT_NE(pane, nullptr);
}

} // namespace

// The interface language builds no form: what it sets on a form not built
// yet goes on it when it is built. Language switches with forms waiting,
// some forms used in between, then the rest built, leave the window of one
// whose forms were all built first.
TEST(FormsWhenUsed, LanguageSwitchesWithFormsWaitingLeaveTheWindowOfFormsBuiltFirst)
{
    qztest::TempHome home;
    // Each language writes the settings record there.
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Documents"))));
    using Command = void (TForm1::*)();
    const Command french = &TForm1::Francais1Click, english = &TForm1::Anglais1Click,
                  italian = &TForm1::Italien1Click, german = &TForm1::Allemand1Click,
                  spanish = &TForm1::Espagnol1Click;
    struct Case {
        const char* name;
        std::vector<Command> languages;
        // Uses forms after the first language, before the next ones.
        void (*useBetween)(TForm1*);
    };
    const Case cases[] = {
        {"French", {french}, nullptr},
        {"English", {english}, nullptr},
        {"Italian", {italian}, nullptr},
        {"German", {german}, nullptr},
        {"Spanish", {spanish}, nullptr},
        // English moves Label69 and shows its own menu bar; Italian lays
        // itself over French.
        {"Italian, German, English", {italian, german, english}, nullptr},
        {"English, Spanish, French", {english, spanish, french}, nullptr},
        // The later language finds these forms built and the earlier one's
        // texts waiting for the others: hint twins, the outline check box,
        // the target pane's list, the new-project title, Label69.
        {"German, forms used, Italian",
         {german, italian},
         [](TForm1* form) { usePanes({form->sPanel83, form->sPanel26, form->sPanel24, form->PageControl3}); }},
        {"English, other forms used, Spanish",
         {english, spanish},
         [](TForm1* form) { usePanes({form->sPanel69, form->sPanel82, form->sPanel90, form->PageControl1}); }},
    };
    // The state the languages read, with counters and a mannequin so that
    // the project-browser tabs and the mannequin-recall hint show them.
    auto freshState = [] {
        qztest::resetProgramState();
        Shell.NoModelProjectCount = 2;
        Shell.CategoryCounts[0] = 3;
        Canvas.MannequinNumber = 1;
    };
    auto built = [](const TForm1& form) {
        std::vector<bool> out;
        for (int k = 0; k < TForm1::FormCount; ++k)
            out.push_back(form.formBuilt(FormId(k)));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = [&](TForm1* form) {
            for (std::size_t k = 0; k < c.languages.size(); ++k) {
                std::vector<bool> expected = built(*form);
                // English shows its own menu bar, which has to be there.
                if (c.languages[k] == english)
                    expected[int(FormId::MainMenu2)] = true;
                std::invoke(c.languages[k], form);
                EXPECT_EQ(built(*form), expected) << "a language built a form";
                if (k == 0 && c.useBetween)
                    c.useBetween(form);
            }
        };
        QStringList atOnce;
        {
            FormsAtOnce eager;
            freshState();
            std::unique_ptr<TForm1> form(new TForm1);
            run(form.get());
            atOnce = withoutLibraryParts(stateOf(form.get(), home.path()));
        }
        freshState();
        std::unique_ptr<TForm1> form(new TForm1);
        ASSERT_FALSE(form->formBuilt(FormId::sPanel83));
        ASSERT_FALSE(form->formBuilt(FormId::PageControl1));
        run(form.get());
        form->buildAllForms();
        expectSameState(withoutLibraryParts(stateOf(form.get(), home.path())), atOnce);
    }
}

// A paint-first start in each saved language, once its forms are built, is
// the window of a start that built every form at once.
TEST_F(FormsWhenUsedAtStart, APaintFirstStartInEachSavedLanguageIsTheStartedWindowOnceItsFormsAreBuilt)
{
    auto saveLanguage = [](const qztest::TempHome& home, Language language) {
        SettingsRecord record{};
        record.LanguageId = translations::StoredLanguage(language);
        ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/para_windows_2.bin")),
                                      QByteArray(reinterpret_cast<const char*>(&record), sizeof record)));
    };
    for (const Language language : translations::Languages) {
        SCOPED_TRACE(language);
        QStringList atOnce;
        {
            qztest::TempHome home;
            saveLanguage(home, language);
            FormsAtOnce eager;
            build();
            atOnce = stateOf(form_.get(), home.path());
            form_.reset();
        }
        qztest::TempHome home;
        saveLanguage(home, language);
        restOfForms_ = TForm1::RestOfForms::AfterFirstPaint;
        build();
        restOfForms_ = TForm1::RestOfForms::Now;
        ASSERT_EQ(Shell.LanguageId, language);
        EXPECT_FALSE(form_->formBuilt(FormId::sPanel17));
        form_->buildAllForms();
        expectSameState(stateOf(form_.get(), home.path()), atOnce);
        form_.reset();
    }
}

namespace {

// Starts that also apply the saved language's captions and hints when they
// read it, before the start's page applies them again, as they once did.
class LanguageTextsTwiceAtStart {
public:
    LanguageTextsTwiceAtStart() { TForm1::StartLanguageTextsWithPage = false; }
    ~LanguageTextsTwiceAtStart() { TForm1::StartLanguageTextsWithPage = true; }
};

} // namespace

// The start applies the saved language's tables of captions and hints once,
// with its page: the steps before read only the lists the language fills.
// In each saved language, on a first start and on a start that selects a
// collection and recalls its drawing, the window is the one of a start that
// applied the tables twice, before and once built.
TEST_F(FormsWhenUsedAtStart, AStartAppliesTheLanguageTablesOnceWithItsPageAndShowsTheSameWindow)
{
    const auto prepare = [](const qztest::TempHome& home, Language language, bool withCollection) {
        SettingsRecord settings{};
        settings.LanguageId = translations::StoredLanguage(language);
        ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/para_windows_2.bin")),
                                      QByteArray(reinterpret_cast<const char*>(&settings), sizeof settings)));
        if (!withCollection)
            return;
        WindowLayoutRecord layout{};
        layout.WorkYear = 2018;
        layout.CollectionIndex = 1;
        ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/Couturaline/stat7.fig")),
                                      QByteArray(reinterpret_cast<const char*>(&layout), sizeof layout)));
        const QString collection = home.file(QStringLiteral("Documents/Couturaline/Images/2018/Printemps"));
        ASSERT_TRUE(QDir().mkpath(collection));
        QImage drawing(40, 60, QImage::Format_RGB32);
        drawing.fill(Qt::red);
        ASSERT_TRUE(drawing.save(collection + QStringLiteral("/Robe.bmp")));
    };
    // A paint-first start; a selected collection asks no question.
    const auto start = [this](bool withCollection) {
        restOfForms_ = TForm1::RestOfForms::AfterFirstPaint;
        if (withCollection) {
            qztest::ScriptedBoxes none;
            buildWith(none);
        } else {
            build();
        }
        restOfForms_ = TForm1::RestOfForms::Now;
    };
    for (const bool withCollection : {false, true})
        for (const Language language : translations::Languages) {
            SCOPED_TRACE(testing::Message() << "language " << language << (withCollection ? ", collection" : ""));
            QStringList twiceBeforeBuilt, twice;
            {
                LanguageTextsTwiceAtStart old;
                qztest::TempHome home;
                prepare(home, language, withCollection);
                start(withCollection);
                twiceBeforeBuilt = stateOf(form_.get(), home.path());
                form_->buildAllForms();
                twice = stateOf(form_.get(), home.path());
                form_.reset();
            }
            qztest::TempHome home;
            prepare(home, language, withCollection);
            start(withCollection);
            ASSERT_EQ(Shell.LanguageId, language);
            if (withCollection) {
                ASSERT_EQ(form_->ListBox3->currentRow(), 1);
            }
            expectSameState(stateOf(form_.get(), home.path()), twiceBeforeBuilt);
            form_->buildAllForms();
            expectSameState(stateOf(form_.get(), home.path()), twice);
            form_.reset();
        }
}
