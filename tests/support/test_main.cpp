// Entry point of every test executable: the program's headless application
// object, then GoogleTest.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QzApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
