#pragma once
// The main window of Qz2024: one QMainWindow whose designer forms hold every
// control of the program. Every control is a member named as the control, so
// that handlers use `SpeedButton152`, `Image1`, `sPanel69` directly; the
// member builds the control's form the first time it is used
// (shell/form_control.h): a form hidden at the start is built when first needed.
//
// Forms: shell/generated/forms/*.ui, one per region set (TForm1.ui), tool pane,
// floating panel, page control, menu bar and pop-up menu, generated together
// with the rest of shell/generated/ (TForm1_controls.inc, TForm1_forms.cpp,
// TForm1_wiring.cpp) by tools/forms/gen_forms.py.
// Only TForm1_forms.cpp includes the uic headers, so the many files that
// include this header do not compile the forms' set-up code.
//
// Kinds of control and the classes that stand for them:
//   speed button      TSpeedButton (platform/tspeedbutton.h), glyph from :/glyphs
//   picture           TImage (platform/timage.h)
//   colour grid       TCColorGrid;  spin edit TCSpinEdit;  decimal spin edit TDecimalSpinEdit
//   track bar         TTrackBar;    up-down TUpDown;       shape TShape
//   label             QLabel (web label: QLabel showing a link, opened by its handler)
//   panel, bevel      QFrame
//   check box         QCheckBox;    radio button QRadioButton
//   group box, radio group  QGroupBox
//   page control      QTabWidget, its tab sheets are its pages (QWidget)
//   scroll box        QScrollArea (its content widget holds the children)
//   list box, check list box  QListWidget (check list: checkable items)
//   combo box, colour box     QComboBox
//   edit QLineEdit;  memo QPlainTextEdit;  rich edit QTextEdit;  button QPushButton
//   progress bar QProgressBar;  scroll bar QScrollBar;  status bar QStatusBar
//     (its five panels: StatusPanel(0..4))
//   main menu         QMenuBar (both language bars live in a host; SetMenu shows one)
//   pop-up menu       QMenu
//   menu item         QAction; an item with a submenu is that QMenu's menuAction
//   timer             QTimer (intervals set, not started)
//   dialog            TDialogComponent (settings only; shown through the platform seams)
//   image list        TImageList

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "canvas/fills.h"
#include "canvas/shapes.h"
#include "effects/relief.h"
#include "effects/scenarios.h"
#include "effects/views.h"
#include "memos/memo_rules.h"
#include "memos/page_history_ring.h"
#include "memos/project_record.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/file_failure.h"
#include "projects/page_formats.h"
#include "shell/form_control.h"
#include "translations/language.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QTimer;
class QWidget;
class TCColorGrid;
class TCSpinEdit;
class TDecimalSpinEdit;
class TBitmap;
class TImage;
class TShape;
class TSpeedButton;
class TTrackBar;
class TUpDown;
class NameTable;
namespace memo_files {
class MadeFolders;
}
namespace canvas_tools {
class ToolRegistry;
}
// Types of the effects' free functions that TForm1's methods take.
enum class InflationVariant;
struct InflationSettings;
struct TargetGeometry;
namespace translations {
enum class TextProperty : std::uint8_t;
}
namespace platform {
class FolderLock;
class PrintJob;
}

// Non-visual dialog component of the form: it keeps the dialog's settings
// between uses; the dialog itself is shown through the platform's seams.
class TDialogComponent : public QObject {
    Q_OBJECT
public:
    enum class Kind { Color, Font, Open, OpenPicture, SavePicture, PrinterSetup };
    TDialogComponent(Kind kind, const QString& name, QObject* parent);

    Kind kind;
    QString Filter;
    QString DefaultExt;
    QString Title;
    QString FileName;
    QColor Color;
    QFont Font;
};

// Non-visual list of pictures of the form.
class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(const QString& name, QObject* parent);
    QList<QIcon> Images;
};

class TForm1 : public QMainWindow, private qz::FormHost {
    Q_OBJECT

public:
    // Builds the window from its forms only: controls, both menu bars, the
    // pop-up menus, timers and dialog components. Nothing is started.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows one of the language menu bars (MainMenu1 or MainMenu2) and hides
    // the other; neither is ever deleted.
    void SetMenu(QMenuBar* bar);
    QMenuBar* Menu() const { return activeMenu_; }

    // Panels 0 to 4 of the status bar sStatusBar1.
    QLabel* StatusPanel(int index) const;

    // Window built for a test: the forms only, at the given size.
    static TForm1* CreateForTest(int width = 1600, int height = 900);

    // ---- timers of the window (named as in the program)
    QTimer* c = nullptr;
    QTimer* i = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timer5 = nullptr;
    QTimer* Timer6 = nullptr;
    QTimer* Timer7 = nullptr;
    QTimer* Timer8 = nullptr;
    QTimer* Timer9 = nullptr;
    QTimer* Timer10 = nullptr;
    QTimer* Timer11 = nullptr;

