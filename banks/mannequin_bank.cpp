// The mannequin bank: the mannequin of a drawing shown under it, a
// mannequin opened for modification and saved back, and a mannequin
// imported into the page through the mannequin chooser (whose call and
// answer the mannequin models share, mannequin_models.cpp).
#include "banks/mannequin_bank.h"

#include "banks/bank_pictures.h"
#include "banks/bank_scan.h"
#include "outside/choosers.h"
#include "platform/application.h"
#include "platform/cursors.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "shell/shell_state.h"
#include "shell/TForm1.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>

// ---------------------------------------------------------------------------
// Rules

int MannequinNumberOfFileName(const QString& fileName)
{
    // The number of the drawing's own name: its folders may hold underscores
    // and years.
    const int number = projects::drawingFileNumber(fileName);
    // Numbers under 90 mean no mannequin and give 0. Numbers from 90 to 99 pass, yet
    // MannequinKindOfNumber gives -1 for them, so they name no file: 95 gives kind -1, while 150
    // names a file.
    return number < 90 ? 0 : number;
}

int MannequinKindOfNumber(int number)
{
    // Each kind numbers its mannequins in a hundred of its own, from 100.
    constexpr int KindHundreds = 100;
    constexpr int Kinds = 3;
    // For example, 215 gives kind 1 and the file "Femme_215.bmp"; 400 gives kind 3, which is past
    // the kinds, so -1.
    const int kind = number / KindHundreds - 1;
    return number >= KindHundreds && kind < Kinds ? kind : -1;
}

QString MannequinFileName(int number)
{
    static const char* const prefixes[] = {"Homme_", "Femme_", "Enfant_"};
    const int kind = MannequinKindOfNumber(number);
    if (kind < 0)
        return {};
    return QString::fromLatin1(prefixes[kind]) + QString::number(number) + QStringLiteral(".bmp");
}

int PageKindOfSize(int width, int height)
{
    // Only these two exact sizes are known; any other size, even one swapped, is OtherSize.
    if (width == 458 && height == 430)
        return page_kind::Page458x430;
    if (width == 470 && height == 650)
        return page_kind::Mannequin470x650;
    return page_kind::OtherSize;
}

namespace {

QString mannequinFolder()
{
    return BankPath(QStringLiteral("Mannequins"));
}

} // namespace

// ---------------------------------------------------------------------------
// The underlay

void TForm1::EnableMannequinUnderlay(bool on)
{
    // The three underlay controls are enabled or disabled together.
    RecalRemoveMannequin1->setEnabled(on);
    RecallMannequin1->setEnabled(on);
    SpeedButton120->setEnabled(on);
}

bool TForm1::LoadMannequinPicture(int number, TImage* target)
{
    const QString name = MannequinFileName(number);
    // Number 0 or an unknown kind returns false here and leaves the target untouched.
    if (name.isEmpty())
        return false;
    // A missing mannequin file gives a white layer of the page's size.
    const QImage picture = banks::readPicture(platform::findCaseInsensitive(mannequinFolder() + u'/' + name));
    TBitmap layer = picture.isNull() ? TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight) : TBitmap(picture);
    // The floating image takes the mannequin only when it was read; the white layer never reaches
    // it.
    if (!picture.isNull())
        Shell.FloatingImage->setPicture(layer);
    target->resize(layer.Width(), layer.Height());
    target->setPicture(layer);
    target->Refresh();
    return !picture.isNull();
}

void TForm1::LoadMannequinUnderlay(const QString& fileName)
{
    // The number is taken from the drawing's file name; the mannequin folder becomes current only
    // when there is a mannequin to read.
    ShownMannequinNumber = MannequinNumberOfFileName(fileName);
    if (ShownMannequinNumber > 0)
        platform::setCurrentFolder(mannequinFolder());
    LoadMannequinPicture(ShownMannequinNumber, Image_mannnequin);
    LessonMaskShown = -1;
    MannequinLayerBitmap = &Image_mannnequin->Picture();
    // The underlay image keeps a copy of what Image_mannnequin shows, for SpeedButton120Click to
    // show again.
    MannequinUnderlayImage->setPicture(Image_mannnequin->Picture());
    // Without a mannequin the four layers are whited with banks::fillWhite at 2000 by 2000, since
    // LoadMannequinPicture then leaves its target untouched.
    if (ShownMannequinNumber == 0) {
        for (TImage* image : std::initializer_list<TImage*>{Image_mannnequin, MannequinUnderlayImage, Image11010, Image110101}) {
            banks::fillWhite(image->Picture(), 2000, 2000);
            image->Refresh();
        }
    }
    EnableMannequinUnderlay(ShownMannequinNumber > 0);
}

