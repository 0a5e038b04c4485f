/*
 * Prints through platform::PrintJob into PDF files and checks each file by counting its page
 * objects and looking for the picture's own size. A job must be started with BeginDoc before
 * drawing. Drawing or a new page before that, or after a failed start, throws PrinterError, and a
 * job left open is ended when it goes out of scope. Printer setup runs through a replaceable hook,
 * so a test can answer in place of the dialog.
 */
#include "platform/bitmap.h"
#include "platform/printing.h"
#include "support/test_support.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Pages of a PDF: "/Type /Page" objects, not the "/Type /Pages" tree.
int pdfPageCount(const QByteArray& pdf)
{
    // The negative lookahead stops the "/Type /Pages" tree from counting, and \s* allows any
    // spacing. A two-page document therefore counts 2, not 3.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

void toPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Uses the resolution the program's printer gets, so page sizes in printer pixels match the
    // bounds checked below.
    printer.setResolution(platform::kPrinterResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

TEST(Printing, StretchedBitmapsOnTwoPagesOfAPdf)
{
    qztest::TempHome home;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, home.file("drawing.pdf"));

    TBitmap drawing(47, 65);
    {
        // The painter's scope ends before printing, so painting on the image is finished when the
        // job reads it.
        QPainter painter(&drawing.image());
        painter.fillRect(10, 10, 20, 30, QColor(200, 20, 60));
    }
    platform::PrintJob job(printer);
    EXPECT_FALSE(job.Printing());
    job.BeginDoc();
    EXPECT_TRUE(job.Printing());
    // A4 at 600 dpi is about 4960 x 7016 printer pixels; the printable area
    // is a little smaller.
    const QSize page = job.PageSize();
    EXPECT_GT(page.width(), 4500);
    // Each upper bound sits one pixel above the full sheet, so a full-sheet size rounded up still
    // passes.
    EXPECT_LE(page.width(), 4961);
    EXPECT_GT(page.height(), 6500);
    EXPECT_LE(page.height(), 7017);
    EXPECT_EQ(job.PageWidth(), page.width());

    // Offset 75, six printer pixels per picture pixel.
    job.StretchDraw(drawing, QRect(75, 75, 47 * 6, 65 * 6));
    ASSERT_NE(job.painter(), nullptr);
    job.painter()->drawText(QPoint(75, 75 + 65 * 6 + 100), QStringLiteral("Nom:"));
    job.NewPage();
    // This overload takes a QImage and a source rectangle, so only the top-left 23 x 32 part is
    // enlarged nine times.
    job.StretchDraw(drawing.image(), QRect(10, 10, 23 * 9, 32 * 9), QRect(0, 0, 23, 32));
    job.EndDoc();
    EXPECT_FALSE(job.Printing());

    const QByteArray pdf = qztest::readFile(home.file("drawing.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // The picture travels at its own resolution; the enlargement is the page's.
    EXPECT_TRUE(pdf.contains("/Width 47"));
    EXPECT_TRUE(pdf.contains("/Height 65"));
}

TEST(Printing, AJobThatCannotStartRaisesAPrinterError)
{
    qztest::TempHome home;
    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    // An empty output file name leaves the PDF printer nowhere to write, so BeginDoc cannot start.
    nowhere.setOutputFileName(QString());
    platform::PrintJob job(nowhere);
    EXPECT_THROW(job.BeginDoc(), platform::PrinterError);
    EXPECT_FALSE(job.Printing());
    // After the failed start the job is not printing, so drawing and starting a page throw just as
    // before BeginDoc.
    EXPECT_THROW(job.StretchDraw(QImage(4, 4, QImage::Format_RGB32), QRect(0, 0, 8, 8)), platform::PrinterError);
    EXPECT_THROW(job.NewPage(), platform::PrinterError);

    QPrinter unwritable(QPrinter::HighResolution);
    toPdf(unwritable, home.file("no/such/folder/x.pdf"));
    platform::PrintJob second(unwritable);
    EXPECT_THROW(second.BeginDoc(), platform::PrinterError);
}

TEST(Printing, AJobLeftOpenIsEndedAndItsPageWritten)
{
    qztest::TempHome home;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, home.file("left.pdf"));
    {
        platform::PrintJob job(printer);
        job.BeginDoc();
        job.StretchDraw(QImage(3, 3, QImage::Format_RGB32), QRect(0, 0, 30, 30));
    }
    // The one page drawn before the job's scope ended is in the file, so the destructor ended the
    // job and wrote it.
    EXPECT_EQ(pdfPageCount(qztest::readFile(home.file("left.pdf"))), 1);
}

TEST(Printing, PrinterSetupGoesThroughTheHook)
{
    QPrinter* seen = nullptr;
    platform::setPrinterSetupHook([&](QPrinter& printer) {
        seen = &printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    QPrinter& printer = platform::programPrinter();
    EXPECT_EQ(printer.resolution(), platform::kPrinterResolution);
    EXPECT_TRUE(platform::runPrinterSetup(printer));
    EXPECT_EQ(seen, &printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // A hook returning false stands for a cancelled dialog, and runPrinterSetup passes that on.
    platform::setPrinterSetupHook([](QPrinter&) { return false; }); // Cancel
    EXPECT_FALSE(platform::runPrinterSetup(printer));
    // programPrinter hands back a printer that outlives this test, so its orientation and the hook
    // are put back for later tests.
    printer.setPageOrientation(QPageLayout::Portrait);
    platform::setPrinterSetupHook(nullptr);
}
