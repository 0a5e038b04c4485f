// The designer form of the main window: every control of the inventory exists
// by name, with its kind, in its pane or menu.
#include "shell/TForm1.h"
#include "support/test_support.h"

#include "platform/timage.h"
#include "platform/tspeedbutton.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// One inventory line: the control's name, its kind as the fixture spells it (a key of
// classOfKind), and the pane or menu expected to hold it, empty when the fixture names none.
struct Row {
    QString name, kind, parent;
};

// Reads the tab-separated fixture, dropping its first line as a header and every empty line; a
// missing column reads as an empty string through value(). An unreadable file gives no rows, which
// the size check in the test then reports.
std::vector<Row> loadFixture()
{
    std::vector<Row> rows;
    QFile f(qztest::sourceDir() + "/tests/fixtures/tform1_controls.tsv");
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    bool header = true;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (header) {
            header = false;
            continue;
        }
        if (line.isEmpty())
            continue;
        const QList<QByteArray> cols = line.split('\t');
        rows.push_back({QString::fromUtf8(cols.value(0)), QString::fromUtf8(cols.value(1)),
                        QString::fromUtf8(cols.value(2))});
    }
    return rows;
}

// Qt class that stands for each kind of control.
const std::map<QString, const char*>& classOfKind()
{
    // Several kinds share one class (group box and radio group are both QGroupBox), so the test
    // checks the class, not the kind. A kind missing here makes at() in the test throw, so each
    // new kind in the fixture needs an entry.
    static const std::map<QString, const char*> m = {
        {"speed button", "TSpeedButton"}, {"label", "QLabel"}, {"panel", "QFrame"},
        {"image", "TImage"}, {"radio button", "QRadioButton"}, {"check box", "QCheckBox"},
        {"up-down", "TUpDown"}, {"list box", "QListWidget"}, {"combo box", "QComboBox"},
        {"track bar", "TTrackBar"}, {"tab sheet", "QWidget"}, {"timer", "QTimer"},
        {"edit", "QLineEdit"}, {"page control", "QTabWidget"}, {"shape", "TShape"},
        {"dialog", "TDialogComponent"}, {"progress bar", "QProgressBar"},
        {"decimal spin edit", "TDecimalSpinEdit"}, {"group box", "QGroupBox"},
        {"scroll bar", "QScrollBar"}, {"scroll box", "QScrollArea"}, {"main menu", "QMenuBar"},
        {"popup menu", "QMenu"}, {"radio group", "QGroupBox"}, {"other: colour box", "QComboBox"},
        {"web label", "QLabel"}, {"check list box", "QListWidget"}, {"colour grid", "TCColorGrid"},
        {"memo", "QPlainTextEdit"}, {"other: bevel", "QFrame"}, {"other: button", "QPushButton"},
        {"other: image list", "TImageList"}, {"other: rich edit", "QTextEdit"},
        {"spin edit", "TCSpinEdit"}, {"status bar", "QStatusBar"}, {"menu item", "QAction"},
    };
    return m;
}

// A container counts as a pane when it is a frame, group box, tab widget or scroll area, or a page
// of a stacked widget, as the tab sheets inside a QTabWidget are. QLabel derives from QFrame, so a
// named label that holds children counts too.
bool isPaneKind(const QObject* o)
{
    return o->inherits("QFrame") || o->inherits("QGroupBox") || o->inherits("QTabWidget") ||
           o->inherits("QScrollArea") || (o->parent() && o->parent()->inherits("QStackedWidget"));
}

// Nearest ancestor that is a pane, panel, group, tab sheet or scroll box named
// in the inventory; empty when the control sits on the window itself.
QString paneOf(const QObject* o, const std::set<QString>& known)
{
    // Climbs the parents and stops at the first main window, giving "TForm1", or at the first pane
    // whose name the inventory lists. Unnamed holders in between, such as a scroll area's viewport
    // or a tab widget's stack, are passed over. The result is empty only when the chain ends with
    // neither.
    for (const QObject* p = o->parent(); p; p = p->parent()) {
        if (p->inherits("QMainWindow"))
            return QStringLiteral("TForm1");
        if (known.count(p->objectName()) && isPaneKind(p))
            return p->objectName();
    }
    return {};
}

// Menus (bar or pop-up) and submenu items that hold an action.
QStringList menuPath(const QAction* a)
{
    QStringList path;
    const QObject* holder = nullptr;
    // Starts from the first menu or menu bar that shows the action; an action added to none gives
    // an empty path.
    for (QObject* w : a->associatedObjects()) {
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) {
            holder = w;
            break;
        }
    }
    // Each menu adds the name of its menu action when it has one, while pop-ups add their own
    // object name. The walk then moves to another menu or bar that shows that menu action. A bar
    // adds its name and ends the walk, so an item two submenus deep gives four names.
    while (holder) {
        if (auto* menu = qobject_cast<const QMenu*>(holder)) {
            if (menu->menuAction() && !menu->menuAction()->objectName().isEmpty() &&
                !menu->objectName().startsWith(QLatin1String("PopupMenu")))
                path << menu->menuAction()->objectName();
            else
                path << menu->objectName();
            const QObject* next = nullptr;
            for (QObject* w : menu->menuAction()->associatedObjects()) {
                if (w != menu && (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))) {
                    next = w;
                    break;
                }
            }
            holder = next;
        } else {
            path << holder->objectName();
            holder = nullptr;
        }
    }
    return path; // innermost first, the bar or pop-up last
}

