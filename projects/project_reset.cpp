// The main window back to no project: run at start-up, for a new project,
// a change of year or collection, a recent project reloaded with its
// mannequin and the return from the mannequin editor.
#include "shell/TForm1.h"

#include "canvas/canvas_state.h"
#include "memos/project_record.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

#include <cstring>

using namespace project_texts;

namespace {

// The hint the language table gives `button` in the interface language:
// what a language switch shows too.
QString tableHint(const TSpeedButton* button)
{
    const char* hint = translations::FindText(Shell.LanguageId, button->objectName().toStdString(),
                                              translations::TextProperty::Hint);
    return hint ? QString::fromUtf8(hint) : button->toolTip();
}

// A picture made white over `width` x `height` from its top-left corner
// (its own size when that is smaller); an empty picture stays empty.
void whiten(TImage* image, int width, int height)
{
    if (!image || image->Picture().Empty())
        return;
    TBitmap& picture = image->Picture();
    if (width >= picture.Width() && height >= picture.Height()) {
        const bool transparent = picture.Transparent;
        picture = TBitmap(picture.Width(), picture.Height());
        picture.Transparent = transparent;
    } else {
        picture.Canvas().Brush.SetColor(clWhite);
        picture.Canvas().FillRect(Rect(0, 0, width, height));
    }
    image->Refresh();
}

} // namespace

void TForm1::ShowPageSizeLabels()
{
    const QString width = QString::number(Canvas.DrawingWidth);
    const QString height = QString::number(Canvas.DrawingHeight);
    whenBuilt(Label4, [width](QLabel* label) { label->setText(width); });
    whenBuilt(Label5, [height](QLabel* label) { label->setText(height); });
}

