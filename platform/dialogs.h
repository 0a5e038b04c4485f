#pragma once
// Modal windows and the standard dialogs (files, colour, font, printer
// setup). Each goes through one seam that tests replace.

#include "platform/tcolor.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace platform {

// ---- Modal windows -------------------------------------------------------

// Shows `window` modally and returns its modal result (mrOk, mrCancel, ...).
// A QDialog gives the code it was closed with (QDialog::Accepted is mrOk);
// a window closed without a result gives mrCancel.
int showModal(QWidget& window);

// Sets the modal result of a window shown by showModal and closes it.
void setModalResult(QWidget& window, int result);

using ModalRunner = std::function<int(QWidget&)>;
ModalRunner setModalRunner(ModalRunner runner);   // empty restores the screen

// ---- File dialogs --------------------------------------------------------

// An open or save dialog kept by its owner between uses, like the file
// dialogs of a form: filter in the form "Bitmaps (*.bmp)|*.bmp|Tous|*.*",
// filter index counted from 1, initial folder, default extension (without
// the dot, added to a typed name without extension), and the chosen file.
class FileDialog : public QObject {
    Q_OBJECT
public:
    enum class Mode { Open, Save };
    explicit FileDialog(Mode mode = Mode::Open, QObject* parent = nullptr) : QObject(parent), mode(mode) {}

    Mode mode;
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString defaultExt;
    QString fileName;   // in: proposed name; out: the chosen file's full path
    // A save dialog asks before an existing file is chosen; off where the
    // caller asks its own question.
    bool confirmOverwrite = true;

    // Shows the dialog; true when a file was chosen (then in fileName).
    bool execute();

    // The (description, patterns) pairs of `filter`; patterns split at ';'.
    struct FilterEntry {
        QString description;
        QStringList patterns;
    };
    static QList<FilterEntry> parseFilter(const QString& filter);
};

using FileDialogRunner = std::function<bool(FileDialog&)>;
FileDialogRunner setFileDialogRunner(FileDialogRunner runner);

// ---- Colour dialog -------------------------------------------------------

class ColorDialog : public QObject {
    Q_OBJECT
public:
    explicit ColorDialog(QObject* parent = nullptr) : QObject(parent) {}
    TColor color = clBlack;
    // Shows the dialog from `color`; true when a colour was chosen (then in color).
    bool execute();
};

using ColorDialogRunner = std::function<bool(ColorDialog&)>;
ColorDialogRunner setColorDialogRunner(ColorDialogRunner runner);

// ---- Font dialog ---------------------------------------------------------

struct FontChoice {
    QString name = QStringLiteral("MS Sans Serif");
    int size = 8;   // points
    TColor color = clBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    QFont toQFont() const;
    void setFromQFont(const QFont& font);
};

class FontDialog : public QObject {
    Q_OBJECT
public:
    explicit FontDialog(QObject* parent = nullptr) : QObject(parent) {}
    FontChoice font;
    // Shows the dialog from `font`; true when the user accepted (then in font).
    bool execute();
};

using FontDialogRunner = std::function<bool(FontDialog&)>;
FontDialogRunner setFontDialogRunner(FontDialogRunner runner);

// ---- Printer setup -------------------------------------------------------

// Lets the user choose and set up `printer`; true when accepted. Cancel
// changes nothing.
bool printerSetupDialog(QPrinter& printer);

using PrinterSetupRunner = std::function<bool(QPrinter&)>;
PrinterSetupRunner setPrinterSetupRunner(PrinterSetupRunner runner);

// The printer-setup dialog as a member of a form.
class PrinterSetupDialog : public QObject {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QObject* parent = nullptr) : QObject(parent) {}
    bool execute(QPrinter& printer) { return printerSetupDialog(printer); }
};

} // namespace platform
