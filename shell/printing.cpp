// Printing the drawing: the proportion commands, the printer set-up, the
// caption option and the print command, which prints the drawing over its
// mannequin figure as one picture on one page, enlarged by whole numbers.
#include "shell/printing.h"

#include "shell/TForm1.h"

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/printing.h"
#include "platform/safe_write.h"
#include "platform/timage.h"
#include "shell/shell_state.h"
#include "translations/interface_texts.h"
#include "translations/keyed_box.h"
#include "translations/language_tables.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QRadioButton>
#include <QTextEdit>

#include <functional>

namespace {

constexpr int MannequinFormatWidth = 470;
constexpr int A4FormatWidth = 825;

} // namespace

PrintPlacement PlaceDrawingForPrint(const PrintModeMarks& marks, const PageFormatRadios& radios, int width,
                                    PrintPlacement last)
{
    PrintPlacement placement = last;
    if (marks.half) {
        if (radios.mannequin || radios.other || width == MannequinFormatWidth)
            placement = {100, 5, 5};
        if (radios.a4 || width == A4FormatWidth)
            placement = {75, 3, 3};
    }
    if (marks.full || marks.fullEnglish) {
        if (width == MannequinFormatWidth)
            placement = {75, 6, 6};
        else if (width == A4FormatWidth)
            placement = {50, 6, 6};
    }
    if (marks.large || marks.largeEnglish) {
        if (width == MannequinFormatWidth)
            placement = {75, 10, 10};
        else if (width == A4FormatWidth)
            placement = {50, 9, 9};
    }
    if (marks.a3)
        placement = {10, 9, 9};
    return placement;
}

// ---- the proportion commands

namespace {

// A print mark, by its place in the window: the English bar and the bar of
// marks are built when they are first used, and their marks are set then,
// in the order they were asked for.
using PrintMark = qz::FormControl<QAction> TForm1::*;

TForm1::FormId barOf(PrintMark mark)
{
    for (PrintMark english : {&TForm1::MenuItem192, &TForm1::MenuItem193, &TForm1::MenuItem194, &TForm1::MenuItem195,
                              &TForm1::MenuItem196})
        if (mark == english)
            return TForm1::FormId::MainMenu2;
    for (PrintMark kept : {&TForm1::Proportion752, &TForm1::Proportion1002, &TForm1::Proportion1503,
                           &TForm1::A31001, &TForm1::DisplayoftheNameoftheFile1})
        if (mark == kept)
            return TForm1::FormId::MainMenu4;
    return TForm1::FormId::MainMenu1;
}

void setChecks(TForm1* form, std::initializer_list<PrintMark> checked, std::initializer_list<PrintMark> unchecked)
{
    const auto setCheck = [form](PrintMark mark, bool on) {
        form->whenFormWired(barOf(mark), [form, mark, on] { std::invoke(mark, form)->setChecked(on); });
    };
    for (PrintMark mark : checked)
        setCheck(mark, true);
    for (PrintMark mark : unchecked)
        setCheck(mark, false);
}

// A checkable menu item flips its own mark before its command runs; the
// print commands set every mark themselves, so the flip is taken back.
void takeBackAutomaticCheck(QObject* sender)
{
    if (auto* item = qobject_cast<QAction*>(sender); item && item->isCheckable())
        item->setChecked(!item->isChecked());
}

void setPlacement(const PrintPlacement& placement)
{
    Shell.PrintOffset = placement.offset;
    Shell.PrintScaleX = placement.scaleX;
    Shell.PrintScaleY = placement.scaleY;
}

} // namespace

void TForm1::SetUpPrintMenus()
{
    // The marks of the English bar and of the marks' own bar are set up
    // when those bars are built.
    for (QAction* item : {Proportion751, Proportion1001, Proportion1502, A3100, AffichageduNom1})
        item->setCheckable(true);
    whenFormWired(FormId::MainMenu2, [this] {
        for (QAction* item : {MenuItem192, MenuItem193, MenuItem194, MenuItem195, MenuItem196})
            item->setCheckable(true);
    });
    whenFormWired(FormId::MainMenu4, [this] {
        for (QAction* item : {Proportion752, Proportion1002, Proportion1503, A31001, DisplayoftheNameoftheFile1})
            item->setCheckable(true);
    });
    setChecks(this, {&TForm1::Proportion1001, &TForm1::MenuItem193, &TForm1::AffichageduNom1}, {});
}

