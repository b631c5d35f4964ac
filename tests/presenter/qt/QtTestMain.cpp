#include <QApplication>
#include <gtest/gtest.h>

// One QApplication for every test, as a widget needs one. The tests run offscreen; listing them
// at build time happens without the test's environment, so the platform is chosen here too.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
