/*
 * PrintJob paints through one QPainter, held between BeginDoc and EndDoc, onto either the shared
 * program printer or an in-memory PDF, and throws PrinterError for drawing or new pages outside
 * that span. Printer setup and presence checks each consult a function-local hook first, falling
 * back to Qt's dialog or list of printers.
 */
#include "platform/printing.h"
#include "platform/bitmap.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

PrinterSetupHook& setupHook()
{
    static PrinterSetupHook hook;
    return hook;
}

PrinterPresenceHook& presenceHook()
{
    static PrinterPresenceHook hook;
    return hook;
}

} // namespace

QPrinter& programPrinter()
{
    // Made once on the first call and never freed, so every caller shares its resolution and page
    // settings.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        p->setResolution(kPrinterResolution);
        p->setFullPage(false);
        return p;
    }();
    return *printer;
}

bool printerInstalled()
{
    if (presenceHook())
        return presenceHook()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void setPrinterPresenceHook(PrinterPresenceHook hook)
{
    presenceHook() = std::move(hook);
}

PrintJob::PrintJob(QPrinter& printer) : printer_(&printer), device_(&printer) {}

// The PDF goes into buffer_ with layoutOf's resolution and page layout, so its pages match that
// printer's.
PrintJob::PrintJob(ToPdf, const QPrinter& layoutOf)
    : buffer_(std::make_unique<QBuffer>()), resolution_(layoutOf.resolution())
{
    buffer_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setResolution(resolution_);
    writer_->setPageLayout(layoutOf.pageLayout());
    writer_->setCreator(QStringLiteral("Qz2024"));
    device_ = writer_.get();
}

QByteArray PrintJob::pdf() const
{
    // Empty while a job runs and for printer jobs; the bytes are whole only after EndDoc.
    return buffer_ && !printing_ ? buffer_->data() : QByteArray();
}

PrintJob::~PrintJob()
{
    // Ends a running job so the painter finishes its device.
    if (printing_)
        EndDoc();
}

void PrintJob::BeginDoc()
{
    if (printing_)
        throw PrinterError(PrinterError::Reason::JobRunning, "A print job is already running");
    // A native printer must be valid and a PDF-format printer needs a file name; PDF-buffer jobs
    // skip both checks.
    if (printer_ && printer_->outputFormat() == QPrinter::NativeFormat && !printer_->isValid())
        throw PrinterError(PrinterError::Reason::NoPrinter, "No printer is available");
    if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
        throw PrinterError(PrinterError::Reason::NoPrinter, "No printer is available");
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
        // Dropping the failed painter keeps printing_ false, so BeginDoc can be tried again.
        painter_.reset();
        throw PrinterError(PrinterError::Reason::Unusable, "The printer cannot be used");
    }
    printing_ = true;
}

void PrintJob::EndDoc()
{
    if (!printing_)
        return;
    painter_->end();
    painter_.reset();
    printing_ = false;
}

void PrintJob::NewPage()
{
    if (!printing_)
        throw PrinterError(PrinterError::Reason::NoJob, "No print job is running");
    device_->newPage();
}

QSize PrintJob::PageSize() const
{
    // Device pixels at the printer's current resolution, or at the one copied for a PDF job.
    return device_->pageLayout().paintRectPixels(printer_ ? printer_->resolution() : resolution_).size();
}

void PrintJob::StretchDraw(const QImage& picture, const QRect& dest, const QRect& source)
{
    if (!printing_)
        throw PrinterError(PrinterError::Reason::NoJob, "No print job is running");
    if (picture.isNull() || dest.isEmpty())
        return;
    const QRect from = source.isNull() ? picture.rect() : source;
    painter_->save();
    // Smoothing off keeps stretched pixels sharp; save and restore keep the hint from reaching
    // later drawing.
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The picture is opaque, so drawing over the page copies it.
    painter_->drawImage(dest, picture, from);
    painter_->restore();
}

void PrintJob::StretchDraw(const TBitmap& picture, const QRect& dest, const QRect& source)
{
    StretchDraw(picture.image(), dest, source);
}

bool runPrinterSetup(QPrinter& printer)
{
    if (setupHook())
        return setupHook()(printer);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    return dialog.exec() == QDialog::Accepted;
}

void setPrinterSetupHook(PrinterSetupHook hook)
{
    setupHook() = std::move(hook);
}

} // namespace platform
