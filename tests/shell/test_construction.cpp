// Building the main window: the first start in an empty home folder, the
// saved language and page format, the companion-program entries and the
// work-image allocators.

#include "shell/main_window_fixture.h"

#include "canvas/tool_codes.h"
#include "platform/paths.h"
#include "platform/timage.h"
#include "platform/tspeedbutton.h"
#include "shell/state_records.h"
#include "translations/qt_translations.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>

using qztest::MainWindowTest;
using qztest::ScriptedBoxes;

namespace {

// Reads each scan line as QRgb values and masks off the top byte, so only the colour channels
// count. It returns false at the first pixel that is not white, and true for an image with no
// pixels.
bool allWhite(const TBitmap& bitmap)
{
    const QImage& image = bitmap.image();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                return false;
    }
    return true;
}

// Writes the settings record as raw bytes to Documents/para_windows_2.bin under the temporary
// home, before the window is built. A failed write ends only this helper with a fatal failure, so
// callers go on to build.
void writeSettings(const qztest::TempHome& home, translations::Language language, int32_t recentSlot = 0)
{
    // The empty braces zero every field, so each field not set below is stored as zero.
    SettingsRecord record{};
    record.LanguageId = translations::StoredLanguage(language);
    record.RecentProjectSlot = recentSlot;
    ASSERT_TRUE(qztest::writeFile(home.file(QStringLiteral("Documents/para_windows_2.bin")),
                                  QByteArray(reinterpret_cast<const char*>(&record), sizeof record)));
}

} // namespace

using Construction = MainWindowTest;
using translations::Language;

// The first start has no records and no data tree. It must make every folder below, open a white
// A4 page, and ask one collection question.
TEST_F(Construction, FirstStartBuildsDataTreeBlankA4PageAndAsksForACollection)
{
    ScriptedBoxes boxes;
    // The only box of this start is the collection question, answered No here.
    boxes.answer(IDNO);
    TForm1* form = buildWith(boxes);

    const char* const folders[] = {
        "Images", "Images/old", "Garde-Robe", "clients", "Recu", "canvas", "accessoires", "Mannequins",
        "Images_gif", "Gif", "accessoires/Boutons", "accessoires/Bottes", "accessoires/Boucles",
        "accessoires/Ceintures", "accessoires/Chapeaux", "accessoires/Chaussures", "accessoires/Colliers",
        "accessoires/Cravates", "accessoires/Foulards", "accessoires/Lunettes", "accessoires/Noeud",
        "accessoires/Sacs", "Tissu", "froisser", "themes", "Video", "Fond", "old",
    };
    // Streaming the folder name makes a failing check say which folder is missing.
    for (const char* folder : folders)
        EXPECT_TRUE(QFileInfo(dataFile(QString::fromLatin1(folder))).isDir()) << folder;
    // The working year's folder under Images.
    EXPECT_TRUE(QFileInfo(dataFile(QStringLiteral("Images/") + Shell.WorkYear)).isDir());
    // WorkYear is text: toInt gives 0 for a non-number, so this also fails when the year is not
    // numeric.
    EXPECT_GT(Shell.WorkYear.toInt(), 2000);

    // 827 by 1170 is the A4 page that RadioButton7 stands for, as the drawing size and as the
    // picture of Image1.
    EXPECT_EQ(Canvas.DrawingWidth, 827);
    EXPECT_EQ(Canvas.DrawingHeight, 1170);
    EXPECT_EQ(form->Image1->Picture().Width(), 827);
    EXPECT_EQ(form->Image1->Picture().Height(), 1170);
    EXPECT_TRUE(allWhite(form->Image1->Picture()));
    EXPECT_TRUE(form->RadioButton7->isChecked());
    EXPECT_EQ(Canvas.ToolCode, tool::None);
    EXPECT_FALSE(Projects.ProjectModified);
    // Pane flag 5 goes with sPanel8 being shown.
    EXPECT_TRUE(Shell.OpenPaneFlags[5]);
    EXPECT_FALSE(form->sPanel8->isHidden());
    // The collection chosen, the program starts a new project, whose reset
    // gives the window its plain title.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("COUTURALINE 2024"));
    // Status panel 4 shows the empty file name after the project reset.
    EXPECT_EQ(form->StatusPanel(4)->text(), QStringLiteral("Fichier-> ..."));

    // When the message loop would start, the Images folder of the data root
    // is current.
    EXPECT_EQ(QDir(platform::currentFolder()).canonicalPath(),
              QDir(dataFile(QStringLiteral("Images"))).canonicalPath());
    // The data root stored in the shell state names the same folder as the fixture's data root.
    EXPECT_EQ(QDir(SlotText(Shell.DataRootPath)).canonicalPath(), QDir(dataFile(QString())).canonicalPath());

    // ASSERT rather than EXPECT, because last() is read next and needs a box.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QString::fromUtf8("Aucune collection n'est sélectionnée dans Couturaline 2024\n"
                                                   "voulez-vous en sélectionner une ou en créer une nouvelle ?"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Message de Couturaline"));
    // The question is a Yes/No box with a question icon.
    EXPECT_EQ(boxes.last().buttons, MB_YESNO);
    EXPECT_EQ(boxes.last().icon, MB_ICONQUESTION);
    // No leaves the collections pane closed.
    EXPECT_TRUE(form->sPanel25->isHidden());
}

