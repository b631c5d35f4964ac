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

// A usage error is one line and a pointer to the help, with status 2 and nothing started; Qt's
// own options are not the program's.
struct UsageCase
{
    const char* pszName;
    std::vector<std::string> args;
    const char* pszProblem;
};

class DesktopUsageTest : public testing::TestWithParam<UsageCase>
{
};

TEST_P(DesktopUsageTest, IsOneLineAndAPointerToTheHelp)
{
    const RunResult result =
        RunProgram(BC_DESKTOP_EXECUTABLE, GetParam().args, DesktopEnvironment());
    EXPECT_EQ(result.nStatus, 2);
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(result.strErr, std::string("brindlecove: ") + GetParam().pszProblem +
                                 "\nTry 'brindlecove --help' for more information.\n");
}

const UsageCase kUsageCases[] = {
    {"UnknownOption", {"--frobnicate", "ab.xml"}, "unrecognized option '--frobnicate'"},
    {"QtPlatformOption", {"-platform", "offscreen"}, "invalid option -- 'p'"},
    {"QtStyleOption", {"--style=fusion"}, "unrecognized option '--style'"},
    {"RunWithoutScript", {"--run"}, "option '--run' requires an argument"},
    {"RunWithFiles",
     {"--run", "a.session", "b.session"},
     "option '--run' opens no FILE; the script opens its files"},
    {"ScreenshotWithoutFile",
     {"--screenshot", "out.png"},
     "option '--screenshot' needs one FILE and at most one GROUP/SUB"},
    {"RunAndScreenshot",
     {"--run=a.session", "--screenshot=out.png", "ab.xml"},
     "options '--run' and '--screenshot' do not go together"},
    {"HelpTakesNoValue", {"--help=all"}, "option '--help' doesn't allow an argument"},
    {"JsonWithoutRun", {"--json"}, "option '--json' goes with '--run'"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, DesktopUsageTest, testing::ValuesIn(kUsageCases),
                         [](const testing::TestParamInfo<UsageCase>& info)
                         { return info.param.pszName; });

TEST(DesktopCommandLineTest, HelpAndVersionFollowTheGnuConventions)
{
    const RunResult help = RunProgram(BC_DESKTOP_EXECUTABLE, {"--help"}, DesktopEnvironment());
    EXPECT_EQ(help.nStatus, 0);
    EXPECT_EQ(help.strErr, "");
    EXPECT_EQ(help.strOut.rfind("Usage: brindlecove [OPTION]... [FILE]...\n", 0), 0u)
        << help.strOut;
    for (const char* pszLine : {"\n  -h, --help ", "\n      --version ", "\n      --run=SCRIPT ",
                                "\n      --screenshot=OUT.png "})
        EXPECT_NE(help.strOut.find(pszLine), std::string::npos) << pszLine;
    EXPECT_EQ(help.strOut.find("report-start"), std::string::npos);

    const RunResult version =
        RunProgram(BC_DESKTOP_EXECUTABLE, {"--version", "ab.xml"}, DesktopEnvironment());
    EXPECT_EQ(version.nStatus, 0);
    EXPECT_EQ(version.strOut, "brindlecove (Brindlecove) " BC_PROJECT_VERSION "\n");
    EXPECT_EQ(version.strErr, "");
}

// The program as started: its pictures and home page found inside it, and each file of the
// command line in a child frame titled with its name, in order; a file that is not there is
// said on the error stream and passed over, as the file dialog would not give it.
TEST(DesktopCommandLineTest, FilesOpenAsFileOpenOpensThem)
{
    const RunResult result = RunProgram(
        BC_DESKTOP_EXECUTABLE, {"--report-start", "ab.xml", "nowhere.xml", "../data/events.xml"},
        DesktopEnvironment());
    EXPECT_EQ(result.nStatus, 0) << result.strOut;
    EXPECT_EQ(result.strOut, "window icon: found\n"
                             "toolbar pictures: 6 of 6\n"
                             "home page: found\n"
                             "child frame: ab.xml\n"
                             "child frame: events.xml\n");
    // Qt may add lines of its own there.
    EXPECT_NE(result.strErr.find("brindlecove: cannot open 'nowhere.xml': No such file or "
                                 "directory\n"),
              std::string::npos)
        << result.strErr;
}

TEST(DesktopCommandLineTest, WithoutFilesTheMainFrameStartsEmpty)
{
    const RunResult result =
        RunProgram(BC_DESKTOP_EXECUTABLE, {"--report-start"}, DesktopEnvironment());
    EXPECT_EQ(result.nStatus, 0);
    EXPECT_EQ(result.strOut, "window icon: found\ntoolbar pictures: 6 of 6\nhome page: found\n");
}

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
