// Mannequin models of projects: a drawn figure saved as a new mannequin of
// the personal bank, the mannequin chooser ("Accès banque des Mannequins",
// Ctrl+M) and the last mannequin used ("Dernier Mannequin utilisé").
#include "shell/TForm1.h"

#include "projects/form_steps.h"

#include "banks/bank_scan.h"
#include "banks/bank_state.h"
#include "banks/mannequin_bank.h"
#include "canvas/canvas_state.h"
#include "canvas/tool_codes.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/picture_files.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "outside/choosers.h"
#include "platform/application.h"
#include "projects/mannequin_kinds.h"
#include "projects/project_browser.h"
#include "projects/project_names.h"
#include "projects/project_state.h"
#include "projects/project_texts.h"
#include "shell/shell_state.h"
#include "shell/state_records.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

using project_steps::dataRoot;
using project_steps::fillWhite;

namespace {

QString mannequinFolder()
{
    return platform::findCaseInsensitive(dataRoot() + QStringLiteral("/Mannequins"));
}

QStringList bankPictures()
{
    QStringList names;
    for (const QString& name : platform::listFolder(mannequinFolder(), QStringLiteral("*.bmp")))
        if (name.compare(QStringLiteral("prov.bmp"), Qt::CaseInsensitive) != 0)
            names << name;
    return names;
}

// The bank's name for a mannequin being saved: a bare picture name of the
// bank's form, never a project drawing or a path.
bool isBankMannequinName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    if (!name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return false;
    for (int kind = 0; kind < 3; ++kind)
        if (name.startsWith(projects::mannequinKindWord(kind) + QLatin1Char('_')))
            return true;
    return false;
}

void setSpeedButtonGlyphFrom(TSpeedButton* button, const QString& file)
{
    if (!QFileInfo(file).isFile())
        return;
    const QImage glyph = platform::loadPicture(file);
    if (!glyph.isNull())
        button->setGlyph(TBitmap(glyph));
}

// A new mannequin under the page: the page is kept for the undo (not on
// the small 458 x 430 page) and the undo buttons are armed.
void keepPageForUndo(TForm1& form, const TBitmap& page)
{
    if (Canvas.PageFormatKind == page_kind::Page458x430)
        return;
    if (!form.ZoneBackupImage)
        form.ResetImage620x650();
    form.ZoneBackupImage->setPicture(page);
    for (TSpeedButton* button : {form.SpeedButton18, form.SpeedButton50, form.SpeedButton49, form.SpeedButton125})
        button->setEnabled(true);
    for (TSpeedButton* button : {form.SpeedButton114, form.SpeedButton124})
        button->setEnabled(false);
}

} // namespace

// ---- a new mannequin

void TForm1::SaveNewMannequin()
{
    if (!isBankMannequinName(Projects.ProjectFile)) {
        if (ComboBox3->currentIndex() < 0)
            ComboBox3->setCurrentIndex(0);
        NameNewMannequin(ComboBox3->currentIndex());
    }
    // A figure that was not written stays on the page, modified, and the
    // command that asked for the save stops, as after a failed project save.
    if (!WriteMannequinFile())
        platform::Abort();
}

void TForm1::NameNewMannequin(int kind)
{
    // In French the kind's word is the list's own text; the bank's names
    // are French whatever the language.
    const bool listedKind = ComboBox3->currentIndex() == kind;
    const QString word = Shell.LanguageId == translations::Language::French && listedKind
                             ? ComboBox3->currentText()
                             : projects::mannequinKindWord(kind);
    const QString name = projects::newMannequinFileName(bankPictures(), kind, word);
    if (name.isEmpty()) {
        // The kind's 99 places are taken: the figure stays on the page,
        // modified, and the command that asked for the save stops.
        const projects::KindMessage full = projects::mannequinCapacityMessage(Shell.LanguageId, kind, false);
        platform::messageBox(full.text, full.title, MB_OK | MB_ICONINFORMATION);
        platform::Abort();
    }
    Edit1->setText(QString::number(projects::parseFirstNumber(name, 0)));
    setProjectFile(name);
}

void TForm1::SaveMannequinAsNew()
{
    if (Canvas.FloatingPending)
        CommitPendingOverlays();
    const QString opened = Projects.ProjectFile;
    // The kind of the mannequin opened, told by its number; a picture
    // without one goes under the kind of the new-mannequin list.
    const int openedKind = MannequinKindOfNumber(MannequinNumberOfFileName(projects::fileNamePart(opened)));
    const int kind = openedKind >= 0 ? openedKind : std::max(0, ComboBox3->currentIndex());
    // A full kind or a failed write leaves the mannequin opened as it was,
    // modified, and says why.
    try {
        NameNewMannequin(kind);
    } catch (const platform::EAbort&) {
        setProjectFile(opened);
        throw;
    }
    if (!WriteMannequinFile()) {
        setProjectFile(opened);
        platform::Abort();
    }
    // The figure stays open for modification, as the mannequin just written.
    MannequinEditMode = 1;
    setProjectFile(mannequinFolder() + QLatin1Char('/') + Projects.ProjectFile);
    setWindowTitle(Projects.ProjectFile);
}

