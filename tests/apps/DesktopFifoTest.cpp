// The desktop program never waits on a path that names no regular file: File > Open of a FIFO
// without a writer opens an empty child frame at once, as a file that cannot be read does, and
// the window goes on answering.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/apps/ProgramRun.h"

namespace
{

TEST(DesktopFifoTest, OpeningAFifoOpensAnEmptyFrameWithoutWaiting)
{
    std::string strFolder = testing::TempDir() + "bc-desktop-fifo-XXXXXX";
    ASSERT_NE(mkdtemp(strFolder.data()), nullptr);
    const std::string strFifo = strFolder + "/input.xml";
    const std::string strEmpty = strFolder + "/empty.xml";
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    std::ofstream(strEmpty, std::ios::binary) << "";
    const std::string strScript = strFolder + "/open.session";
    const std::string strReference = strFolder + "/reference.session";
    std::ofstream(strScript, std::ios::binary) << "open input.xml\ncount\nframe 1\ntitle\n";
    std::ofstream(strReference, std::ios::binary) << "open empty.xml\ncount\nframe 1\ntitle\n";

    const RunResult desktop =
        RunProgram(BC_DESKTOP_EXECUTABLE, {"--run", strScript}, DesktopEnvironment());
    const RunResult reference = RunProgram(BC_INSPECT_EXECUTABLE, {"run", strReference});
    EXPECT_EQ(desktop.nStatus, 0) << desktop.strErr;
    ASSERT_EQ(reference.nStatus, 0) << reference.strOut;
    std::string strExpected = reference.strOut;
    for (size_t i = strExpected.find("empty.xml"); i != std::string::npos;
         i = strExpected.find("empty.xml", i + 1))
        strExpected.replace(i, 9, "input.xml");
    EXPECT_EQ(desktop.strOut, strExpected);

    for (const std::string& strPath : {strFifo, strEmpty, strScript, strReference})
        std::remove(strPath.c_str());
    rmdir(strFolder.c_str());
}

} // namespace