// Loads into MannequinWorkImage instead of Image_mannnequin, making the work image at the
// drawing's size on first use.
void TForm1::LoadMannequinIntoWorkImage(const QString& fileName)
{
    ShownMannequinNumber = MannequinNumberOfFileName(fileName);
    if (ShownMannequinNumber > 0)
        platform::setCurrentFolder(mannequinFolder());
    if (!MannequinWorkImage)
        MannequinWorkImage = NewWorkImage(Canvas.DrawingWidth, Canvas.DrawingHeight);
    LoadMannequinPicture(ShownMannequinNumber, MannequinWorkImage);
    if (ShownMannequinNumber == 0) {
        for (TImage* image : std::initializer_list<TImage*>{MannequinWorkImage, MannequinUnderlayImage, Image11010, Image110101}) {
            banks::fillWhite(image->Picture(), 2000, 2000);
            image->Refresh();
        }
    }
    EnableMannequinUnderlay(ShownMannequinNumber > 0);
}

void TForm1::SpeedButton120Click()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    // One flag with the project loaders, which lay the underlay shown.
    if (!Projects.MannequinUnderlayShown) {
        // Showing copies the kept underlay into Image_mannnequin and makes Image1 transparent over
        // it; hiding whites the layer at the drawing's size and leaves Image1 transparent.
        Projects.MannequinUnderlayShown = true;
        Image1->setTransparent(true);
        Image_mannnequin->setPicture(MannequinUnderlayImage->Picture());
        MannequinLayerBitmap = &Image_mannnequin->Picture();
    } else {
        Projects.MannequinUnderlayShown = false;
        banks::fillWhite(Image_mannnequin->Picture(), Canvas.DrawingWidth, Canvas.DrawingHeight);
    }
    Image_mannnequin->Refresh();
    Image1->Refresh();
}

// ---------------------------------------------------------------------------
// A mannequin opened for modification

namespace {

void openMannequinForModification(TForm1& form, bool frenchMenu)
{
    platform::setCurrentFolder(mannequinFolder());
    // An edited drawing is marked modified first, so SaveProjectIfModified sees it before the page
    // is replaced.
    if (Canvas.DrawingEdited)
        markProjectModified();
    if (Projects.ProjectModified)
        form.SaveProjectIfModified();
    Canvas.AutoScrollEnabled = false;

    selectTool(tool::None);
    form.Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    // The mannequin is saved back as a bitmap under its own name: only
    // bitmaps are offered.
    if (!banks::executeOpenDialog(*form.OpenPictureDialog1, DataRootFolder() + QStringLiteral("/Mannequins/"),
                                  translations::Message("banks.filter.mannequins"))) {
        // A cancelled dialog leaves the page and the project as they were.
        EnterDataRoot();
        return;
    }
    const QString path = form.OpenPictureDialog1->FileName;
    setProjectFile(path);
    form.MannequinEditMode = 1;
    form.Sauvegardemannequin1->setEnabled(true);
    form.Safeguardofthemodel1->setEnabled(true);
    form.ScrollBar1->hide();
    form.ScrollBar2->hide();

    const QImage picture = banks::readPicture(path);
    // An unreadable picture leaves FullSizeImage as it was, and its size then becomes the
    // drawing's size below.
    if (!picture.isNull())
        form.FullSizeImage->setPicture(picture);

    const QString name = QFileInfo(path).fileName();
    // The last four characters (the extension) are dropped, so "Homme_150.bmp" shows "Homme_150";
    // a name shorter than four characters gives an empty label.
    form.Label100->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
    // The menu path sets this label only in French, while the recall path sets it in every
    // language.
    if (!frenchMenu || Shell.LanguageId == translations::Language::French)
        form.Label25->setText(translations::Message("banks.mannequin.modification"));

    const TBitmap& page = form.FullSizeImage->Picture();
    Canvas.DrawingWidth = page.Width();
    Canvas.DrawingHeight = page.Height();
    Canvas.PageFormatKind = PageKindOfSize(page.Width(), page.Height());

    Canvas.RestoreAvailable = false;
    Memos.MemoStoredFlag = false;
    // Image1 gets a new bitmap of the page's size with the picture drawn into it.
    TBitmap shown(Canvas.DrawingWidth, Canvas.DrawingHeight);
    shown.Canvas().Draw(0, 0, page);
    form.Image1->setPicture(shown);
    form.Image1->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    form.Image1->Refresh();

    form.setWindowTitle(Projects.ProjectFile);
    Canvas.MannequinNumber = 0;
    form.ScrollBar1->setValue(0);
    form.ScrollBar2->setValue(0);
    clearProjectModified();
    Canvas.DrawingEdited = false;
    Canvas.FloatingImagePending = false;
    Canvas.SelectionPlacePending = false;
    Memos.MemoImageAvailable = true;
    delete form.UndoImage;
    // The undo image is replaced by an empty work image, leaving nothing of the previous drawing
    // to undo.
    form.UndoImage = form.NewWorkImage(0, 0, false);
    EnterDataRoot();
}

} // namespace