void TForm1::ResetProjectSession()
{
    // Controls of panes that may not be built yet are set when they are.
    whenBuilt(PageControl3, [](QTabWidget* newProjectPage) { newProjectPage->hide(); });

    Shell.DressingNoticeShown = false;
    Memos.PasteTransparent = false;
    Canvas.ZoomFactor = 1;
    Canvas.PenWidth = 1;
    Canvas.MarqueeShown = false;
    Canvas.MarqueeRect = {};
    Shell.ChooserExchange.ChooserCode = 0;
    Projects.MannequinChooserCode = 0;
    Canvas.FormFrameShown = false;
    Canvas.MannequinNumber = 0;
    Canvas.ProjectMannequinNumber = 0;
    ShownMannequinNumber = 0;
    for (const qz::FormControl<QLabel>* counter : {&Label116, &Label267})
        whenBuilt(*counter, [](QLabel* label) { label->setText(QStringLiteral("0")); });
    whenBuilt(CheckBox5, [](QCheckBox* box) { box->setChecked(false); });

    using Button = qz::FormControl<TSpeedButton> TForm1::*;
    for (Button undo : {&TForm1::SpeedButton110, &TForm1::SpeedButton116, &TForm1::SpeedButton18,
                        &TForm1::SpeedButton125, &TForm1::SpeedButton50, &TForm1::SpeedButton66,
                        &TForm1::SpeedButton68, &TForm1::SpeedButton70})
        whenBuilt(this->*undo, [](TSpeedButton* button) {
            button->setEnabled(true);
            button->setToolTip(tableHint(button));
        });
    for (Button restore : {&TForm1::SpeedButton109, &TForm1::SpeedButton117, &TForm1::SpeedButton124,
                           &TForm1::SpeedButton114, &TForm1::SpeedButton49, &TForm1::SpeedButton67,
                           &TForm1::SpeedButton69})
        whenBuilt(this->*restore, [](TSpeedButton* button) {
            button->setEnabled(false);
            button->setToolTip(tableHint(button));
        });

    // Automatic scrolling ends up off.
    Canvas.AutoScrollEnabled = true;
    SpeedButton6900Click();
    MannequinEditMode = 0;
    clearProjectModified();
    Memos.PasteReduced = false;

    ShowPageSizeLabels();
    // The memo comparison page's views are whitened once the page is built.
    whenFormWired(FormId::PageControl5, [this] {
        for (TImage* view : {Image11010, Image110101})
            whiten(view, 5000, 5000);
    });
    whiten(MannequinUnderlayImage, 5000, 5000);
    delete MemorisedPageImage;
    MemorisedPageImage = NewWorkImage(0, 0, false);
    last_memo->hide();
    rappel_avant_last_memo->hide();

    MannequinRecallLocked = 0;
    const std::pair<Button, bool> recallButtons[] = {{&TForm1::SpeedButton12, true},
                                                     {&TForm1::SpeedButton20, false},
                                                     {&TForm1::SpeedButton21, true},
                                                     {&TForm1::SpeedButton151, true},
                                                     {&TForm1::SpeedButton120, false}};
    for (const auto& [button, enabled] : recallButtons)
        whenBuilt(this->*button, [enabled](TSpeedButton* b) { b->setEnabled(enabled); });

    Canvas.FloatingPending = false;
    selectTool(tool::None);
    Canvas.ToolSubMode = sub_mode::FormRubberBand;
    // The zone undo's arming is left to the undo: armed here, the first
    // undo of a pencil stroke would take the rotation's way and leave
    // the 1:1 copy with the stroke.
    Shell.DressingPrepared = false;
    AccessoryCategory = 0;
    MannequinRecalled = 0;
    Image1->setCursor(Qt::ArrowCursor);
    Canvas.MannequinNumber = 0;
    MannequinExtracted = 0;
    whenBuilt(Label13, [](QLabel* label) { label->show(); });
    QScreen* screen = QGuiApplication::primaryScreen();
    Shell.DisplayBitsPerPixel = screen ? screen->depth() : 32;
    Label10->setText(translations::Message("projects.face"));
    whenBuilt(CheckBox4, [](QCheckBox* box) { box->setEnabled(false); });

    const QString dataRoot = SlotText(Shell.DataRootPath);
    platform::setCurrentFolder(dataRoot);
    const QString glyph = platform::findCaseInsensitive(dataRoot + QStringLiteral("/vetement1.bmp"));
    if (QFileInfo(glyph).isFile()) {
        const QImage picture = platform::loadPicture(glyph);
        if (!picture.isNull())
            whenBuilt(SpeedButton20, [picture](TSpeedButton* button) { button->setGlyph(TBitmap(picture)); });
    }
    // No mannequin on the page any more: the button says so.
    whenBuilt(SpeedButton20, [](TSpeedButton* button) { button->setToolTip(tableHint(button)); });
    SpeedButton64->setEnabled(false);
    whenBuilt(SpeedButton144, [](TSpeedButton* button) { button->setEnabled(false); });
    Label100->setText(translations::Message("projects.no_mannequin"));
    clearProjectFile();
    Projects.SavePageTarget.clear();
    MannequinEditMode = 0;
    clearProjectModified();
    Canvas.DrawingEdited = false;
    Sauvegardemannequin1->setEnabled(false);
    whenBuilt(Safeguardofthemodel1, [](QAction* item) { item->setEnabled(false); });
    setWindowTitle(QStringLiteral("COUTURALINE 2024"));
    whenBuilt(PageControl4, [](QTabWidget* memoPage) { memoPage->setGeometry(1320, 50, 180, 600); });

    // The record of the project left never passes to the next one.
    ClearProjectInfos();

    // The memos of the project left, kept only when the user says so.
    if (Memos.MemoCounter > 0) {
        if (showBox("projects.memo_question", "projects.memo_question.title", MB_YESNO | MB_ICONQUESTION) == IDNO) {
            ResetMemoLists("A");
            whiten(LastMemoImage, 5000, 5000);
        }
    }

    whenFormWired(FormId::PageControl5, [this, width = Canvas.DrawingWidth, height = Canvas.DrawingHeight] {
        whiten(Image10, width, height);
    });
    whiten(MemoSlotImages[0], Canvas.DrawingWidth, Canvas.DrawingHeight);
    whiten(Image_mannnequin, Canvas.DrawingWidth, Canvas.DrawingHeight);

    delete UndoImage;
    UndoImage = NewPageCopyImage();
    UndoImage->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    UndoImage->Picture().SetSize(Canvas.DrawingWidth, Canvas.DrawingHeight);

    for (QCheckBox* filter : {CheckBox11, CheckBox12, CheckBox13})
        filter->setChecked(false);
    ResetLessonPanel();

    MemoModified = 0;
    ScrollBox5->show();
    Timer7->stop();
    Canvas.GatherMode = 0;
}
