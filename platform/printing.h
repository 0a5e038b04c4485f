#pragma once
// Printing: the program's printer object, a print job that stretches
// bitmaps onto the page, and the printer set-up dialog.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class TBitmap;

namespace platform {

// Raised when a print job cannot start (no printer, output not writable).
class PrinterError : public std::runtime_error {
public:
    enum class Reason { JobRunning, NoPrinter, Unusable, NoJob };
    PrinterError(Reason reason, const char* what) : std::runtime_error(what), reason_(reason) {}
    // What went wrong, for a message in the interface's language.
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// Resolution of the program's printer, in dots per inch. The print
// placements (offset and whole-number enlargements) are chosen for it.
constexpr int kPrinterResolution = 600;

// The program's one printer object (the default printer until the set-up
// dialog chooses another), created on first use.
QPrinter& programPrinter();

// Whether the system has a printer to print on. While a hook is installed
// the hook answers instead (tests script it); an empty hook gives the
// system's answer back.
using PrinterPresenceHook = std::function<bool()>;
bool printerInstalled();
void setPrinterPresenceHook(PrinterPresenceHook hook);

// One document on a printer, or made as a PDF file in memory: begin, draw
// pages, end.
class PrintJob {
public:
    explicit PrintJob(QPrinter& printer);
    // A PDF document whose pages are laid out as `layoutOf`'s (page size,
    // margins and resolution), so that a drawing stands where that printer
    // would print it; its bytes are pdf() once the document is ended.
    struct ToPdf {};
    PrintJob(ToPdf, const QPrinter& layoutOf);
    ~PrintJob(); // ends the document when it was left open
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Starts the document; throws PrinterError when the printer cannot be
    // used (nothing is printed then).
    void BeginDoc();
    // Ends the document and sends it to the printer.
    void EndDoc();
    // Starts a new page of the document.
    void NewPage();
    bool Printing() const { return printing_; }

    // Size of the printable area in printer pixels (origin at its top-left).
    QSize PageSize() const;
    int PageWidth() const { return PageSize().width(); }
    int PageHeight() const { return PageSize().height(); }

    // Draws the `source` part of the picture stretched into `dest` (printer
    // pixels), pixel for pixel without smoothing, copying over what is
    // there. A null source rectangle means the whole picture.
    void StretchDraw(const QImage& picture, const QRect& dest, const QRect& source = QRect());
    void StretchDraw(const TBitmap& picture, const QRect& dest, const QRect& source = QRect());

    // The painter of the current page, for text and other drawing; null
    // outside BeginDoc/EndDoc.
    QPainter* painter() const { return painter_.get(); }

    // The PDF document's bytes (empty for a printer's job).
    QByteArray pdf() const;

private:
    QPrinter* printer_ = nullptr;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPagedPaintDevice* device_ = nullptr;
    int resolution_ = kPrinterResolution;
    std::unique_ptr<QPainter> painter_;
    bool printing_ = false;
};

// Shows the printer set-up dialog for `printer`; true when the user
// accepted (the printer then holds the choice). While a hook is installed
// the hook answers instead of a dialog (tests script it).
using PrinterSetupHook = std::function<bool(QPrinter&)>;
bool runPrinterSetup(QPrinter& printer);
void setPrinterSetupHook(PrinterSetupHook hook);

} // namespace platform
