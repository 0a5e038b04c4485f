// The page's mouse handlers do the steps that every tool shares and ask the
// current tool object for the rest: none of them looks at the tool code. A
// scan of the engine's source finds the tool code inside any of them.

#include "support/test_support.h"
#include "translations/source_scan.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const char* const mouseHandlers[] = {"Image1MouseDown", "Image1MouseMove", "Image1MouseUp"};

// The body of the definition of TForm1::`name` in `code` (without its
// comments), braces included; empty when the file does not define it.
QString definitionBody(const QString& code, const QString& name)
{
    const QRegularExpression head(QStringLiteral(R"(\bTForm1::%1\s*\()").arg(name));
    const QRegularExpressionMatch m = head.match(code);
    if (!m.hasMatch())
        return {};
    const qsizetype open = code.indexOf(QLatin1Char('{'), m.capturedEnd());
    if (open < 0)
        return {};
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'{')
            ++depth;
        else if (code[i] == u'}' && --depth == 0)
            return code.mid(open, i - open + 1);
    }
    return {};
}

// Each mention of the tool code in the mouse handlers of `source`, as
// "handler: line"; a handler the source does not define is named as missing.
QStringList toolCodeInHandlers(const QString& source)
{
    static const QRegularExpression toolCode(QStringLiteral(R"(\bToolCode\b)"));
    const QString code = qztest::withoutComments(source);
    QStringList found;
    for (const char* handler : mouseHandlers) {
        const QString body = definitionBody(code, QLatin1String(handler));
        if (body.isEmpty()) {
            found << QStringLiteral("%1: missing").arg(QLatin1String(handler));
            continue;
        }
        for (const QString& line : body.split(QLatin1Char('\n')))
            if (toolCode.match(line).hasMatch())
                found << QStringLiteral("%1: %2").arg(QLatin1String(handler), line.trimmed());
    }
    return found;
}

QString handlers(const char* down, const char* move, const char* up)
{
    return QStringLiteral("void TForm1::Image1MouseDown(int X)\n{\n%1\n}\n"
                          "void TForm1::Image1MouseMove(int X)\n{\n%2\n}\n"
                          "void TForm1::Image1MouseUp(int X)\n{\n%3\n}\n")
        .arg(QLatin1String(down), QLatin1String(move), QLatin1String(up));
}

} // namespace

TEST(ToolDispatch, TheScanFindsTheToolCodeInAMouseHandler)
{
    const char* const ask = "if (Tools().current().pressTaken(X, Y))\n    return;";
    const struct {
        QString source;
        int findings;
    } cases[] = {
        {handlers(ask, ask, ask), 0},
        {handlers("if (Canvas.ToolCode == tool::Pencil) {\n    if (x) { PencilPress(X, Y); }\n}", ask, ask), 1},
        {handlers(ask, "switch (Canvas.ToolCode) {}", ask), 1},
        {handlers(ask, ask, "const auto t = Canvas.ToolCode;\nif (t != tool::None) Memo();"), 1},
        // Comments and other functions are not the handlers' code.
        {handlers("// as the ToolCode said\nPress();", ask, ask), 0},
        {handlers(ask, ask, ask) + QStringLiteral("void TForm1::Other()\n{\n    Canvas.ToolCode == tool::None;\n}\n"), 0},
        // A handler that is gone is named, so the scan cannot pass on
        // nothing.
        {QStringLiteral("void TForm1::Image1MouseDown(int X)\n{\n}\n"), 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolCodeInHandlers(c.source).size(), c.findings) << c.source.toStdString();
}

TEST(ToolDispatch, ThePageMouseHandlersDoNotLookAtTheToolCode)
{
    const QString engine =
        QString::fromUtf8(qztest::readFile(qztest::sourceDir() + QStringLiteral("/canvas/engine.cpp")));
    ASSERT_FALSE(engine.isEmpty());
    const QStringList findings = toolCodeInHandlers(engine);
    for (const QString& finding : findings)
        ADD_FAILURE() << "canvas/engine.cpp: " << finding.toStdString();
}
