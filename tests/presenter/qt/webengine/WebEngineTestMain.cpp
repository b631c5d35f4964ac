#include <QApplication>
#include <gtest/gtest.h>

#include "presenter/qt/QtWebEngineGuard.h"

// Under the sanitizers: the web engine frees one of its own objects with the wrong size and
// keeps some memory to the end. Neither is this program's; everything else is still checked.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libudev.so\n";
}

// One QApplication for every test, made as the desktop program makes it for the web engine:
// the sandbox decided first. The tests run offscreen, also when they are listed at build time.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A camera and a microphone that the engine makes up, so that a page's request for them
    // reaches the host rather than failing for want of a device.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --use-fake-device-for-media-stream");
    PrepareQtWebEngine();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
