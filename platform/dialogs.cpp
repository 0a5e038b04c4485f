/*
 * Routes each modal window and standard dialog through a replaceable runner: a function kept in
 * one static slot per runner type, used when non-empty, otherwise the on-screen path is used. Each
 * setter swaps the slot and hands back the old runner, so a test can restore it. Windows that are
 * not QDialogs are shown modally by a local event loop that ends when the window is hidden or
 * destroyed. Their result travels in a dynamic property that setModalResult sets.
 */
#include "platform/dialogs.h"

#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/screen_fit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace platform {

namespace {

// One function-local static per runner type; each std::function starts empty, so the screen path
// is the default.
template <typename Runner>
Runner& runnerRef()
{
    static Runner runner;
    return runner;
}

template <typename Runner>
Runner replaceRunner(Runner runner)
{
    return std::exchange(runnerRef<Runner>(), std::move(runner));
}

// Name of the dynamic property through which setModalResult hands a result to showModalOnScreen.
const char* const kModalResultProperty = "qzModalResult";

// Ends the local loop of a plain window shown modally once it is hidden.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        // Returning false lets the hide event still reach the window.
        return false;
    }

private:
    QEventLoop& loop_;
};

int showModalOnScreen(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        const int result = dialog->exec();
        // Rejected is mapped to mrCancel; every other code from done() passes through unchanged.
        return result == QDialog::Rejected ? mrCancel : result;
    }
    // The window may be deleted while the loop runs; the QPointer then turns null, and the
    // destroyed connection ends the loop.
    QPointer<QWidget> guard(&window);
    // Reset first so that a result left from an earlier showing is not returned.
    window.setProperty(kModalResultProperty, mrNone);
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    loop.exec(QEventLoop::DialogExec);
    if (!guard)
        return mrCancel;
    // The filter and modality are undone so the window can later be shown non-modally again.
    window.removeEventFilter(&watcher);
    window.setWindowModality(Qt::NonModal);
    const int result = window.property(kModalResultProperty).toInt();
    // A window hidden without setModalResult still holds mrNone and counts as cancelled.
    return result == mrNone ? mrCancel : result;
}

QWidget* dialogParent()
{
    // Null when no window of the program is active; the dialogs then have no parent.
    return QApplication::activeWindow();
}

bool fileDialogOnScreen(FileDialog& request)
{
    // Builds Qt name filters such as "Bitmaps (*.bmp)" from the pipe-separated filter string.
    const QList<FileDialog::FilterEntry> entries = FileDialog::parseFilter(request.filter);
    QStringList nameFilters;
    for (const FileDialog::FilterEntry& entry : entries)
        nameFilters << entry.description + QStringLiteral(" (") + entry.patterns.join(u' ') + u')';

    QFileDialog dialog(dialogParent(), request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.mode == FileDialog::Mode::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(findCaseInsensitive(request.initialDir));
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        const int index = request.filterIndex - 1;
        // filterIndex counts from 1, and an index out of range falls back to the first filter;
        // with three filters, 0 or 5 both select entry 0.
        dialog.selectNameFilter(nameFilters.value(index >= 0 && index < nameFilters.size() ? index : 0));
    }
    QString ext = request.defaultExt;
    // Leading dots are stripped, so ".bmp" and "bmp" both give the suffix bmp.
    while (ext.startsWith(u'.'))
        ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    request.fileName = dialog.selectedFiles().constFirst();
    // The chosen filter is written back counted from 1, so the next execute preselects it.
    const qsizetype chosen = nameFilters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        request.filterIndex = int(chosen) + 1;
    return true;
}

bool colorDialogOnScreen(ColorDialog& request)
{
    const QColor chosen = QColorDialog::getColor(toQColor(request.color), dialogParent());
    if (!chosen.isValid())
        return false;
    request.color = fromQColor(chosen);
    return true;
}

bool fontDialogOnScreen(FontDialog& request)
{
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, request.font.toQFont(), dialogParent());
    if (!accepted)
        return false;
    const TColor color = request.font.color;   // the font dialog leaves the colour
    request.font.setFromQFont(chosen);
    request.font.color = color;
    return true;
}

