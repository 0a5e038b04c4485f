// Entry point of every test executable: the program's headless application
// object, then GoogleTest.
#include "platform/application.h"
#include "platform/safe_write.h"
#include "support/test_support.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The variable that gives the offscreen platform a screen of another size
// ("1280x800"), for the tests of what a screen of that size shows.
constexpr char ScreenVariable[] = "QZ_TEST_SCREEN";

// The offscreen platform with the screen `size` names, described in a file
// of `folder`; the platform's own screen when `size` names none.
QByteArray offscreenWithScreen(const QByteArray& size, const QTemporaryDir& folder)
{
    static const QRegularExpression widthByHeight(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
    const QRegularExpressionMatch match = widthByHeight.match(QString::fromLatin1(size));
    if (!match.hasMatch() || !folder.isValid())
        return "offscreen";
    const QString file = folder.filePath(QStringLiteral("screen.json"));
    const QByteArray screen = QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})")
                                  .arg(match.captured(1), match.captured(2))
                                  .toUtf8();
    if (!platform::writeFileAtomically(file, screen))
        return "offscreen";
    return "offscreen:configfile=" + QFile::encodeName(file);
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir screenFolder;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsSet(ScreenVariable))
        qputenv("QT_QPA_PLATFORM", offscreenWithScreen(qgetenv(ScreenVariable), screenFolder));
    ::testing::InitGoogleTest(&argc, argv);
    QzApplication app(argc, argv);
    qztest::installUnansweredDialogs();
    return RUN_ALL_TESTS();
}
