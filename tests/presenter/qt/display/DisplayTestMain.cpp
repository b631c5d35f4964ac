#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "tests/presenter/qt/display/XSession.h"

// What the X platform's system libraries keep for the life of the process is not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxkbcommon\n";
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
    {
        QApplication app(argc, argv);
        nResult = RUN_ALL_TESTS();
    }
    return nResult;
}
