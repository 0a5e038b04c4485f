// The mannequin bank: the mannequin of a drawing shown under it, a
// mannequin opened for modification and saved back, and a mannequin
// imported into the page through the mannequin chooser.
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
#include "shell/Qz6.h"
#include "shell/TForm1.h"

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
    return number < 90 ? 0 : number;
}

QString MannequinFileName(int number)
{
    const char* prefix = number >= 100 && number <= 199   ? "Homme_"
                         : number >= 200 && number <= 299 ? "Femme_"
                         : number >= 300 && number <= 399 ? "Enfant_"
                                                          : nullptr;
    if (!prefix)
        return {};
    return QString::fromLatin1(prefix) + QString::number(number) + QStringLiteral(".bmp");
}

int MannequinNumberOfChoice(int kind, int code, int previous)
{
    switch (kind) {
    case 2:
        return code;
    case 0:
        return code + 9;
    case 1:
        return code == 41 || code == 42 ? code : previous;
    default:
        return previous;
    }
}

int PageKindOfSize(int width, int height)
{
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
    RecalRemoveMannequin1->setEnabled(on);
    RecallMannequin1->setEnabled(on);
    SpeedButton120->setEnabled(on);
}

bool TForm1::LoadMannequinPicture(int number, TImage* target)
{
    const QString name = MannequinFileName(number);
    if (name.isEmpty())
        return false;
    // A missing mannequin file gives a white layer of the page's size.
    const QImage picture = banks::readPicture(platform::findCaseInsensitive(mannequinFolder() + u'/' + name));
    TBitmap layer = picture.isNull() ? TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight) : TBitmap(picture);
    if (!picture.isNull())
        Shell.FloatingImage->setPicture(layer);
    target->resize(layer.Width(), layer.Height());
    target->setPicture(layer);
    target->Refresh();
    return !picture.isNull();
}