void TForm1::Proportion11Click()
{
    takeBackAutomaticCheck(sender());
    setPlacement({30, 2, 2});
    setChecks(this, {&TForm1::Proportion751, &TForm1::MenuItem192},
              {&TForm1::MenuItem193, &TForm1::Proportion1001, &TForm1::Proportion1502, &TForm1::MenuItem194,
               &TForm1::A31001, &TForm1::A3100});
}

void TForm1::Proportion1501Click()
{
    takeBackAutomaticCheck(sender());
    setPlacement({15, 5, 5});
    setChecks(this, {&TForm1::MenuItem193, &TForm1::Proportion1001},
              {&TForm1::Proportion751, &TForm1::MenuItem192, &TForm1::Proportion1502, &TForm1::MenuItem194,
               &TForm1::A31001, &TForm1::A3100});
}

void TForm1::Proportion21Click()
{
    takeBackAutomaticCheck(sender());
    setPlacement({15, 11, 11});
    setChecks(this, {&TForm1::Proportion1502, &TForm1::MenuItem194},
              {&TForm1::Proportion751, &TForm1::MenuItem192, &TForm1::MenuItem193, &TForm1::Proportion1001,
               &TForm1::A31001, &TForm1::A3100});
}

// A3 keeps the placement values (the print decides them) and leaves the
// English proportion items as they are.
void TForm1::A3100Click()
{
    takeBackAutomaticCheck(sender());
    setChecks(this, {&TForm1::A31001, &TForm1::A3100},
              {&TForm1::Proportion752, &TForm1::Proportion751, &TForm1::Proportion1001, &TForm1::Proportion1002,
               &TForm1::Proportion1502, &TForm1::Proportion1503});
}

void TForm1::AffichageduNom1Click()
{
    takeBackAutomaticCheck(sender());
    const bool show = !AffichageduNom1->isChecked();
    AffichageduNom1->setChecked(show);
    DisplayoftheNameoftheFile1->setChecked(show);
}

void TForm1::Slectionduneimprimante1Click()
{
    // Cancel changes nothing; the printer keeps what the user chose.
    platform::printerSetupDialog(platform::programPrinter());
}

// ---- the print command

TBitmap TForm1::BuildPrintPicture()
{
    const TBitmap& drawing = Image1->Picture();
    TBitmap page(drawing.Width(), drawing.Height());
    if (MannequinUnderlayImage && !MannequinUnderlayImage->Picture().Empty())
        page.Canvas().Draw(0, 0, MannequinUnderlayImage->Picture());
    // A drawing shown transparent lets the figure show through, as on the
    // screen.
    TBitmap over = drawing;
    over.Transparent = Image1->Transparent() || drawing.Transparent;
    page.Canvas().Draw(0, 0, over);
    RecreateWorkImage(LastMemoImage, page.Width(), page.Height())->setPicture(page);

    if (AffichageduNom1->isChecked()) {
        // The caption in 12-point type; the text tool takes the same size.
        TFont textFont = Canvas.TextFont;
        textFont.Size = PrintCaptionFontSize;
        SetTextFont(textFont);
        if (edit)
            edit->setFontPointSize(PrintCaptionFontSize);
        TCanvas& canvas = page.Canvas();
        canvas.Font.Name = Canvas.TextFont.Name;
        canvas.Font.Size = PrintCaptionFontSize;
        canvas.Font.Style = 0;
        canvas.Font.Color = clBlack;
        canvas.Brush.SetColor(clWhite);
        canvas.TextOut(PrintCaptionLeft, PrintCaptionTop, windowTitle());
        canvas.TextOut(PrintNameLabelLeft, PrintCaptionTop, QStringLiteral("Nom:"));
    }
    return page;
}