bool TForm1::WriteMannequinFile()
{
    if (Canvas.FloatingPending)
        CommitPendingOverlays();
    QDir().mkpath(dataRoot() + QStringLiteral("/Mannequins"));
    const QString folder = mannequinFolder();
    platform::setCurrentFolder(folder);
    const QString name = Projects.ProjectFile;
    if (!isBankMannequinName(name))
        return false;
    platform::FileFailure error;
    if (!platform::saveBmp(Image1->Picture().image(), folder + QLatin1Char('/') + name, &error)) {
        TellMannequinWriteFailure(error);
        return false;
    }
    clearProjectModified();
    Canvas.DrawingEdited = false;
    platform::messageBox(translations::Message("projects.mannequin.saved"), name, MB_OK | MB_ICONINFORMATION);
    Label100->setText(projects::withoutExtension(name));
    MannequinEditMode = 0;
    // The kind counts follow the bank at once, so that the 99-mannequin
    // check of the new-project dialog sees the mannequin just written.
    ::ListMannequinBank();
    ::CountMannequinsByCategory();
    platform::setCurrentFolder(folder);
    return true;
}

void TForm1::TellMannequinWriteFailure(const platform::FileFailure& error)
{
    const projects::KindMessage failure = projects::mannequinSaveFailure(Shell.LanguageId, error);
    platform::messageBox(failure.text, failure.title, MB_OK | MB_ICONWARNING);
}

// ---- the chooser

void TForm1::AccsbanquedesMannequins2Click()
{
    RunCommonPrologue(PrologueEffect);
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndMarquee(false);
    RunCommonPrologue(ProloguePageSize);
    if (Canvas.ZoomFactor > 1)
        ResetZoom();
    RunCommonPrologue(PrologueSymmetry | PrologueGrid);
    platform::setCurrentFolder(mannequinFolder());
    project_steps::closePendingMarks(*this);
    Canvas.ToolSubMode = sub_mode::None;
    TakeMannequinFromChooser(ChosenMannequinPlace::UnderThePage);
}

void TForm1::TakeMannequinFromChooser(ChosenMannequinPlace place)
{
    const QString root = dataRoot();
    platform::setCurrentFolder(root);
    // Only this chooser's answer is taken: what another chooser left in the
    // exchange record is cleared before the call, and a record that could
    // not be cleared is not trusted.
    ChooserExchangeRecord pending = outside::readExchange(root);
    pending.ChooserCode = 0;
    pending.ChooserKind = 0;
    const bool cleared = outside::writeExchange(root, pending);
    Donemannequin();
    platform::setCurrentFolder(root);
    ReadChooserExchange();
    if (!cleared) {
        Shell.ChooserExchange.ChooserCode = 0;
        Shell.ChooserExchange.ChooserKind = 0;
    }
    const int32_t code = Shell.ChooserExchange.ChooserCode;
    if (code <= 0)
        return;   // nothing chosen: nothing changes
    Projects.MannequinChooserCode = code;

    Canvas.MannequinKind = Shell.ChooserExchange.ChooserKind;
    Canvas.MannequinNumber = projects::mannequinNumberFromChooser(Canvas.MannequinKind, code, Canvas.MannequinNumber);
    if (Canvas.MannequinKind == 2)
        ShownMannequinNumber = code;
    Canvas.ProjectMannequinNumber = Canvas.MannequinNumber;
    LastMannequinNumber = Canvas.MannequinNumber;
    Shell.ProgInf.SavedMannequinNumber = Canvas.MannequinNumber;
    // The choice travels with the page's name at its next save: no project
    // record is written for a page that has no project yet.

    if (Canvas.MannequinNumber > 0) {
        setSpeedButtonGlyphFrom(SpeedButton20,
                                platform::findCaseInsensitive(root + QStringLiteral("/bust_vetement.bmp")));
        SpeedButton20->setToolTip(translations::Message("SpeedButton20.extracted"));
        Shell.ProgInf.SavedMannequinKind = Canvas.MannequinKind;
        keepPageForUndo(*this, Image1->Picture());

        RecreateWorkImage(Shell.FloatingImage, Canvas.DrawingWidth, Canvas.DrawingHeight)->setTransparent(true);
        Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
        const QString picture = platform::findCaseInsensitive(root + QStringLiteral("/Man.bmp"));
        if (QFileInfo(picture).isFile()) {
            const QImage man = platform::loadPicture(picture);
            if (!man.isNull())
                Shell.FloatingImage->setPicture(man);
        }
        const TBitmap mannequin = Shell.FloatingImage->Picture();
        const int w = mannequin.Width();
        const int h = mannequin.Height();

        // The mannequin goes on the mannequin layer under the page, or, from
        // the banks pane, on the page itself (whose transparent copy is kept
        // for the placement).
        const bool underThePage = place == ChosenMannequinPlace::UnderThePage;
        TImage* const target = underThePage ? Image_mannnequin : Image1;
        if (!underThePage) {
            CleanCopyImage->setPicture(Image1->Picture());
            CleanCopyImage->setTransparent(true);
        }
        if (w != Canvas.DrawingWidth || h != Canvas.DrawingHeight) {
            project_texts::showBox("projects.mannequin.format", "projects.mannequin.format.title");
            for (TImage* layer : {Image1, Image_mannnequin}) {
                if (layer == Image_mannnequin && !underThePage)
                    continue;
                layer->Picture().SetSize(w, h);
                layer->resize(w, h);
            }
            Canvas.DrawingWidth = w;
            Canvas.DrawingHeight = h;
            Label4->setText(QString::number(w));
            Label5->setText(QString::number(h));
        }
        target->Canvas().CopyRect(Rect(0, 0, w, h), mannequin, Rect(0, 0, w, h));
        target->Refresh();

        if (underThePage) {
            RecreateWorkImage(MannequinUnderlayImage, 0, 0)->setPicture(Image_mannnequin->Picture());
            LessonMaskShown = -1;
            if (ShownMannequinNumber == 0)
                ShownMannequinNumber = code;
            EnableMannequinUnderlay(ShownMannequinNumber > 0);
            Projects.MannequinUnderlayShown = true;
            sImage7->show();
        }
        RecreateWorkImage(RecalledMannequinImage, 0, 0)->setPicture(mannequin);
        Label10->setText(translations::Message("projects.face"));

        if (Canvas.ProjectMannequinNumber > 0) {
            SelectBrowserTabForMannequin();
            ReloadProjectBrowser();
            // The active model tab lists the drawings of this mannequin.
            QCheckBox* const filters[] = {CheckBox13, CheckBox11, CheckBox12};
            const int tab = ActiveBrowserTabCode();
            if (tab >= projects::browser_tab::Man && tab <= projects::browser_tab::Child)
                filters[tab - projects::browser_tab::Man]->setChecked(true);
        }
        if (Canvas.MannequinNumber >= 1 && Canvas.MannequinNumber <= 99) {
            project_texts::showBox("projects.mannequin.palette", "projects.mannequin.palette.title");
            Label13->hide();
        } else {
            Label13->show();
        }
        // The page begun on the mannequin is where the undo stops.
        StartUndoFromPage();
    }

    // The page begun on the chosen mannequin has no project file yet: its
    // next save asks for a name.
    clearProjectFile();
    if (Canvas.ProjectMannequinNumber > 0)
        Image1->setTransparent(true);
}