bool printerSetupOnScreen(QPrinter& printer)
{
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// ---- Modal windows -------------------------------------------------------

int showModal(QWidget& window)
{
    // Every modal window opens whole on its screen.
    keepWindowOnScreen(window);
    // Placement runs first, for runners and the screen alike.
    if (const ModalRunner& runner = runnerRef<ModalRunner>())
        return runner(window);
    return showModalOnScreen(window);
}

void setModalResult(QWidget& window, int result)
{
    // mrNone is ignored, so it cannot close a window without giving a result.
    if (result == mrNone)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        // A QDialog ends its own exec loop with the code. Other windows store the code and close,
        // and the hide that follows ends the local loop.
        dialog->done(result);
        return;
    }
    window.setProperty(kModalResultProperty, result);
    window.close();
}

ModalRunner setModalRunner(ModalRunner runner)
{
    return replaceRunner(std::move(runner));
}

// ---- File dialogs --------------------------------------------------------

QList<FileDialog::FilterEntry> FileDialog::parseFilter(const QString& filter)
{
    QList<FilterEntry> entries;
    const QStringList parts = filter.split(u'|');
    // An empty filter gives no entries rather than one entry with an empty description.
    if (filter.isEmpty())
        return entries;
    // Parts come in description-and-mask pairs; a trailing description without a mask gets "*".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        FilterEntry entry;
        entry.description = parts[i].trimmed();
        const QString mask = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        for (const QString& pattern : mask.split(u';', Qt::SkipEmptyParts))
            if (!pattern.trimmed().isEmpty())
                entry.patterns << pattern.trimmed();
        // A mask made only of separators or blanks also becomes "*".
        if (entry.patterns.isEmpty())
            entry.patterns << QStringLiteral("*");
        // A description that lists its patterns in parentheses keeps only
        // the words: the dialog shows the patterns itself.
        static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
        // For example, "Bitmaps (*.bmp)" becomes "Bitmaps"; a description that is only "(*.bmp)"
        // is kept whole, since removing the parentheses would leave it empty.
        const QString words = QString(entry.description).remove(trailingPatterns);
        if (!words.isEmpty())
            entry.description = words;
        entries << entry;
    }
    return entries;
}

bool FileDialog::execute()
{
    if (const FileDialogRunner& runner = runnerRef<FileDialogRunner>())
        return runner(*this);
    return fileDialogOnScreen(*this);
}

FileDialogRunner setFileDialogRunner(FileDialogRunner runner)
{
    return replaceRunner(std::move(runner));
}

// ---- Colour dialog -------------------------------------------------------

bool ColorDialog::execute()
{
    if (const ColorDialogRunner& runner = runnerRef<ColorDialogRunner>())
        return runner(*this);
    return colorDialogOnScreen(*this);
}

ColorDialogRunner setColorDialogRunner(ColorDialogRunner runner)
{
    return replaceRunner(std::move(runner));
}

// ---- Font dialog ---------------------------------------------------------

QFont FontChoice::toQFont() const
{
    QFont font(name);
    // A size of zero or less leaves the font's default point size.
    if (size > 0)
        font.setPointSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    return font;
}

void FontChoice::setFromQFont(const QFont& font)
{
    name = font.family();
    // pointSize is -1 for a pixel-sized font, and then the previous size is kept.
    if (font.pointSize() > 0)
        size = font.pointSize();
    bold = font.bold();
    italic = font.italic();
    underline = font.underline();
    strikeOut = font.strikeOut();
}

bool FontDialog::execute()
{
    if (const FontDialogRunner& runner = runnerRef<FontDialogRunner>())
        return runner(*this);
    return fontDialogOnScreen(*this);
}

FontDialogRunner setFontDialogRunner(FontDialogRunner runner)
{
    return replaceRunner(std::move(runner));
}

// ---- Printer setup -------------------------------------------------------

bool printerSetupDialog(QPrinter& printer)
{
    if (const PrinterSetupRunner& runner = runnerRef<PrinterSetupRunner>())
        return runner(printer);
    return printerSetupOnScreen(printer);
}

PrinterSetupRunner setPrinterSetupRunner(PrinterSetupRunner runner)
{
    return replaceRunner(std::move(runner));
}

} // namespace platform
