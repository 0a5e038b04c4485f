// The tool code, the project's file and modified flag, the interface
// language and the pencil colour each have their named writers:
// `selectTool` sets the tool code, `setProjectFile` and `clearProjectFile`
// the project's file, `markProjectModified` and `clearProjectModified` the
// flag, `setInterfaceLanguage` the language, `TForm1::SetDrawingColour` the
// pencil colour (the current colour and the pen's), which the colour
// dialog's component does not keep. The sweep transfer's outline colour,
// the colour the memorising button adds and the text zone's font have one
// setter each (`SetTransferOutlineColour`, `SetColourToMemorise`,
// `SetTextFont`): their swatches only show them, the font dialog's
// component keeps nothing, and nothing reads a value back from them. A
// scan of the program's sources (not the tests) finds any other assignment
// to them or use of those controls as a store; a scan of every source, the
// tests' too, finds a language compared with a number.

#include "support/test_support.h"
#include "translations/source_scan.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The one-line writers' own definitions, where the assignment belongs, and
// the fields' declarations with their start values.
bool isWriterDefinition(const QString& line)
{
    static const QRegularExpression writer(QStringLiteral(
        R"(^\s*inline void )"
        R"((selectTool|markProjectModified|clearProjectModified|setProjectFile|clearProjectFile|setInterfaceLanguage)\(|)"
        R"(^\s*[\w:]+\s+(ToolCode|ProjectModified|LanguageId|CurrentColour|PenColour|PenColourChosen|)"
        R"(TransferOutlineColour|ColourToMemorise|DrawingCursorId)\s*=|)"
        R"(^void TForm1::SetTextFont\()"));
    return writer.match(line).hasMatch();
}

// The first line of a writer whose body spans several lines, which ends
// at the first closing brace of the first column.
bool opensWriterBody(const QString& line)
{
    static const QRegularExpression writer(
        QStringLiteral(R"(^void TForm1::(SetDrawingColour|SetTransferOutlineColour|SetColourToMemorise|SetDrawingCursor)\([^;]*$)"));
    return writer.match(line).hasMatch();
}

// Each assignment to those fields outside their writers, and each use of
// the dialogs' components or the swatches as a store, as "line: code".
QStringList stateWrites(const QString& source)
{
    // The fields that only their writers set.
    static const QString fields =
        QStringLiteral(R"((ToolCode|ProjectModified|ProjectFile|Shell\.LanguageId|CurrentColour|PenColour|PenColourChosen|)"
                       R"(TransferOutlineColour|ColourToMemorise|TextFont|DrawingCursorId))");
    static const QRegularExpression write(
        QStringLiteral(R"(\b%1\s*(=(?!=)|[-+*/|&^]=|\+\+|--)|(\+\+|--)\s*[\w.]*\b%1\b|)"
                       R"(\bProjectFile\s*\.\s*(clear|append|prepend|insert|remove|replace|chop|truncate|fill|resize|swap)\s*\(|)"
                       R"(\bTextFont\s*\.\s*\w+\s*=(?!=)|)"
                       R"(\b(ColorDialog1\s*->\s*Color|FontDialog1\s*->\s*(Font|Color))\b|)"
                       R"(\b(Shape4|Shape6)\s*->\s*(BrushColor|setBrushColor)\s*\(|)"
                       R"(\bproperty\(\s*"cursorId"\s*\))")
            .arg(fields));
    const QString code = qztest::withoutComments(source);
    const QStringList lines = code.split(QLatin1Char('\n'));
    QStringList found;
    bool inWriter = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (inWriter) {
            inWriter = !line.startsWith(QLatin1Char('}'));
            continue;
        }
        if (opensWriterBody(line)) {
            inWriter = true;
            continue;
        }
        if (write.match(line).hasMatch() && !isWriterDefinition(line))
            found << QStringLiteral("%1: %2").arg(i + 1).arg(line.trimmed());
    }
    return found;
}

// Each comparison of a language with a number, as "line: code". A
// language is compared by its name; the records' numbers are read and
// written at their edge (translations/language.h) and nowhere compared.
QStringList languageNumbers(const QString& source)
{
    static const QRegularExpression compared(QStringLiteral(
        R"(\b(LanguageId|languageId|language|InterfaceLanguage)\b\s*(==|!=|<=|>=|<|>)\s*-?\d|)"
        R"(\d\s*(==|!=|<=|>=|<|>)\s*[\w.>-]*\b(LanguageId|languageId|language|InterfaceLanguage)\b|)"
        R"(\b(EXPECT|ASSERT)_(EQ|NE)\(\s*[\w.>-]*\b(LanguageId|language|InterfaceLanguage)\b\s*,\s*-?\d+\s*\))"));
    const QString code = qztest::withoutStrings(qztest::withoutComments(source));
    const QStringList lines = code.split(QLatin1Char('\n'));
    QStringList found;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (compared.match(lines[i]).hasMatch())
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed());
    return found;
}

} // namespace