// Each case writes a language into the settings and checks the box text and title of that
// language. It also checks the menu the window picks.
TEST_F(Construction, CollectionQuestionComesInTheSavedLanguage)
{
    struct Case {
        Language language;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {Language::English, "No collection is selected in Couturaline 2024\ndo you want to select one or create a new one ?",
         "Message from Couturaline"},
        {Language::German, "In Couturaline 2024 sind keine Sammlungen ausgewählt.\nMöchten Sie einen auswählen oder einen neuen "
            "erstellen ?",
         "Nachricht von Couturaline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The settings are rewritten before each build, so each case starts from its own language.
        writeSettings(home_, c.language);
        ScriptedBoxes boxes;
        // Yes is answered here, so the collections pane opens instead of staying closed.
        boxes.answer(IDYES);
        TForm1* form = buildWith(boxes);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(Shell.LanguageId, c.language);
        // English gets MainMenu2; every other language gets MainMenu1.
        EXPECT_EQ(form->Menu(), c.language == Language::English ? form->MainMenu2 : form->MainMenu1);
        // Yes opens the collections pane.
        EXPECT_FALSE(form->sPanel25->isHidden());
        // Pane flag 1 goes with sPanel25, the collections pane.
        EXPECT_TRUE(Shell.OpenPaneFlags[1]);
    }
}

// The window library's catalogue of the saved language is in place before
// the windows are built: they take its texts as they are made, and the start
// tells none of them of a change of language.
TEST_F(Construction, LibraryCatalogueOfTheSavedLanguageComesBeforeTheWindows)
{
    struct Case {
        Language language;
        const char* cancel;
    };
    // Each case pairs a language with the library's own text for Cancel in that language.
    for (const Case c : {Case{Language::French, "Annuler"}, Case{Language::German, "Abbrechen"},
                         Case{Language::English, "Cancel"}}) {
        SCOPED_TRACE(c.language);
        translations::ApplyLibraryTranslations(Language::English);   // none, as a new process starts
        // Delivers the LanguageChange events of the reset before the counter exists, so they are
        // not counted.
        QCoreApplication::processEvents();
        writeSettings(home_, c.language);
        // Counts LanguageChange events that reach widgets from here on, through the build.
        qztest::WidgetEventCounter changes(qApp, QEvent::LanguageChange);
        build(IDYES);
        // Events posted during the build are delivered before the count is read, so a late change
        // would still be seen.
        QCoreApplication::processEvents();
        EXPECT_EQ(changes.count(), 0);
        // The library's Cancel text shows which catalogue is installed after the build.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
    }
    // Leaves the process on English so later tests start without a catalogue.
    translations::ApplyLibraryTranslations(Language::English);
}

TEST_F(Construction, ExistingCollectionIsSelectedWithoutAQuestion)
{
    // A collection folder in the working year of the layout record.
    WindowLayoutRecord layout{};
    // Year 2018 and collection index 1 are what the start reads back from stat7.fig to pick the
    // folder and the list row.
    layout.WorkYear = 2018;
    layout.CollectionIndex = 1;
    ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("stat7.fig")),
                                  QByteArray(reinterpret_cast<const char*>(&layout), sizeof layout)));
    // The collection folder must exist under Images/2018 for the start to take it without asking.
    ASSERT_TRUE(QDir().mkpath(dataFile(QStringLiteral("Images/2018/Printemps"))));
    ScriptedBoxes boxes;   // no box expected
    TForm1* form = buildWith(boxes);
    // No box at all: an existing collection skips the question.
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(Shell.WorkYear, QStringLiteral("2018"));
    EXPECT_EQ(form->ListBox3->currentRow(), 1);
    EXPECT_EQ(form->ListBox3->currentItem()->text(), QStringLiteral("Printemps"));
}