void TForm1::Modificationdunmannequin1Click()
{
    openMannequinForModification(*this, true);
}

void TForm1::Rappel_mannequin_a_modifier()
{
    openMannequinForModification(*this, false);
}

void TForm1::SaveMannequinIfModified()
{
    platform::setCurrentFolder(mannequinFolder());
    // Without an open file or any change this returns without a question; the mannequin folder is
    // still made current.
    if (!hasProjectFile() || !Projects.ProjectModified)
        return;
    const int answer = platform::messageBox(translations::Message("banks.mannequin.change_question"),
                                            Projects.ProjectFile,
                                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        platform::Abort();
    if (answer == IDYES) {
        // The mannequin stays a bitmap whatever its extension.
        platform::FileFailure error;
        // The page shown in Image1 is saved, and a relative name is taken inside the mannequin
        // folder.
        const QString target = QFileInfo(Projects.ProjectFile).isAbsolute()
            ? Projects.ProjectFile
            : mannequinFolder() + u'/' + Projects.ProjectFile;
        if (!platform::saveBmp(Image1->Picture().image(), target, &error)) {
            // The changes stay on the page and the mannequin stays open,
            // modified; the command that asked stops, as after a failed
            // project save.
            TellMannequinWriteFailure(error);
            // The abort comes before any flag is cleared, so edit mode and the project file stay
            // as they were.
            platform::Abort();
        }
        // A successful save ends edit mode and forgets the file.
        clearProjectModified();
        Canvas.DrawingEdited = false;
        ResetProjectSession();
        MannequinEditMode = 0;
        clearProjectFile();
        return;
    }
    // Answering no clears the change flags only; the mannequin stays open in edit mode.
    clearProjectModified();
    Canvas.DrawingEdited = false;
}

// ---------------------------------------------------------------------------
// Import through the mannequin chooser

void TForm1::SpeedButton14_manClick()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    // The symmetry target and the grid are turned off through their own button handlers, and only
    // while they are shown.
    if (Canvas.SymmetryTargetShown)
        SpeedButton157Click();
    if (Canvas.GridShown)
        SpeedButton154Click();

    platform::setCurrentFolder(mannequinFolder());
    Canvas.FormFrameShown = false;
    // An open text zone is rendered onto the page before the chooser is called.
    if (Canvas.TextZoneOpen) {
        selectTool(tool::None);
        RenderTextOverlay();
    }
    Canvas.ToolSubMode = sub_mode::None;

    TakeMannequinFromChooser(ChosenMannequinPlace::OntoThePage);
}
