#include "platform/printing.h"
#include "platform/bitmap.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

PrinterSetupHook& setupHook()
{
    static PrinterSetupHook hook;
    return hook;
}

} // namespace

QPrinter& programPrinter()
{
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        p->setResolution(kPrinterResolution);
        p->setFullPage(false);
        return p;
    }();
    return *printer;
}

PrintJob::PrintJob(QPrinter& printer) : printer_(printer) {}

PrintJob::~PrintJob()
{
    if (printing_)
        EndDoc();
}

void PrintJob::BeginDoc()
{
    if (printing_)
        throw PrinterError(PrinterError::Reason::JobRunning, "A print job is already running");
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.isValid())
        throw PrinterError(PrinterError::Reason::NoPrinter, "No printer is available");
    if (printer_.outputFormat() == QPrinter::PdfFormat && printer_.outputFileName().isEmpty())
        throw PrinterError(PrinterError::Reason::NoPrinter, "No printer is available");
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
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
    printer_.newPage();
}

QSize PrintJob::PageSize() const
{
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
}

void PrintJob::StretchDraw(const QImage& picture, const QRect& dest, const QRect& source)
{
    if (!printing_)
        throw PrinterError(PrinterError::Reason::NoJob, "No print job is running");
    if (picture.isNull() || dest.isEmpty())
        return;
    const QRect from = source.isNull() ? picture.rect() : source;
    painter_->save();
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