TEST_F(Construction, SavedPageFormatRestoresSizeAndRadioButton)
{
    WindowLayoutRecord layout{};
    // UsePageFormat 1 makes the start take the saved size; choice 2 is shown by RadioButton10.
    layout.UsePageFormat = 1;
    layout.PageFormatChoice = 2;
    layout.PageWidth = 470;
    layout.PageHeight = 650;
    ASSERT_TRUE(qztest::writeFile(dataFile(QStringLiteral("stat7.fig")),
                                  QByteArray(reinterpret_cast<const char*>(&layout), sizeof layout)));
    TForm1* form = build();
    EXPECT_EQ(Canvas.DrawingWidth, 470);
    EXPECT_EQ(Canvas.DrawingHeight, 650);
    EXPECT_EQ(form->Image1->Picture().Width(), 470);
    EXPECT_EQ(form->Image1->Picture().Height(), 650);
    EXPECT_TRUE(form->RadioButton10->isChecked());
    EXPECT_FALSE(form->RadioButton7->isChecked());
    // The saved width also appears as text in Edit4.
    EXPECT_EQ(form->Edit4->text(), QStringLiteral("470"));
    // The transparent overlay follows the same width as the page.
    EXPECT_EQ(form->TransparentOverlayImage->width(), 470);
}

