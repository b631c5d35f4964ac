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

struct UsageCase
{
    const char* pszName;
    std::vector<std::string> args;
    const char* pszError;
};

class DesktopUsageTest : public testing::TestWithParam<UsageCase>
{
};

TEST_P(DesktopUsageTest, SaysWhatIsWrongAndWhereHelpIs)
{
    const UsageCase& c = GetParam();
    // No display is needed to be told.
    const RunResult result = RunProgram(BC_DESKTOP_EXECUTABLE, c.args, {{"DISPLAY", ""}});
    EXPECT_EQ(result.nStatus, 2);
    EXPECT_EQ(result.strErr, std::string("brindlecove: ") + c.pszError +
                                 "\nTry 'brindlecove --help' for more information.\n");
    EXPECT_EQ(result.strOut, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopUsageTest,
    testing::Values(UsageCase{"RunWithoutScript", {"--run"}, "option '--run' requires an argument"},
                    UsageCase{"RunWithOperands",
                              {"--run", "a.session", "b.xml"},
                              "--run takes no other operands"},
                    UsageCase{"ScreenshotWithoutFile",
                              {"--screenshot", "out.png"},
                              "--screenshot takes FILE and an optional GROUP/SUB"},
                    UsageCase{"RunAndScreenshot",
                              {"--run", "a.session", "--screenshot", "o.png", "f.xml"},
                              "--run and --screenshot do not go together"},
                    UsageCase{"UnknownOption", {"--bogus"}, "unrecognized option '--bogus'"},
                    UsageCase{"JsonWithoutRun", {"--json"}, "--json goes with --run"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.pszName; });

TEST(DesktopCommandLineTest, RunWithJsonPrintsTheInspectorsJsonLines)
{
    const RunResult desktop = RunProgram(
        BC_DESKTOP_EXECUTABLE, {"--run", "expect.session", "--json"}, DesktopEnvironment());
    const RunResult headless =
        RunProgram(BC_INSPECT_EXECUTABLE, {"run", "--json", "expect.session"});
    EXPECT_EQ(desktop.strOut, headless.strOut) << desktop.strErr;
    EXPECT_EQ(desktop.nStatus, 1);
    EXPECT_EQ(headless.nStatus, 1);
}

TEST(DesktopCommandLineTest, HelpNamesTheOptions)
{
    const RunResult result = RunProgram(BC_DESKTOP_EXECUTABLE, {"--help"}, {{"DISPLAY", ""}});
    EXPECT_EQ(result.nStatus, 0);
    EXPECT_EQ(result.strOut.rfind("Usage: brindlecove", 0), 0u) << result.strOut;
    EXPECT_NE(result.strOut.find("--run=SCRIPT"), std::string::npos) << result.strOut;
    EXPECT_NE(result.strOut.find("--screenshot=OUT.png"), std::string::npos) << result.strOut;
}

} // namespace
