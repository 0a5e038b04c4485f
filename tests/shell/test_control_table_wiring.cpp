// The control table is the one source of the window's wiring: the forms'
// generator refuses a row whose handler the window does not declare, or
// whose event nothing connects, naming the row and the handler.
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CheckRun {
    int exitCode = -1;
    QString errors;
};

// Runs the generator's check of the wiring on the control table with `row`
// appended (none: the table as it stands).
CheckRun checkTableWith(const QByteArray& row)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile source(qztest::sourceDir() + "/tools/forms/tform1_controls.tsv");
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray table = source.readAll();
    if (!table.endsWith('\n'))
        table += '\n';
    table += row;
    const QString copy = dir.filePath(QStringLiteral("tform1_controls.tsv"));
    QFile out(copy);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(table);
    out.close();

    QProcess generator;
    generator.start(QStringLiteral("python3"),
                    {qztest::sourceDir() + "/tools/forms/gen_forms.py", QStringLiteral("--table"), copy,
                     QStringLiteral("--check")});
    EXPECT_TRUE(generator.waitForFinished(120000));
    return {generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1,
            QString::fromUtf8(generator.readAllStandardError())};
}

// Columns: name, kind, parent, caption, hint, handlers, place, position, glyph, event.
TEST(ControlTableWiring, TheTableAsItStandsIsWiredWhole)
{
    const CheckRun run = checkTableWith({});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

TEST(ControlTableWiring, GenerationFailsOnARowThatNothingConnects)
{
    struct Case {
        const char* what;
        QByteArray row;
        QString named;
    };
    const Case cases[] = {
        {"a handler the window does not declare",
         "SpeedButtonWired\tspeed button\tsPanel8\t\t\tSpeedButtonWiredClick\t\t\t\t\n",
         QStringLiteral("(SpeedButtonWired): handler SpeedButtonWiredClick: TForm1 declares no such handler")},
        {"an event named by the row that its kind has no signal for",
         "PanelWired\tpanel\tsPanel8\t\t\tTimer5Timer\t\t\t\t\n",
         QStringLiteral("(PanelWired): handler Timer5Timer: no signal of a panel")},
        {"a handler without an event in its name and no event column",
         "SpeedButtonWired\tspeed button\tsPanel8\t\t\tNouveau_projet\t\t\t\t\n",
         QStringLiteral("(SpeedButtonWired): handler Nouveau_projet: no signal of a speed button")},
    };
    for (const Case& c : cases) {
        const CheckRun run = checkTableWith(c.row);
        EXPECT_NE(run.exitCode, 0) << c.what;
        EXPECT_TRUE(run.errors.contains(c.named)) << c.what << ": " << run.errors.toStdString();
    }
}

// The event column binds a handler whose name tells no event.
TEST(ControlTableWiring, TheEventColumnBindsAHandlerWithoutAnEventInItsName)
{
    const CheckRun run =
        checkTableWith("SpeedButtonWired\tspeed button\tsPanel8\t\t\tNouveau_projet\t\t\t\tClick\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

} // namespace