TEST_F(Construction, CompanionEntriesEnabledExactlyForProgramsPresent)
{
    // The installation folder is the folder current at start-up: the home.
    for (const char* name : {"fabricmaker", "Lookbook.exe", "SCANVIEW.EXE"})
        ASSERT_TRUE(qztest::writeFile(home_.file(QString::fromLatin1(name)), "#!/bin/sh\n"));
    // trimmaker exists only as a folder, so its entries must stay disabled like those of a missing
    // program.
    ASSERT_TRUE(QDir().mkpath(home_.file(QStringLiteral("trimmaker"))));   // a folder is no program
    TForm1* form = build();

    struct Expect {
        QAction* entry;
        bool enabled;
    };
    // Entries come in pairs with one expected state each. The false pairs are not backed by any of
    // the program files created above.
    const Expect expected[] = {
        {form->CrationdeTissu1, true},         {form->MenuItem302, true},
        {form->Cationdecanvas1, false},        {form->MenuItem303, false},
        {form->C1, false},                     {form->Creationofaccessories1, false},
        {form->TransfertetrceptionFTP1, true}, {form->TransferandreceiptFTP1, true},
        {form->Gestiondescollections1, true},  {form->Managementofthecollections1, true},
        {form->ArchivageetDsarchivage1, true}, {form->Storageandrestoration1, true},
        {form->Expeditionmail, true},          {form->ExpeditionbyEmail1, true},
        {form->A2, true},                      {form->MenuItem309, true},
        {form->patternmaker2018, false},       {form->Creatingafashionpattern1, false},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(e.entry->isEnabled(), e.enabled) << e.entry->objectName().toStdString();
    // The install folder is taken from the current folder at start, which the fixture sets to the
    // home.
    EXPECT_EQ(QString::fromUtf8(Shell.InstallFolder), home_.path());
}

TEST_F(Construction, AllocatorsReplaceTheirImageAtTheFixedSize)
{
    TForm1* form = build();
    // Counts only the direct TImage children, so an allocator that added an image instead of
    // replacing one would raise the count.
    const auto workImages = [form] { return form->findChildren<TImage*>(Qt::FindDirectChildrenOnly).size(); };
    const qsizetype before = workImages();

    form->ResetImage620x650();
    // A second call shows that a repeated allocation replaces the image rather than adding one.
    form->ResetImage620x650();
    EXPECT_EQ(workImages(), before);
    EXPECT_EQ(form->ZoneBackupImage->Picture().Width(), 620);
    EXPECT_EQ(form->ZoneBackupImage->Picture().Height(), 650);
    // The bitmap pointer must point into the new image's picture, not into the one that was
    // replaced.
    EXPECT_EQ(form->ZoneBackupBitmap, &form->ZoneBackupImage->Picture());

    form->ResetImage470x650();
    EXPECT_EQ(form->RectZoneBackupBitmap->Width(), 470);
    form->ResetImage640x640();
    EXPECT_EQ(form->MagnifierBitmap->Height(), 640);
    EXPECT_EQ(workImages(), before);

    // ResetCanvasImage takes its size from the drawing size, e.g. 300 by 200 here, not from a
    // fixed size.
    Canvas.DrawingWidth = 300;
    Canvas.DrawingHeight = 200;
    form->ResetCanvasImage();
    EXPECT_EQ(form->OverlayImage->Picture().Width(), 300);
    EXPECT_EQ(form->OverlayImage->Picture().Height(), 200);
    EXPECT_EQ(workImages(), before);

    // The comparison view keeps its place on the memo history page.
    QWidget* page = form->Image10->parentWidget();
    // The image is rebuilt at 640 by 640 but stays on the same parent page.
    form->ResetImage10();
    EXPECT_EQ(form->Image10->parentWidget(), page);
    EXPECT_EQ(form->Image10->Picture().Width(), 640);
    EXPECT_EQ(form->Image10->Picture().Height(), 640);
}

TEST_F(Construction, WorkImagesHaveTheirStartSizes)
{
    TForm1* form = build();
    struct Size {
        TImage* image;
        int width;
        int height;
    };
    const Size sizes[] = {
        {form->MannequinUnderlayImage, 827, 1170}, {form->InflationWorkImage, 827, 1400},
        {form->RedoImage, 650, 650},               {form->AccessorySlotImages[5], 65, 50},
        {form->LastMemoCopyImage, 827, 1170},
        {form->FullSizeImage, 827, 1170},          {form->CleanCopyImage, 827, 1170},
        {Shell.FloatingImage, 470, 650},                 {Shell.ViewerPicture, 200, 440},
    };
    for (const Size& s : sizes) {
        // Streaming the pointer tells which image of the table failed.
        EXPECT_EQ(s.image->Picture().Width(), s.width) << s.image;
        EXPECT_EQ(s.image->Picture().Height(), s.height) << s.image;
        // Every work image starts hidden.
        EXPECT_TRUE(s.image->isHidden());
    }
    EXPECT_TRUE(Shell.FloatingImage->Transparent());
    EXPECT_TRUE(form->MemoSlotImages[1]->Picture().Empty());
    EXPECT_EQ(form->ChooserWorkBitmap->Width(), 100);
    EXPECT_EQ(form->ScratchBitmap->Width(), 52);
    // The scratch bitmap has grey at 1,1 and white at 25,25.
    EXPECT_EQ(form->ScratchBitmap->Canvas().Pixels(1, 1), clGray);
    EXPECT_EQ(form->ScratchBitmap->Canvas().Pixels(25, 25), clWhite);
    // ASSERT stops at the first wrong entry instead of reporting every entry of every group.
    for (const auto& group : Effects.GroupTraces)
        for (int32_t entry : group)
            ASSERT_EQ(entry, EmptyGroupTrace);
    EXPECT_EQ(Canvas.ScanRange.Top, 350);
    EXPECT_EQ(Canvas.ScanRange.Bottom, 460);
    // Ruler bar 2 starts at y 230, and ruler bar 1 at x 827, the A4 width.
    EXPECT_EQ(Canvas.RulerBarY[2], 230);
    EXPECT_EQ(Canvas.RulerBarX[1], 827);
    // The empty trace list shows its prompt.
    EXPECT_EQ(form->ComboBox10->count(), 0);
    // With no items, the combo box still shows the prompt text as its current text.
    EXPECT_EQ(form->ComboBox10->currentText(), QString::fromUtf8("Sélection"));
}

TEST_F(Construction, LastProjectButtonFollowsTheRecentProjectSlotOfTheSettings)
{
    struct Case {
        int32_t slot;
        bool shown;
    };
    // Slot 0 hides the button, 1 shows it, any other slot keeps the designed state.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE(c.slot);
        writeSettings(home_, Language::French, c.slot);
        TForm1* form = build();
        // The slot is read back unchanged: 5 is kept in the settings even though it only leaves
        // the button in its designed state.
        EXPECT_EQ(Shell.Settings.RecentProjectSlot, c.slot);
        EXPECT_EQ(!form->sSpeedButton51->isHidden(), c.shown);
    }
}
