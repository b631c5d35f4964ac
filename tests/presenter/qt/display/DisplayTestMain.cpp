#include <QApplication>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>

#include "tests/presenter/qt/display/XSession.h"
#ifdef BC_HAVE_WEBENGINE
#include "presenter/qt/QtWebEngineGuard.h"
#endif

// What the X platform's system libraries and the web engine keep for the life of the process is
// not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxkbcommon\n"
           "leak:libQt6WebEngineCore.so\n";
}

// The tests that only a real display shows: each test process starts its own X server and
// window manager. Listing the tests needs neither.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    CXSession session;
    if (!session.IsRunning())
    {
        fprintf(stderr, "no display for the tests: %s\n", qPrintable(session.Error()));
        return 1;
    }
    int nResult = 0;
    // Mesa's driver keeps blocks in its own globals and is unloaded before the leak check, which
    // then finds them unreferenced: kept loaded, they stay reachable. Nothing when it is absent.
    (void)dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
#ifdef BC_HAVE_WEBENGINE
    PrepareQtWebEngine();
#endif
    // As in the program: no shader cache is kept on disk.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    {
        QApplication app(argc, argv);
        nResult = RUN_ALL_TESTS();
    }
    return nResult;
}