TEST(StateWriters, TheScanFindsEachFormOfAWrite)
{
    const struct {
        const char* code;
        bool found;
    } cases[] = {
        {"Canvas.ToolCode = tool::Pencil;", true},
        {"    Projects.ProjectModified = true;", true},
        {"Projects.ProjectModified=false;", true},
        {"Canvas.ToolCode += 1;", true},
        {"++Canvas.ToolCode;", true},
        {"Projects.ProjectModified--;", true},
        {"if (x)\n    Canvas.ToolCode = Canvas.ToolBeforePipette;", true},
        // Reads, the writers themselves, and comments.
        {"if (Canvas.ToolCode == tool::Pencil) return;", false},
        {"if (!Projects.ProjectModified && Canvas.ToolCode == tool::None) return;", false},
        {"const bool save = Projects.ProjectModified;", false},
        {"selectTool(tool::Marquee);", false},
        {"markProjectModified();", false},
        {"inline void selectTool(uint8_t code) { Canvas.ToolCode = code; }", false},
        {"inline void clearProjectModified() { Projects.ProjectModified = false; }", false},
        {"    int32_t ProjectModified = 0;", false},
        {"    uint8_t ToolCode = tool::FullPageView;", false},
        {"// Canvas.ToolCode = tool::None;\nint k = 1;", false},
        {"uint8_t ToolBeforePipette = tool::None;", false},
        {"Shell.LanguageId = translations::Language::English;", true},
        {"    Shell.LanguageId = Shell.Settings.LanguageId;", true},
        {"setInterfaceLanguage(translations::Language::German);", false},
        {"inline void setInterfaceLanguage(translations::Language language) { Shell.LanguageId = language; }", false},
        {"    translations::Language LanguageId = translations::Language::French;", false},
        {"Shell.Settings.LanguageId = translations::StoredLanguage(Shell.LanguageId);", false},
        // The pencil colour: its fields, and the colour dialog's component
        // used as a store.
        {"    Canvas.CurrentColour = strip->Canvas().Pixels(X, Y);", true},
        {"Canvas.PenColour = colour;", true},
        {"Canvas.PenColourChosen = true;", true},
        {"s.colour = fromQColor(ColorDialog1->Color);", true},
        {"ColorDialog1->Color = toQColor(colour);", true},
        {"const TColor keep = Canvas.PenColour;", false},
        {"Canvas.ColourBeforeEraser = Canvas.CurrentColour;", false},
        {"if (Canvas.CurrentColour == clWhite) return;", false},
        {"    TColor CurrentColour = clBlack;", false},
        {"    bool PenColourChosen = false;", false},
        {"dialog.color = Canvas.PenColour;", false},
        {"SetDrawingColour(colour, ColourChoice::CurrentOnly);", false},
        {"void TForm1::SetDrawingColour(TColor colour, ColourChoice choice)\n{\n"
         "    if (choice != ColourChoice::PenOnly)\n        Canvas.CurrentColour = colour;\n"
         "    Canvas.PenColour = colour;\n}",
         false},
        // The writer's body ends at its closing brace.
        {"void TForm1::SetDrawingColour(TColor colour, ColourChoice choice)\n{\n    Canvas.PenColour = colour;\n}\n"
         "void TForm1::Image8MouseDown()\n{\n    Canvas.CurrentColour = clRed;\n}",
         true},
        {"void SetDrawingColour(TColor colour, ColourChoice choice = ColourChoice::CurrentAndPen);\n"
         "Canvas.CurrentColour = clRed;",
         true},
        // The sweep transfer's outline colour, the colour to memorise and
        // the text zone's font, and their controls used as a store.
        {"    s.outline = form.Shape4->BrushColor();", true},
        {"if (Shape4->BrushColor() == clYellow) {", true},
        {"    Shape4->setBrushColor(Canvas.CurrentColour);", true},
        {"void TForm1::MemorizeShownColour() { MemorizeColour(Shape6->BrushColor()); }", true},
        {"    Shape6->setBrushColor(picked);", true},
        {"Canvas.TransferOutlineColour = colour;", true},
        {"Canvas.ColourToMemorise = clBlack;", true},
        {"    f.setFromQFont(FontDialog1->Font);", true},
        {"    FontDialog1->Color = QColor(Qt::darkBlue);", true},
        {"    const QFont dialogFont = FontDialog1 -> Font;", true},
        {"Canvas.TextFont = canvasFontOf(dialog.font);", true},
        {"Canvas.TextFont.Size = PrintCaptionFontSize;", true},
        {"if (Canvas.TransferOutlineColour == clYellow) {", false},
        {"    s.outline = Canvas.TransferOutlineColour;", false},
        {"MemorizeColour(Canvas.ColourToMemorise);", false},
        {"    TColor TransferOutlineColour = clWhite;", false},
        {"    TColor ColourToMemorise = clBlack;", false},
        {"if (Canvas.TextFont.Size == size) return;", false},
        {"Image1->Canvas().Font = Canvas.TextFont;", false},
        {"Shape1->setBrushColor(Canvas.CurrentColour);", false},
        {"Shape40->setBrushColor(clRed);", false},
        {"SetTransferOutlineColour(Canvas.CurrentColour);", false},
        {"void TForm1::SetTextFont(const TFont& font) { Canvas.TextFont = font; }", false},
        {"void TForm1::SetTransferOutlineColour(TColor colour)\n{\n    Canvas.TransferOutlineColour = colour;\n"
         "    if (formBuilt(FormId::sPanel24))\n        Shape4->setBrushColor(colour);\n}",
         false},
        {"void TForm1::SetColourToMemorise(TColor colour)\n{\n    Canvas.ColourToMemorise = colour;\n"
         "    if (formBuilt(FormId::sPanel81_couleur))\n        Shape6->setBrushColor(colour);\n}",
         false},
        // The drawing's cursor, kept in the canvas state, not in the page.
        {"Canvas.DrawingCursorId = id;", true},
        {"    Canvas.CurrentCursorId = Image1->property(\"cursorId\").toInt();", true},
        {"    Canvas.CurrentCursorId = Canvas.DrawingCursorId;", false},
        {"void TForm1::SetDrawingCursor(int id)\n{\n    Canvas.DrawingCursorId = id;\n"
         "    Image1->setCursor(platform::cursorForId(id));\n}",
         false},
        // The project's file.
        {"Projects.ProjectFile = chosen;", true},
        {"    Projects.ProjectFile.clear();", true},
        {"Projects.ProjectFile += QStringLiteral(\".jpg\");", true},
        {"Projects.ProjectFile.append(u'x');", true},
        {"setProjectFile(chosen);", false},
        {"clearProjectFile();", false},
        {"inline void setProjectFile(const QString& file) { Projects.ProjectFile = file; }", false},
        {"inline void clearProjectFile() { Projects.ProjectFile.clear(); }", false},
        {"    QString ProjectFile;", false},
        {"const QString previous = Projects.ProjectFile;", false},
        {"if (Projects.ProjectFile == previous) return;", false},
        {"const QString stem = projects::withoutExtension(Projects.ProjectFile);", false},
        {"SaveProjectFiles(Projects.ProjectFile);", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!stateWrites(QString::fromUtf8(c.code)).isEmpty(), c.found) << c.code;
}

// Only the named writers change the tool code, the project's file and
// modified flag, the interface language, the pencil colour, the transfer's
// outline colour, the colour to memorise and the text zone's font.
TEST(StateWriters, OnlyTheNamedWritersSetTheToolCodeTheProjectTheLanguageTheColoursAndTheTextFont)
{
    const QStringList files = qztest::programSources();
    ASSERT_GT(files.size(), 200);
    qztest::reportFindings(files, stateWrites);
}

TEST(StateWriters, TheScanFindsALanguageComparedWithANumber)
{
    // The cases stand in a fixture: written here, the comparisons they show
    // would be the very code the program must not hold.
    const int checked = qztest::forEachScanCase("language_numbers.txt", [](const QString& code, bool found) {
        EXPECT_EQ(!languageNumbers(code).isEmpty(), found) << code.toStdString();
    });
    EXPECT_GE(checked, 12);
}

// No source, the tests' included, compares a language with a number.
TEST(StateWriters, NoSourceComparesALanguageWithANumber)
{
    const QStringList files = qztest::allSources();
    ASSERT_GT(files.size(), 400);
    qztest::reportFindings(files, languageNumbers);
}
