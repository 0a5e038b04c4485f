// The on/off flags of the shared state are `bool`: they are set with true
// and false and read by their truth value. A scan of every source, the
// tests' and the benchmarks' too, finds a flag compared with or set to the
// number 0 or 1. The flags are read from the state headers themselves, so a
// field that becomes a flag is checked from then on.

#include "support/test_support.h"
#include "translations/source_scan.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The headers of the shared state, one struct a subsystem.
const char* const StateHeaders[] = {"canvas/canvas_state.h",  "shell/shell_state.h", "projects/project_state.h",
                                    "banks/bank_state.h",     "memos/memo_state.h",  "effects/effect_state.h"};

// The `bool` members declared in `header` (fields and tables of fields;
// not functions).
QSet<QString> boolFieldsOf(const QString& header)
{
    static const QRegularExpression field(QStringLiteral(R"(^\s*bool\s+(\w+)\s*(\[[^\]]*\]\s*)?(=|\{|;))"),
                                          QRegularExpression::MultilineOption);
    QSet<QString> names;
    auto it = field.globalMatch(qztest::withoutComments(header));
    while (it.hasNext())
        names.insert(it.next().captured(1));
    return names;
}

QSet<QString> stateFlags()
{
    QSet<QString> names;
    for (const char* header : StateHeaders)
        names += boolFieldsOf(QString::fromUtf8(
            qztest::readFile(qztest::sourceDir() + QLatin1Char('/') + QLatin1String(header))));
    return names;
}

// Each place of `source` where one of `flags` is compared with, set to or
// expected to be the number 0 or 1, as "line: code". The stored records
// keep their numbers: a field reached through a record (the settings, the
// project record) is not a flag of the state, even under the same name.
QStringList flagLiterals(const QString& source, const QSet<QString>& flags)
{
    if (flags.isEmpty())
        return {};
    const QString names = QStringList(flags.begin(), flags.end()).join(QLatin1Char('|'));
    // The flag with the path that reaches it (a table's with its index).
    const QString flag =
        QStringLiteral(R"((?<path>(?:[\w\]\[]+(?:\.|->))*)\b(?:%1)\b(?:\s*\[[^\]\[]*\])?)").arg(names);
    const QRegularExpression forms[] = {
        // Compared with a number, set to one or to a choice between them.
        QRegularExpression(flag + QStringLiteral(R"(\s*(?:(?:==|!=)\s*[01]\b(?!\.)|=\s*[01]\s*[;,)]|)"
                                                 R"(=[^=;][^;]*\?\s*[01]\s*:\s*[01]\s*;))")),
        // A number compared with it.
        QRegularExpression(QStringLiteral(R"(\b[01]\s*(?:==|!=)\s*)") + flag),
        // A test expecting it to equal a number.
        QRegularExpression(QStringLiteral(R"(\b(?:EXPECT|ASSERT)_(?:EQ|NE)\(\s*)") + flag
                           + QStringLiteral(R"(\s*,\s*[01]\s*\))")),
    };
    static const QRegularExpression record(QStringLiteral(R"((Settings|ProjectInfos|[Rr]ecord)(\.|->)$)"));
    const QString code = qztest::withoutStrings(qztest::withoutComments(source));
    const QStringList lines = code.split(QLatin1Char('\n'));
    QStringList found;
    const auto flagAsNumber = [&](const QString& line) {
        for (const QRegularExpression& form : forms) {
            auto it = form.globalMatch(line);
            while (it.hasNext())
                if (!record.match(it.next().captured(QStringLiteral("path"))).hasMatch())
                    return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (flagAsNumber(lines[i]))
            found << QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed());
    return found;
}

} // namespace

TEST(FlagLiterals, TheStateHeadersDeclareTheFlagsAsBool)
{
    const QSet<QString> flags = stateFlags();
    for (const char* flag : {"GridShown", "MarqueeShown", "TraceUnsaved", "DataRootCreated", "MemoImageAvailable",
                             "TransferImageChosen", "MannequinUnderlayShown", "ProjectModified", "OpenPaneFlags"})
        EXPECT_TRUE(flags.contains(QLatin1String(flag))) << flag;
    // Counts, modes and the press's accessors are not flag fields.
    for (const char* other : {"ToolSubMode", "ZoomFactor", "RulerBarIndex", "GatherMode", "MouseButtonDown", "has"})
        EXPECT_FALSE(flags.contains(QLatin1String(other))) << other;
}

TEST(FlagLiterals, TheScanFindsAFlagComparedWithOrSetToANumber)
{
    // The cases stand in a fixture: written here, the code they show would
    // be the very code the program must not hold.
    const QSet<QString> flags = stateFlags();
    const int checked = qztest::forEachScanCase("flag_literals.txt", [&](const QString& code, bool found) {
        EXPECT_EQ(!flagLiterals(code, flags).isEmpty(), found) << code.toStdString();
    });
    EXPECT_GE(checked, 20);
}

// No source, the tests' and the benchmarks' included, compares a flag of
// the shared state with a number or sets it to one.
TEST(FlagLiterals, NoSourceTreatsAFlagAsANumber)
{
    const QSet<QString> flags = stateFlags();
    const QStringList files = qztest::allSources();
    ASSERT_GT(files.size(), 400);
    qztest::reportFindings(files, [&](const QString& source) { return flagLiterals(source, flags); });
}
