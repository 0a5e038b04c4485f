#pragma once
// Helpers of the tests that scan the program's own sources: the source
// without its comments or its strings, the line of a position, and the
// lists of the source files.

#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace qztest {

// The source without its comments; string and character literals stay,
// and every line keeps its number.
inline QString withoutComments(const QString& source)
{
    QString out;
    out.reserve(source.size());
    enum { Code, Line, Block, String, Char } state = Code;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/') {
                state = Line;
                ++i;
                continue;
            }
            if (c == u'/' && next == u'*') {
                state = Block;
                ++i;
                continue;
            }
            if (c == u'"')
                state = String;
            else if (c == u'\'')
                state = Char;
            out += c;
            break;
        case Line:
            if (c == u'\n') {
                state = Code;
                out += c;
            }
            break;
        case Block:
            if (c == u'*' && next == u'/') {
                state = Code;
                ++i;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        case String:
        case Char:
            out += c;
            if (c == u'\\' && i + 1 < source.size()) {
                out += next;
                ++i;
            } else if (c == (state == String ? u'"' : u'\'')) {
                state = Code;
            }
            break;
        }
    }
    return out;
}

inline int lineOf(const QString& code, qsizetype at)
{
    return int(code.left(at).count(QLatin1Char('\n'))) + 1;
}

// The sources of `folders`, relative to the source folder, sorted.
inline QStringList sourcesIn(std::initializer_list<const char*> folders)
{
    const QString root = qztest::sourceDir();
    QStringList files;
    for (const char* folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                                                         QStringLiteral("*.inc")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

// The program's sources: every folder but the tables, the tests, the
// benchmarks and the tools.
inline QStringList programSources()
{
    return sourcesIn(
        {"animbuilder", "banks", "canvas", "effects", "memos", "outside", "platform", "projects", "shell", "windows"});
}

// The program's sources with the tables, the tests and the benchmarks.
inline QStringList allSources()
{
    return sourcesIn({"animbuilder", "banks", "bench", "canvas", "effects", "memos", "outside", "platform", "projects",
                      "shell", "tests", "translations", "windows"});
}

// `code` with the text of every string literal taken out (the quotes stay).
inline QString withoutStrings(const QString& code)
{
    static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
    QString out = code;
    out.replace(literal, QStringLiteral("\"\""));
    return out;
}

// Runs the cases of a scan kept in the fixture `name` of
// tests/fixtures/scans/ (samples of code the program must not hold stand
// there, not in a test's source): each line is "found " or "clean " and
// then the code, where "\n" stands for a line break; a line starting with
// '#' is a comment. `check(code, found)` takes each case; returns how many
// there were.
template <typename Check>
int forEachScanCase(const char* name, Check check)
{
    const QString table = QString::fromUtf8(
        qztest::readFile(qztest::sourceDir() + QStringLiteral("/tests/fixtures/scans/") + QLatin1String(name)));
    int checked = 0;
    for (const QString& line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const bool found = line.startsWith(QLatin1String("found "));
        EXPECT_TRUE(found || line.startsWith(QLatin1String("clean "))) << line.toStdString();
        check(line.mid(6).replace(QLatin1String("\\n"), QLatin1String("\n")), found);
        ++checked;
    }
    return checked;
}

// Reports as a failure each finding ("line: code") of `scan(source)` in
// each of `files`.
template <typename Scan>
void reportFindings(const QStringList& files, Scan scan)
{
    for (const QString& file : files)
        for (const QString& finding :
             scan(QString::fromUtf8(qztest::readFile(qztest::sourceDir() + QLatin1Char('/') + file))))
            ADD_FAILURE() << file.toStdString() << ':' << finding.toStdString();
}

} // namespace qztest