// Builds one form for the whole suite, so each test sees the state left by the earlier ones. Tests
// that show the form or switch its menu bar put it back at the end.
class FormInventory : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The temporary home exists before the form is built and is deleted after it.
        home_ = new qztest::TempHome;
        form_ = TForm1::CreateForTest();
    }
    static void TearDownTestSuite()
    {
        delete form_;
        delete home_;
    }
    static qztest::TempHome* home_;
    static TForm1* form_;
};
qztest::TempHome* FormInventory::home_ = nullptr;
TForm1* FormInventory::form_ = nullptr;

TEST_F(FormInventory, EveryControlExistsWithItsKindInItsPane)
{
    const std::vector<Row> rows = loadFixture();
    // A floor of 1000 rows catches an unread or truncated fixture, which would otherwise leave the
    // loop below with nothing to fault.
    ASSERT_GT(rows.size(), 1000u) << "fixture tests/fixtures/tform1_controls.tsv not read";
    // Every listed name, so that paneOf stops only at panes the inventory itself names.
    std::set<QString> known;
    for (const Row& r : rows)
        known.insert(r.name);

    QStringList faults;
    for (const Row& r : rows) {
        const char* cls = classOfKind().at(r.kind);
        // A menu item is placed by the menus that show it, not by its QObject parent.
        if (r.kind == "menu item") {
            QAction* a = form_->findChild<QAction*>(r.name);
            if (!a) {
                faults << r.name + ": missing menu item";
                continue;
            }
            const QStringList path = menuPath(a);
            // With no expected menu, it is enough that the item exists.
            if (r.parent.isEmpty())
                continue;
            // A parent such as "Outils > ?" means anywhere below "Outils", at any depth, so only a
            // match somewhere in the path is needed. A plain parent must be the innermost holder,
            // path.first().
            const QString parent = QString(r.parent).remove(QStringLiteral(" > ?"));
            const bool direct = !r.parent.endsWith(QLatin1String(" > ?"));
            const bool ok = direct ? (!path.isEmpty() && path.first() == parent) : path.contains(parent);
            if (!ok)
                faults << r.name + ": in menu " + path.join('<') + ", expected " + r.parent;
            continue;
        }
        QObject* o = form_->findChild<QObject*>(r.name);
        if (!o) {
            faults << r.name + ": missing " + r.kind;
            continue;
        }
        // inherits() lets a subclass of the expected class pass. A wrong class skips the pane
        // check, since its place means little then.
        if (!o->inherits(cls)) {
            faults << r.name + ": is " + o->metaObject()->className() + ", expected " + cls;
            continue;
        }
        // Non-widget objects such as timers have no widget parent to compare.
        if (r.parent.isEmpty() || !o->isWidgetType())
            continue;
        const QString pane = paneOf(o, known);
        if (pane != r.parent)
            faults << r.name + ": in " + pane + ", expected " + r.parent;
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " mismatches:\n"
                                  << faults.join('\n').toStdString();
}

TEST_F(FormInventory, ControlsAreMembersNamedAsTheControls)
{
    // Handlers reach the controls as members: spot-check one of each family.
    ASSERT_NE(form_->SpeedButton152, nullptr);
    EXPECT_EQ(form_->SpeedButton152->objectName(), "SpeedButton152");
    EXPECT_EQ(form_->Image1->objectName(), "Image1");
    EXPECT_EQ(form_->sPanel69->objectName(), "sPanel69");
    EXPECT_EQ(form_->Crayons1->objectName(), "Crayons1");
    // A submenu item must be the action of a submenu, so menu() returns that submenu.
    EXPECT_TRUE(form_->Crayons1->menu() != nullptr) << "a submenu item is its menu's action";
    EXPECT_EQ(form_->Timer5->objectName(), "Timer5");
}

TEST_F(FormInventory, RegionsAndPanesStartAsDesigned)
{
    // The sizes and isVisible() below are read only after the form is shown.
    form_->show();
    EXPECT_EQ(form_->sPanel11->width(), 210);
    EXPECT_EQ(form_->sPanel14->width(), 327);
    EXPECT_EQ(form_->sPanel5->height(), 27);
    EXPECT_EQ(form_->sPanel18->height(), 30);
    // Twelve tool panes stacked at the same place; only the drawing tools show.
    const QList<QWidget*> panes = {form_->sPanel8, form_->sPanel81_couleur, form_->sPanel25,
                                   form_->sPanel24, form_->sPanel23, form_->sPanel22,
                                   form_->sPanel26, form_->sPanel70, form_->sPanel71,
                                   form_->sPanel81, form_->sPanel82, form_->sPanel69};
    // Each pane covers sPanel11 from its origin at its full 210 px width, so switching panes is a
    // matter of which one shows.
    for (QWidget* p : panes) {
        EXPECT_EQ(p->parentWidget(), form_->sPanel11) << p->objectName().toStdString();
        EXPECT_EQ(p->pos(), QPoint(0, 0)) << p->objectName().toStdString();
        EXPECT_EQ(p->width(), 210) << p->objectName().toStdString();
        EXPECT_EQ(p->isVisible(), p == form_->sPanel8) << p->objectName().toStdString();
    }
    // Fly-outs of the drawing-tools pane: placed as designed, hidden.
    EXPECT_EQ(form_->sPanel41->geometry(), QRect(79, 421, 65, 54));
    EXPECT_EQ(form_->sPanel87->geometry(), QRect(43, 140, 110, 92));
    EXPECT_FALSE(form_->sPanel41->isVisible());
    // Status bar panels.
    for (int k = 0; k < 5; ++k)
        EXPECT_NE(form_->StatusPanel(k), nullptr) << k;
    // The hide restores the hidden state that later tests of the shared form begin with.
    form_->hide();
}

TEST_F(FormInventory, VisibleControlsOfThePanesDoNotOverlapAndStayInside)
{
    form_->show();
    QStringList faults;
    const QList<QWidget*> panes = {form_->sPanel8, form_->sPanel79, form_->sPanel20};
    for (QWidget* pane : panes) {
        QList<QWidget*> kids;
        // Only direct children that show are compared, so controls nested in a child pane are not
        // checked here.
        for (QObject* o : pane->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                kids << w;
        for (QWidget* a : kids) {
            if (!pane->rect().contains(a->geometry()))
                faults << a->objectName() + " outside " + pane->objectName();
            // The pointer order a < b tests each pair once and never a widget against itself.
            // QRect edges are inclusive, so controls that only touch, such as x 0–9 beside x 10,
            // do not intersect.
            for (QWidget* b : kids)
                if (a < b && a->geometry().intersects(b->geometry()))
                    faults << a->objectName() + " overlaps " + b->objectName();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    form_->hide();
}

TEST_F(FormInventory, CaptionlessButtonsShowAGlyphAndCaptionsAreFrench)
{
    QStringList bare;
    // A speed button with neither text nor icon would show as an empty square.
    for (TSpeedButton* b : form_->findChildren<TSpeedButton*>())
        if (b->text().isEmpty() && b->icon().isNull())
            bare << b->objectName();
    EXPECT_TRUE(bare.isEmpty()) << bare.join(' ').toStdString();
    // The glyph resources are linked in and load.
    EXPECT_FALSE(form_->SpeedButton83->icon().pixmap(24, 24).isNull());
    // Design captions and hints, as the form gives them.
    EXPECT_EQ(form_->SpeedButton208_gif->text(), "Gif");
    EXPECT_EQ(form_->SpeedButton114->toolTip(), "Restitution de l'image");
    EXPECT_EQ(form_->Crayons1->text(), "Crayons");
    EXPECT_EQ(form_->MenuItem199->text(), "Exit of COUTURALINE");
}

TEST_F(FormInventory, LanguageMenuBarsSwitchWithoutBeingDeleted)
{
    // QMainWindow::setMenuBar deletes the bar it replaces. The guarded pointers go null if SetMenu
    // lets that happen, which the assertion after the switch catches.
    QPointer<QMenuBar> french(form_->MainMenu1), english(form_->MainMenu2);
    form_->show();
    EXPECT_EQ(form_->Menu(), french.data());
    EXPECT_TRUE(french->isVisible());
    EXPECT_FALSE(english->isVisible());
    form_->SetMenu(english);
    QCoreApplication::processEvents();
    ASSERT_TRUE(french && english);
    EXPECT_TRUE(english->isVisible());
    EXPECT_FALSE(french->isVisible());
    EXPECT_FALSE(form_->MainMenu4->isVisible());
    // Back to the French bar, which later tests of the shared form expect.
    form_->SetMenu(french);
    form_->hide();
}

TEST_F(FormInventory, TimersHaveTheirIntervalsAndAreNotStarted)
{
    // Intervals are in milliseconds. No timer may be running just after the form is built.
    const std::pair<QTimer*, int> expected[] = {
        {form_->c, 100},      {form_->i, 100},      {form_->Timer1, 800},  {form_->Timer2, 100},
        {form_->Timer3, 100}, {form_->Timer4, 1000}, {form_->Timer5, 200}, {form_->Timer8, 10},
        {form_->Timer9, 25},  {form_->Timer10, 1000}, {form_->Timer11, 10000},
    };
    for (const auto& [timer, ms] : expected) {
        EXPECT_EQ(timer->interval(), ms) << timer->objectName().toStdString();
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    }
}

} // namespace