// ---- the last mannequin used

void TForm1::rappelman()
{
    if (Canvas.ToolCode == tool::Marquee && Canvas.MarqueeShown)
        EndMarquee(false);
    RunCommonPrologue(PrologueSymmetry | PrologueGrid);
    if (Canvas.FloatingPending)
        CommitPendingOverlays();
    selectTool(tool::PlaceImportedPicture);
    Canvas.ToolSubMode = sub_mode::None;

    ReadProgInf();
    Canvas.MannequinNumber = LastMannequinNumber;
    Canvas.ProjectMannequinNumber = LastMannequinNumber;
    Canvas.MannequinKind = Shell.ProgInf.SavedMannequinKind;
    setSpeedButtonGlyphFrom(SpeedButton20, platform::findCaseInsensitive(platform::currentFolder() +
                                                                         QStringLiteral("/bust_vetement.bmp")));
    SpeedButton20->setToolTip(translations::Message("projects.no_model_hint"));
    MannequinExtracted = 1;
    Shell.ProgInf.SavedMannequinNumber = Canvas.MannequinNumber;
    Shell.ProgInf.SavedMannequinKind = Canvas.MannequinKind;
    keepPageForUndo(*this, FullSizeImage->Picture());

    RecreateWorkImage(Shell.FloatingImage, 470, 650)->setTransparent(true);
    Shell.FloatingBitmap = &Shell.FloatingImage->Picture();
    RecreateWorkImage(UndoImage, 0, 0)->setPicture(Image1->Picture());
    platform::setCurrentFolder(mannequinFolder());
    const QString picture = platform::findCaseInsensitive(mannequinFolder() + QStringLiteral("/Man.bmp"));
    if (QFileInfo(picture).isFile()) {
        const QImage man = platform::loadPicture(picture);
        if (!man.isNull())
            Shell.FloatingImage->setPicture(man);
    }
    Canvas.PastedDibInfo.Width = 470;
    Canvas.PastedDibInfo.Height = 650;

    TBitmap page(470, 650);
    page.Canvas().Draw(0, 0, Image1->Picture());
    page.Transparent = true;
    Image_mannnequin->setPicture(Shell.FloatingImage->Picture());
    RecreateWorkImage(MannequinUnderlayImage, 0, 0)->setPicture(Image_mannnequin->Picture());
    Image_mannnequin->Canvas().Draw(0, 0, page);
    Image_mannnequin->Refresh();
    RecreateWorkImage(RecalledMannequinImage, 0, 0)->setPicture(Shell.FloatingImage->Picture());
    SpeedButton120->setEnabled(true);
}