bool BeginPrintJob(platform::PrintJob& job, translations::Language languageId)
{
    using Reason = platform::PrinterError::Reason;
    static const struct {
        Reason reason;
        const char* key;
    } reasons[] = {
        {Reason::NoPrinter, "shell.printer.no_printer"},
        {Reason::Unusable, "shell.printer.unusable"},
        {Reason::JobRunning, "shell.printer.job_running"},
        {Reason::NoJob, "shell.printer.no_job"},
    };
    try {
        job.BeginDoc();
        return true;
    } catch (const platform::PrinterError& error) {
        QString text = QString::fromUtf8(error.what());
        for (const auto& r : reasons)
            if (r.reason == error.reason())
                text = translations::Message(r.key, languageId);
        platform::showException(std::make_exception_ptr(platform::Exception(text)));
        return false;
    }
}

void TForm1::Impression1Click()
{
    Image1->Refresh();
    const PrintModeMarks marks{Proportion751->isChecked(), Proportion1001->isChecked(), MenuItem193->isChecked(),
                               Proportion1502->isChecked(), MenuItem194->isChecked(),  A31001->isChecked()};
    const PageFormatRadios radios{RadioButton10->isChecked(), RadioButton9->isChecked(), RadioButton7->isChecked()};
    setPlacement(PlaceDrawingForPrint(marks, radios, Image1->Picture().Width(),
                                      {Shell.PrintOffset, Shell.PrintScaleX, Shell.PrintScaleY}));

    CommitAndRedrawText();
    HideFormFrame();

    // The page picture is made once the job has begun.
    PrintOnePage([this](platform::PrintJob& job) {
        const TBitmap page = BuildPrintPicture();
        job.StretchDraw(page, QRect(Shell.PrintOffset, Shell.PrintOffset, page.Width() * Shell.PrintScaleX,
                                    page.Height() * Shell.PrintScaleY));
    });
}

void TForm1::PrintOnePage(const std::function<void(platform::PrintJob&)>& drawPage)
{
    // Without any printer on the system, the page goes to a PDF file (unless
    // the printer set-up already named one).
    QPrinter& printer = platform::programPrinter();
    const bool fileChosen = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (!fileChosen && !platform::printerInstalled()) {
        PrintPageToPdf(drawPage);
        return;
    }
    // A printer that cannot be used is reported as the error it is, and
    // nothing is printed.
    platform::PrintJob job(printer);
    if (!BeginPrintJob(job, Shell.LanguageId))
        return;
    drawPage(job);
    job.EndDoc();
}

// The print without a printer: a save dialog for the PDF file, the page
// placed on it as a printer would place it, written whole, and the place
// it went told.
void TForm1::PrintPageToPdf(const std::function<void(platform::PrintJob&)>& drawPage)
{
    platform::FileDialog dialog(platform::FileDialog::Mode::Save, this);
    dialog.title = translations::Message("shell.pdf.dialog_title");
    dialog.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    dialog.defaultExt = QStringLiteral("pdf");
    const QFileInfo project(Projects.ProjectFile);
    // Beside the project's drawing, or in the data root for a page not saved yet.
    dialog.initialDir = project.isAbsolute() && project.dir().exists() ? project.absolutePath()
                                                                        : SlotText(Shell.DataRootPath);
    dialog.fileName = (project.completeBaseName().isEmpty() ? QStringLiteral("dessin") : project.completeBaseName()) +
                      QStringLiteral(".pdf");
    if (!dialog.execute())
        return;
    QString path = dialog.fileName;
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");

    platform::PrintJob job(platform::PrintJob::ToPdf{}, platform::programPrinter());
    if (!BeginPrintJob(job, Shell.LanguageId))
        return;
    drawPage(job);
    job.EndDoc();
    const platform::WriteResult written = platform::writeFileAtomically(path, job.pdf());
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!written) {
        translations::ShowKeyedBox("shell.pdf.failed",
                                   translations::Message("shell.pdf.failed")
                                       .arg(shownPath, translations::FailureReason(written.failure)),
                                   MB_OK | MB_ICONERROR);
        return;
    }
    translations::ShowKeyedBox("shell.pdf.written", translations::Message("shell.pdf.written").arg(shownPath));
}