void TForm1::LoadMannequinUnderlay(const QString& fileName)
{
    ShownMannequinNumber = MannequinNumberOfFileName(fileName);
    if (ShownMannequinNumber > 0)
        platform::setCurrentFolder(mannequinFolder());
    LoadMannequinPicture(ShownMannequinNumber, Image_mannnequin);
    MannequinLayerBitmap = &Image_mannnequin->Picture();
    MannequinUnderlayImage->setPicture(Image_mannnequin->Picture());
    if (ShownMannequinNumber == 0) {
        for (TImage* image : std::initializer_list<TImage*>{Image_mannnequin, MannequinUnderlayImage, Image11010, Image110101}) {
            banks::fillWhite(image->Picture(), 2000, 2000);
            image->Refresh();
        }
    }
    EnableMannequinUnderlay(ShownMannequinNumber > 0);
}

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
    if (Projects.MannequinUnderlayShown == 0) {
        Projects.MannequinUnderlayShown = 1;
        Image1->setTransparent(true);
        Image_mannnequin->setPicture(MannequinUnderlayImage->Picture());
        MannequinLayerBitmap = &Image_mannnequin->Picture();
    } else {
        Projects.MannequinUnderlayShown = 0;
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
    if (Canvas.DrawingEdited)
        Shell.ProjectModified = 1;
    if (Shell.ProjectModified == 1)
        form.SaveProjectIfModified();
    Canvas.AutoScrollEnabled = 0;

    Canvas.ToolCode = tool::None;
    form.Image1->setCursor(platform::cursorForId(platform::crHandPoint));
    // The mannequin is saved back as a bitmap under its own name: only
    // bitmaps are offered.
    if (!banks::executeOpenDialog(*form.OpenPictureDialog1, DataRootFolder() + QStringLiteral("/Mannequins/"),
                                  QStringLiteral("Mannequins (*.bmp)|*.bmp"))) {
        EnterDataRoot();
        return;
    }
    const QString path = form.OpenPictureDialog1->FileName;
    Shell.CurrentProjectFile = path;
    form.MannequinEditMode = 1;
    form.Sauvegardemannequin1->setEnabled(true);
    form.Safeguardofthemodel1->setEnabled(true);
    form.ScrollBar1->hide();
    form.ScrollBar2->hide();

    const QImage picture = banks::readPicture(path);
    if (!picture.isNull())
        form.FullSizeImage->setPicture(picture);

    const QString name = QFileInfo(path).fileName();
    form.Label100->setText(name.left(std::max<qsizetype>(0, name.size() - 4)));
    static const char* const modification[] = {"Modification", "Modification", " Modifica ", "Modifikation ",
                                               "la Modificación "};
    if (!frenchMenu || Shell.LanguageId == 0)
        form.Label25->setText(QString::fromUtf8(modification[BankLanguage()]));

    const TBitmap& page = form.FullSizeImage->Picture();
    Canvas.DrawingWidth = page.Width();
    Canvas.DrawingHeight = page.Height();
    Canvas.PageFormatKind = PageKindOfSize(page.Width(), page.Height());

    Canvas.RestoreAvailable = 0;
    Memos.MemoStoredFlag = 0;
    TBitmap shown(Canvas.DrawingWidth, Canvas.DrawingHeight);
    shown.Canvas().Draw(0, 0, page);
    form.Image1->setPicture(shown);
    form.Image1->resize(Canvas.DrawingWidth, Canvas.DrawingHeight);
    form.Image1->Refresh();

    form.setWindowTitle(Shell.CurrentProjectFile);
    Canvas.MannequinNumber = 0;
    form.ScrollBar1->setValue(0);
    form.ScrollBar2->setValue(0);
    Shell.ProjectModified = 0;
    Canvas.DrawingEdited = 0;
    Canvas.FloatingImagePending = 0;
    Canvas.SelectionPlacePending = 0;
    Memos.MemoImageAvailable = 1;
    delete form.UndoImage;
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
    if (Shell.CurrentProjectFile.isEmpty() || Shell.ProjectModified != 1)
        return;
    static const char* const questions[] = {
        "Voulez vous enregistrer la modification faite sur ce mannequin ?",
        "Do you want to record the modification made on this model ?",
        "Volete registrarvi la modifica fatta su questo modello ?",
        "Machen Sie, Sie wollen die Modifikation aufnehmen, die auf diesem Modell gemacht wird, ?",
        "Haga que usted quiere grabar la modificación hecha en este modelo ?",
    };
    const int answer = platform::messageBox(QString::fromUtf8(questions[BankLanguage()]), Shell.CurrentProjectFile,
                                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        platform::Abort();
    if (answer == IDYES) {
        // The mannequin stays a bitmap whatever its extension.
        QString error;
        const QString target = QFileInfo(Shell.CurrentProjectFile).isAbsolute()
            ? Shell.CurrentProjectFile
            : mannequinFolder() + u'/' + Shell.CurrentProjectFile;
        if (!platform::saveBmp(Image1->Picture().image(), target, &error))
            platform::messageBox(error, QStringLiteral("Information"), MB_OK | MB_ICONERROR);
        Shell.ProjectModified = 0;
        Canvas.DrawingEdited = 0;
        ResetProjectSession();
        MannequinEditMode = 0;
        Shell.CurrentProjectFile.clear();
        return;
    }
    Shell.ProjectModified = 0;
    Canvas.DrawingEdited = 0;
}

// ---------------------------------------------------------------------------
// Import through the mannequin chooser

void TForm1::SpeedButton14_manClick()
{
    if (Canvas.ToolCode == tool::Marquee)
        EndShownMarquee();
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    if (Canvas.SymmetryTargetShown == 1)
        SpeedButton157Click();
    if (Canvas.GridShown == 1)
        SpeedButton154Click();

    platform::setCurrentFolder(mannequinFolder());
    Canvas.FormFrameShown = 0;
    if (Canvas.TextZoneOpen == 1) {
        Canvas.ToolCode = tool::None;
        RenderTextOverlay();
    }
    Canvas.ToolSubMode = sub_mode::None;

    EnterDataRoot();
    Donemannequin();
    ReadChooserExchange();
    const ChooserExchangeRecord& choice = Shell.ChooserExchange;
    if (choice.ChooserCode == 0) {
        sImage7->hide();
        return;
    }
    Canvas.MannequinKind = choice.ChooserKind;
    const int number = MannequinNumberOfChoice(choice.ChooserKind, choice.ChooserCode, Canvas.MannequinNumber);
    if (choice.ChooserKind == 2)
        ShownMannequinNumber = number;
    Canvas.MannequinNumber = number;
    Canvas.ProjectMannequinNumber = number;
    LastMannequinNumber = number;
    Shell.ProgInf.SavedMannequinNumber = number;
    WriteProjectInfos();

    if (number > 0) {
        const QImage bust = banks::readPicture(BankPath(QStringLiteral("bust_vetement.bmp")));
        if (!bust.isNull())
            SpeedButton20->setGlyph(TBitmap(bust));
        static const char* const hints[] = {
            "Extraction du Mannequin du Projet en cours", "Extraction of the Model to the Project in progress",
            "Estrazione del Modello del Progetto in corso", " Herausziehen des Modells zum Projekt im Gange ",
            " Extracto del Modelo al Proyecto en marcha "};
        SpeedButton20->setToolTip(QString::fromUtf8(hints[BankLanguage()]));
        Shell.ProgInf.SavedMannequinNumber = number;
        Shell.ProgInf.SavedMannequinKind = Canvas.MannequinKind;

        if (Canvas.PageFormatKind != page_kind::Page458x430) {
            if (!ZoneBackupImage)
                ResetImage620x650();
            ZoneBackupImage->Canvas().Draw(0, 0, Image1->Picture());
            for (TSpeedButton* b : {SpeedButton18, SpeedButton49, SpeedButton50, SpeedButton125})
                b->setEnabled(true);
            for (TSpeedButton* b : {SpeedButton114, SpeedButton124})
                b->setEnabled(false);
        }

        Shell.FloatingImage->setPicture(TBitmap(Canvas.DrawingWidth, Canvas.DrawingHeight));
        Shell.FloatingImage->setTransparent(true);
        Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
        UndoImage->setPicture(Image1->Picture());

        const QImage man = banks::readPicture(BankPath(QStringLiteral("Man.bmp")));
        if (!man.isNull()) {
            Shell.FloatingImage->setPicture(man);
            Image1->setPicture(Shell.FloatingImage->Picture());
        }
        const int w = Shell.FloatingImage->Picture().Width();
        const int h = Shell.FloatingImage->Picture().Height();
        CleanCopyImage->setPicture(Image1->Picture());
        CleanCopyImage->setTransparent(true);

        if (w == Canvas.DrawingWidth && h == Canvas.DrawingHeight) {
            Image1->Picture().Canvas().CopyRect(Rect(0, 0, w, h), Shell.FloatingImage->Picture(), Rect(0, 0, w, h));
        } else {
            platform::messageBox(
                QStringLiteral("The format of the drawing is in progress different from the one of the model, \n"
                               "  Couturaline must adapt it for a good compatibility at the time of a \n"
                               "  dressing in SCANVIEW. \n "),
                QStringLiteral(" Message of Couturaline "), MB_OK | MB_ICONINFORMATION);
            TBitmap page(w, h);
            page.Canvas().Draw(0, 0, Shell.FloatingImage->Picture());
            Image1->setPicture(page);
            Image1->resize(w, h);
            Canvas.DrawingWidth = w;
            Canvas.DrawingHeight = h;
            Label4->setText(QString::number(w));
        }
        Image1->Refresh();
        if (!MannequinPicture)
            MannequinPicture = NewWorkImage(0, 0, false);
        MannequinPicture->setPicture(Shell.FloatingImage->Picture());

        static const char* const face[] = {"Face", "Face", "Faccia", "Gesicht", "Cara"};
        Label10->setText(QString::fromLatin1(face[BankLanguage()]));
        if (Canvas.ProjectMannequinNumber > 0) {
            SelectBrowserTabForMannequin();
            ReloadProjectBrowser();
        }
    }
    Shell.CurrentProjectFile = QStringLiteral("0");
    if (Canvas.ProjectMannequinNumber > 0)
        Image1->setTransparent(true);
}