    // ---- dialog components and the image list
    TDialogComponent* ColorDialog1 = nullptr;
    TDialogComponent* FontDialog1 = nullptr;
    TDialogComponent* OpenDialog = nullptr;
    TDialogComponent* OpenPictureDialog1 = nullptr;
    TDialogComponent* OpenPictureDialog2 = nullptr;
    TDialogComponent* SavePictureDialog1 = nullptr;
    TDialogComponent* PrinterSetupDialog1 = nullptr;
    TImageList* ImageList10 = nullptr;

    // ---- every control of the forms
#include "shell/generated/TForm1_controls.inc"

    // Forms made when first used (the program's way) or every form made
    // with the window, as they once were (to compare the two).
    static inline bool FormsBuiltWhenUsed = true;
    // The start applies the saved language's captions and hints once, with
    // its page (the program's way), or also when it reads the language, as
    // it once did (to compare the two).
    static inline bool StartLanguageTextsWithPage = true;
    // Builds every form not built yet, in the order the window makes them.
    void buildAllForms();
    bool formBuilt(FormId form) const { return formBuilt_[int(form)]; }
    // Connections (and constant settings) of a form's controls that the
    // control table cannot express. They run once the form is wired: at
    // once if it is, otherwise right after the form's own connections when
    // it is built, so every signal keeps the order of its connections
    // (the table's first, then these in the order they were asked for).
    // A hook may only read what cannot change before the form is built.
    void whenFormWired(FormId form, std::function<void()> hook);
    // Sets a control without building its form: at once if the form is
    // wired, otherwise once it is. `set` takes the control; what it sets
    // from elsewhere is captured by the caller when it asks.
    template <typename T, typename Set>
    void whenBuilt(const qz::FormControl<T>& control, Set set)
    {
        whenFormWired(formOf(control), [&control, set] { set(control.get()); });
    }
    static const char* formName(FormId form) { return Forms[int(form)].name; }
    // The pane a form hidden at the start is built on, as it stands, without
    // building the form: until it is built it keeps its designed place and
    // size, and only a use of the form can move it.
    const QWidget* paneAsItStands(FormId form) const { return formRoots_[int(form)]; }
    // The same pane to move, hide or show as it stands: a form's own
    // controls wait for its build, its pane is there from the start.
    QWidget* paneAsItStands(FormId form) { return formRoots_[int(form)]; }
    // The form that names an object (each widget, menu, menu item and
    // layout of the forms), told without building any form (generated);
    // none for a name no form gives, such as an object the program makes.
    static std::optional<FormId> formOfName(std::string_view name);
    // The form of a control, told without building it.
    template <typename T>
    static FormId formOf(const qz::FormControl<T>& control)
    {
        return FormId(control.form_->form);
    }
    // The glyph a glyph button shows as designed (its picture's name under
    // :/glyphs), empty for any other control.
    static QString designGlyphName(const QObject* control);

#include "shell/TForm1_shell.inc"
#include "canvas/TForm1_canvas.inc"
#include "canvas/TForm1_selections.inc"
#include "canvas/TForm1_colours.inc"
#include "canvas/TForm1_aids.inc"
#include "projects/TForm1_projects.inc"
#include "projects/TForm1_collections.inc"
#include "memos/TForm1_memos.inc"
#include "banks/TForm1_banks.inc"
#include "banks/TForm1_accessories.inc"
#include "effects/TForm1_effects.inc"
#include "effects/TForm1_relief.inc"
#include "effects/TForm1_backgrounds.inc"
#include "effects/TForm1_revolution.inc"
#include "translations/TForm1_translations.inc"

private:
    // The shown forms, and the root of each other form in its place.
    void setupForms();
    // Makes the controls of one form (generated) and, for a form that is
    // not shown at the start, its root in its place (generated).
    void setupForm(FormId form);
    QWidget* makeFormRoot(FormId form);
    void buildForm(std::uint8_t form) override;
    // The connections the control table names (generated): the window's own
    // controls', and each form's, made once the form is built and the
    // window wired.
    void connectForms();
    void connectWindowControls();
    void connectForm(FormId form);
    // The form's own connections, then the hooks waiting for it.
    void wireForm(FormId form);
    void setupStatusPanels();
    void setupMenus();
    void setupTimers();
    void setupDialogs();

    struct FormInfo {
        const char* name;
        bool shownAtStart;
    };
    static const FormInfo Forms[FormCount];   // generated
    QWidget* formRoots_[FormCount] = {};
    bool formBuilt_[FormCount] = {};
    bool formsWired_ = false;
    bool formWired_[FormCount] = {};
    std::vector<std::function<void()>> formHooks_[FormCount];
    QActionGroup* commandless_ = nullptr;   // the menu items that run nothing

    QWidget* menuHost_ = nullptr;
    QMenuBar* activeMenu_ = nullptr;
    QLabel* statusPanels_[5] = {};

    // The data root, this program's alone while the window lives (StartUp).
    std::unique_ptr<platform::FolderLock> dataRootLock_;
};
