// The tool code and the project's modified flag each have one writer:
// `selectTool` sets the tool code, `markProjectModified` and
// `clearProjectModified` set the flag. A scan of the program's sources (not
// the tests) finds any other assignment to them.

#include "support/test_support.h"
#include "translations/source_scan.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The writers' own definitions, where the assignment belongs, and the
// fields' declarations with their start values.
bool isWriterDefinition(const QString& line)
{
    static const QRegularExpression writer(QStringLiteral(
        R"(^\s*inline void (selectTool|markProjectModified|clearProjectModified)\(|^\s*[\w:]+\s+(ToolCode|ProjectModified)\s*=)"));
    return writer.match(line).hasMatch();
}

// Each assignment to the tool code or the modified flag outside their
// writers, as "line: code".
QStringList stateWrites(const QString& source)
{
    static const QRegularExpression write(
        QStringLiteral(R"(\b(ToolCode|ProjectModified)\s*(=(?!=)|[-+*/|&^]=|\+\+|--)|(\+\+|--)\s*[\w.]*\b(ToolCode|ProjectModified)\b)"));
    const QString code = qztest::withoutComments(source);
    const QStringList lines = code.split(QLatin1Char('\n'));
    QStringList found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (write.match(line).hasMatch() && !isWriterDefinition(line))
            found << QStringLiteral("%1: %2").arg(i + 1).arg(line.trimmed());
    }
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
        {"    Shell.ProjectModified = 1;", true},
        {"Shell.ProjectModified=0;", true},
        {"Canvas.ToolCode += 1;", true},
        {"++Canvas.ToolCode;", true},
        {"Shell.ProjectModified--;", true},
        {"if (x)\n    Canvas.ToolCode = Canvas.ToolBeforePipette;", true},
        // Reads, the writers themselves, and comments.
        {"if (Canvas.ToolCode == tool::Pencil) return;", false},
        {"if (Shell.ProjectModified != 1 && Canvas.ToolCode <= 3) return;", false},
        {"const bool save = Shell.ProjectModified == 1;", false},
        {"selectTool(tool::Marquee);", false},
        {"markProjectModified();", false},
        {"inline void selectTool(uint8_t code) { Canvas.ToolCode = code; }", false},
        {"inline void clearProjectModified() { Shell.ProjectModified = 0; }", false},
        {"    int32_t ProjectModified = 0;", false},
        {"    uint8_t ToolCode = tool::FullPageView;", false},
        {"// Canvas.ToolCode = tool::None;\nint k = 1;", false},
        {"uint8_t ToolBeforePipette = tool::None;", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!stateWrites(QString::fromUtf8(c.code)).isEmpty(), c.found) << c.code;
}

// Only the named writers change the tool code and the modified flag.
TEST(StateWriters, OnlyTheNamedWritersSetTheToolCodeAndTheModifiedFlag)
{
    const QStringList files = qztest::programSources();
    ASSERT_GT(files.size(), 200);
    for (const QString& file : files) {
        const QStringList findings =
            stateWrites(QString::fromUtf8(qztest::readFile(qztest::sourceDir() + QLatin1Char('/') + file)));
        for (const QString& finding : findings)
            ADD_FAILURE() << file.toStdString() << ':' << finding.toStdString();
    }
}
