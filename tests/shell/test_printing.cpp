// Printing: the placement rules, the proportion commands and their check
// marks, the page picture (figure under the drawing, optional caption) and a
// print to a PDF file.

#include "shell/main_window_fixture.h"
#include "shell/printing.h"

#include "platform/bitmap.h"
#include "platform/printing.h"
#include "platform/timage.h"
#include "support/scripted_boxes.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

using qztest::MainWindowTest;
using translations::Language;

// Each row pairs proportion marks, format radios and a drawing width with the placement
// `PlaceDrawingForPrint` should return. Rows where no rule fits expect `last` back unchanged, so
// the function falls back to the placement it was given.
TEST(PrintPlacementRules, TableOfModesAndWidths)
{
    // The fallback placement, equal to the start values checked in the next test (offset 15,
    // scales 6 and 6); "no rule" rows expect exactly this.
    const PrintPlacement last{15, 6, 6};
    const PrintModeMarks half{.half = true};
    const PrintModeMarks full{.full = true};
    const PrintModeMarks fullEnglish{.fullEnglish = true};
    const PrintModeMarks large{.large = true};
    const PrintModeMarks largeEnglish{.largeEnglish = true};
    const PrintModeMarks a3{.a3 = true};
    // Both marks set at once: its row expects the A3 placement {10, 9, 9}, so A3 takes precedence
    // over the English 100% mark.
    const PrintModeMarks a3AfterEnglishFull{.fullEnglish = true, .a3 = true};
    const PageFormatRadios none;
    const PageFormatRadios mannequin{.mannequin = true};
    const PageFormatRadios other{.other = true};
    const PageFormatRadios a4{.a4 = true};

    // `what` labels each failure message, so a failing row can be found in the table.
    const struct {
        const char* what;
        PrintModeMarks marks;
        PageFormatRadios radios;
        int width;
        PrintPlacement expected;
    } cases[] = {
        {"470 at 100%", full, none, 470, {75, 6, 6}},
        {"470 at 100% (English)", fullEnglish, none, 470, {75, 6, 6}},
        {"825 at 100%", full, none, 825, {50, 6, 6}},
        {"827 at 100%: no rule", full, none, 827, last},
        {"470 at 150%", large, none, 470, {75, 10, 10}},
        {"825 at 150% (English)", largeEnglish, none, 825, {50, 9, 9}},
        {"470 in A3", a3, none, 470, {10, 9, 9}},
        {"zoomed in A3", a3, none, 1654, {10, 9, 9}},
        {"A3 after English 100%", a3AfterEnglishFull, none, 470, {10, 9, 9}},
        {"50% mannequin format", half, mannequin, 600, {100, 5, 5}},
        {"50% other format", half, other, 600, {100, 5, 5}},
        {"50% width 470", half, none, 470, {100, 5, 5}},
        {"50% A4 radio wins over 470", half, a4, 470, {75, 3, 3}},
        {"50% width 825", half, none, 825, {75, 3, 3}},
        {"50% nothing matches", half, none, 600, last},
        {"no mark", PrintModeMarks{}, a4, 470, last},
    };
    // Every call receives the same `last`, so no row depends on the result of an earlier one.
    for (const auto& c : cases) {
        const PrintPlacement placed = PlaceDrawingForPrint(c.marks, c.radios, c.width, last);
        EXPECT_EQ(placed.offset, c.expected.offset) << c.what;
        EXPECT_EQ(placed.scaleX, c.expected.scaleX) << c.what;
        EXPECT_EQ(placed.scaleY, c.expected.scaleY) << c.what;
    }
}

namespace {

class Printing : public MainWindowTest {
protected:
    // Marks of the proportion items, in a fixed order.
    QList<bool> marks(TForm1* f) const
    {
        // The order of the twelve actions fixes the index of each flag. In the command test,
        // triggering Proportion751 expects flags 0 and 4 set, that is Proportion751 and
        // MenuItem192.
        QList<bool> result;
        for (QAction* item : {f->Proportion751, f->Proportion1001, f->Proportion1502, f->A3100, f->MenuItem192,
                              f->MenuItem193, f->MenuItem194, f->MenuItem195, f->Proportion752, f->Proportion1002,
                              f->Proportion1503, f->A31001})
            result << item->isChecked();
        return result;
    }

