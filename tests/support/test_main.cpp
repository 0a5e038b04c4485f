// Entry point of every test executable: the program's headless application
// object, then GoogleTest.
#include "platform/application.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QzApplication app(argc, argv);
    qztest::installUnansweredDialogs();
    return RUN_ALL_TESTS();
}
