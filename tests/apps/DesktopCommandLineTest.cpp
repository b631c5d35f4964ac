// The desktop program's options: its picture of a child window, made offscreen as authors make
// theirs for their documentation (a PNG of plausible size, nothing written when the group is not
// there), and the usage errors of --run and --screenshot.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/apps/ProgramRun.h"

namespace
{

unsigned BigEndian32(const std::string& strBytes, size_t nAt)
{
    unsigned nValue = 0;
    for (size_t i = 0; i < 4; ++i)
        nValue = (nValue << 8) | static_cast<unsigned char>(strBytes[nAt + i]);
    return nValue;
}

std::string PicturePath(const char* pszName)
{
    return testing::TempDir() + "bc-shot-" + std::to_string(getpid()) + "-" + pszName + ".png";
}

TEST(DesktopScreenshotTest, WritesAPngOfTheChildWindowWithTheGroupShown)
{
    const std::string strOut = PicturePath("group");
    const RunResult result =
        RunProgram(BC_DESKTOP_EXECUTABLE, {"--screenshot", strOut, "all-types.xml", "All/Web"},
                   DesktopEnvironment());
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    const std::string strPng = ReadWhole(strOut);
    std::remove(strOut.c_str());
    ASSERT_GE(strPng.size(), 24u);
    EXPECT_EQ(strPng.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(strPng.substr(12, 4), "IHDR");
    // The child window: wider and taller than its tree and event list, smaller than a screen.
    const unsigned nWidth = BigEndian32(strPng, 16);
    const unsigned nHeight = BigEndian32(strPng, 20);
    EXPECT_GE(nWidth, 300u);
    EXPECT_GE(nHeight, 200u);
    EXPECT_LE(nWidth, 4000u);
    EXPECT_LE(nHeight, 4000u);
    // A picture, not an empty frame.
    EXPECT_GT(strPng.size(), 2000u);
}

TEST(DesktopScreenshotTest, WritesNothingWhenTheGroupOrTheFileIsNotThere)
{
    for (const auto& args : {std::vector<std::string>{"all-types.xml", "All/Nowhere"},
                             std::vector<std::string>{"nowhere.xml"}})
    {
        const std::string strOut = PicturePath("missing");
        std::vector<std::string> command{"--screenshot", strOut};
        command.insert(command.end(), args.begin(), args.end());
        const RunResult result = RunProgram(BC_DESKTOP_EXECUTABLE, command, DesktopEnvironment());
        EXPECT_EQ(result.nStatus, 2) << args.back();
        EXPECT_NE(result.strErr.find("error: "), std::string::npos) << result.strErr;
        EXPECT_EQ(access(strOut.c_str(), F_OK), -1) << args.back();
    }
}

TEST(DesktopCommandLineTest, OptionsWithoutTheirOperandsAreUsageErrors)
{
    for (const auto& args : {std::vector<std::string>{"--run"},
                             std::vector<std::string>{"--run", "a.session", "b.session"},
                             std::vector<std::string>{"--screenshot", "out.png"}})
    {
        const RunResult result = RunProgram(BC_DESKTOP_EXECUTABLE, args, DesktopEnvironment());
        EXPECT_EQ(result.nStatus, 2) << args.size();
        EXPECT_EQ(result.strErr.rfind("brindlecove: " + args.front() + " takes ", 0), 0u)
            << result.strErr;
        EXPECT_EQ(result.strOut, "");
    }
}

} // namespace