    // Configures the shared program printer to write an A4 PDF at `path` at the platform
    // resolution; it prints nothing itself. Since the printer outlives the call, a caller that
    // sets a file name clears it afterwards.
    void printToPdf(const QString& path)
    {
        QPrinter& printer = platform::programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(platform::kPrinterResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // A white drawing of `size` with a blue square at (100, 100), shown
    // transparent over a figure with a red square at (300, 300).
    void drawingOverFigure(TForm1* f, QSize size)
    {
        TBitmap drawing(size.width(), size.height());
        QPainter(&drawing.image()).fillRect(100, 100, 50, 50, QColor(0, 0, 255));
        f->Image1->setPicture(drawing);
        // With transparency on, the figure set below shows through the drawing's white; the pixel
        // checks rely on this.
        f->Image1->setTransparent(true);
        TBitmap figure(size.width(), size.height());
        QPainter(&figure.image()).fillRect(300, 300, 50, 50, QColor(255, 0, 0));
        f->MannequinUnderlayImage->setPicture(figure);
    }

    // Whether any pixel of the caption's line (left part) is not white.
    static bool captionDrawn(const TBitmap& page)
    {
        // Scans up to 20 rows from PrintCaptionTop, clipped to the page height, so a page no
        // taller than PrintCaptionTop scans nothing and returns false. The mask drops the alpha
        // byte, so only the colour is compared with white.
        for (int y = PrintCaptionTop; y < qMin(page.Height(), PrintCaptionTop + 20); ++y)
            for (int x = PrintNameLabelLeft; x < PrintCaptionLeft + 60; ++x)
                if ((page.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }
};

} // namespace

TEST_F(Printing, StartValuesAndProportionCommands)
{
    TForm1* f = build();
    // Values right after the window is built, before any proportion command.
    EXPECT_EQ(Shell.PrintOffset, 15);
    EXPECT_EQ(Shell.PrintScaleX, 6);
    EXPECT_EQ(Shell.PrintScaleY, 6);
    EXPECT_TRUE(f->Proportion1001->isChecked());
    EXPECT_TRUE(f->MenuItem193->isChecked());
    EXPECT_TRUE(f->AffichageduNom1->isChecked());

    // Rows run in order and share the window's state, so each row's expected values follow from
    // the rows before it. Example: MenuItem195 expects offset 15 and scale 5, the values left by
    // the Proportion1001 row above it.
    const struct {
        QAction* item;
        int offset;
        int scale;
        QList<bool> marks;
    } cases[] = {
        {f->Proportion751, 30, 2, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {f->MenuItem194, 15, 11, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {f->Proportion1001, 15, 5, {0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        // A3 keeps the values and the English marks.
        {f->MenuItem195, 15, 5, {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1}},
    };
    // Each trigger must set the offset, both scales and the whole row of check marks together.
    for (const auto& c : cases) {
        c.item->trigger();
        EXPECT_EQ(Shell.PrintOffset, c.offset) << c.item->objectName().toStdString();
        EXPECT_EQ(Shell.PrintScaleX, c.scale);
        EXPECT_EQ(Shell.PrintScaleY, c.scale);
        EXPECT_EQ(marks(f), c.marks) << c.item->objectName().toStdString();
    }

    // The caption option and its hidden twin; the English item keeps its
    // own mark.
    f->MenuItem196->trigger();
    // One trigger of MenuItem196 clears both caption items.
    EXPECT_FALSE(f->AffichageduNom1->isChecked());
    EXPECT_FALSE(f->DisplayoftheNameoftheFile1->isChecked());
    f->AffichageduNom1->trigger();
    EXPECT_TRUE(f->AffichageduNom1->isChecked());
    EXPECT_TRUE(f->DisplayoftheNameoftheFile1->isChecked());

    // The scripted printer set-up answers false; the count shows the menu command opened it
    // exactly once.
    qztest::ScriptedDialogs dialogs;
    dialogs.printerSetup(false);
    f->Slectionduneimprimante1->trigger();
    EXPECT_EQ(dialogs.printerSetupCount(), 1);
}

// Each page picture is as large as the drawing, stacks the drawing over the figure, and gets a
// caption only when the page reaches past PrintCaptionTop.
TEST_F(Printing, PagePictureHoldsFigureDrawingAndCaptionWhenHighEnough)
{
    TForm1* f = build();
    // The caption expectation is computed from PrintCaptionTop, so it holds for either height.
    for (const int height : {1170, 1050}) {
        drawingOverFigure(f, QSize(827, height));
        const TBitmap page = f->BuildPrintPicture();
        EXPECT_EQ(page.Width(), 827);
        EXPECT_EQ(page.Height(), height);
        // (120, 120) lies in the blue square at 100..150 and (320, 320) in the red one at
        // 300..350. The red is visible only because the drawing is transparent there.
        EXPECT_EQ(page.image().pixel(120, 120) & 0xFFFFFF, 0x0000FFu);   // the drawing
        EXPECT_EQ(page.image().pixel(320, 320) & 0xFFFFFF, 0xFF0000u);   // the figure beneath
        EXPECT_EQ(captionDrawn(page), height > PrintCaptionTop) << height;
    }
    // Without the option, no caption.
    f->AffichageduNom1->trigger();
    // The drawing is set again after the caption option is turned off.
    drawingOverFigure(f, QSize(827, 1170));
    EXPECT_FALSE(captionDrawn(f->BuildPrintPicture()));
}

TEST_F(Printing, PrintsOnePageToAPdfFileWithThePlacementOfTheMode)
{
    TForm1* f = build();
    // The PDF goes into the fixture's home folder.
    const QString pdf = home_.file(QStringLiteral("page.pdf"));
    printToPdf(pdf);
    drawingOverFigure(f, QSize(470, 650));
    f->Proportion1502->trigger();   // 150%: 470 wide gives (75, 75) and 10 x 10
    // The print applies the 150% placement to Shell before writing the page.
    f->Impression1->trigger();
    EXPECT_EQ(Shell.PrintOffset, 75);
    EXPECT_EQ(Shell.PrintScaleX, 10);
    EXPECT_EQ(Shell.PrintScaleY, 10);
    const QByteArray bytes = qztest::readFile(pdf);
    ASSERT_FALSE(bytes.isEmpty());
    const QString text = QString::fromLatin1(bytes);
    // The negative lookahead skips "/Pages", so only page objects are counted; exactly one is
    // expected.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("/Subtype /Image")));
    // Clears the file name so that later prints on the shared printer do not write to this file.
    platform::programPrinter().setOutputFileName(QString());
}

// Seen on a machine without a printer: the print said only "Aucune
// imprimante n'est disponible", the PDF route lay hidden in the printer
// set-up. Now the print offers the PDF file at once, places the page as a
// printer would and says where the file went.
TEST_F(Printing, WithoutAPrinterThePrintOffersAPdfFileAndSaysWhereItWent)
{
    TForm1* f = build();
    // The hook makes the program believe no printer exists.
    platform::setPrinterPresenceHook([] { return false; });
    QPrinter& printer = platform::programPrinter();
    // The native format leaves no PDF route set up in advance, so the print has to offer the file
    // itself.
    printer.setOutputFormat(QPrinter::NativeFormat);
    drawingOverFigure(f, QSize(470, 650));
    f->Proportion1502->trigger();   // 150%: 470 wide gives (75, 75) and 10 x 10

    // Cancel: no file, nothing said.
    {
        // An empty answer stands for a cancelled save dialog. The dialog must be a save dialog for
        // "pdf" whose title begins with the no-printer message, and no box may follow.
        qztest::ScriptedDialogs dialogs;
        dialogs.file(QString());
        qztest::ScriptedBoxes boxes;
        f->Impression1->trigger();
        ASSERT_EQ(dialogs.files().size(), 1u);
        EXPECT_EQ(dialogs.files()[0].mode, platform::FileDialog::Mode::Save);
        EXPECT_EQ(dialogs.files()[0].defaultExt, QStringLiteral("pdf"));
        EXPECT_TRUE(dialogs.files()[0].title.startsWith(QStringLiteral("Aucune imprimante")));
        // The expected start folder is the data-file path of an empty name with its last character
        // dropped.
        EXPECT_EQ(dialogs.files()[0].initialDir, dataFile(QString()).chopped(1));
        EXPECT_EQ(boxes.count(), 0u);
    }
    const QString folder = home_.file(QStringLiteral("Impressions"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString chosen = folder + QStringLiteral("/robe");
    const QString pdf = chosen + QStringLiteral(".pdf");
    {
        qztest::ScriptedDialogs dialogs;
        dialogs.file(chosen);
        qztest::ScriptedBoxes boxes;
        // Answers the single box that reports where the file went.
        boxes.answer(IDOK);
        f->Impression1->trigger();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("L'image a été enregistrée en PDF")));
        EXPECT_TRUE(boxes.last().text.contains(pdf));
    }
    // Without a printer the page is still placed with the 150% rule for a 470-wide drawing.
    EXPECT_EQ(Shell.PrintOffset, 75);
    EXPECT_EQ(Shell.PrintScaleX, 10);
    const QByteArray bytes = qztest::readFile(pdf);
    // A written PDF begins with its "%PDF" header.
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    const QString text = QString::fromLatin1(bytes);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("/Subtype /Image")));
    // Nothing but the file itself was left in its folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("robe.pdf")});
    // Resets the hook so later tests see the real printer presence.
    platform::setPrinterPresenceHook({});
}

// A printer exists, but the program printer is a PDF printer with no file name. Both print
// commands must then report the failure in a single box, in each of the three languages.
TEST_F(Printing, APrinterThatCannotBeUsedIsReportedInTheInterfaceLanguage)
{
    TForm1* f = build();
    // A system with a printer, whose program printer has nowhere to print.
    platform::setPrinterPresenceHook([] { return true; });
    QPrinter& printer = platform::programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());   // nowhere to print
    const std::pair<Language, const char*> reports[] = {{Language::French, "Aucune imprimante n'est disponible"},
                                                        {Language::English, "No printer is available"},
                                                        {Language::German, "Kein Drucker verfügbar"}};
    for (const auto& [language, text] : reports) {
        setInterfaceLanguage(language);
        // The drawing's print and the memo's print.
        for (void (TForm1::*print)() : {&TForm1::Impression1Click, &TForm1::SpeedButton96imprimerClick}) {
            qztest::ScriptedBoxes boxes;
            boxes.answer(IDOK);
            std::invoke(print, f);
            // Exactly one box per print; a second box, or none, fails the row for that language.
            ASSERT_EQ(boxes.count(), 1u) << language;
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(text));
        }
    }
    // Restores the native format and the presence hook changed at the start, because the printer
    // and the hook are shared.
    printer.setOutputFormat(QPrinter::NativeFormat);
    platform::setPrinterPresenceHook({});
}
