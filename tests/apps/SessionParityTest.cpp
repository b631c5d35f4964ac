// Every session in examples/ and in the fixtures runs through both drivers: the inspector on
// the headless window system and the desktop program on the Qt presenter, offscreen. Each action
// reaches the desktop program's widgets as Qt input events, so the same output from both says
// that the presenter mirrors the window system and turns a person's input into the same
// messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/apps/ProgramRun.h"

namespace
{

struct SessionCase
{
    std::string strName;
    std::string strScript;
};

// Named in test names and failure messages by its name alone.
void PrintTo(const SessionCase& c, std::ostream* os)
{
    *os << c.strName;
}

// "all-types.session" reads "AllTypes".
std::string CaseName(const std::string& strStem)
{
    std::string strName;
    bool bUpper = true;
    for (const char c : strStem)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            bUpper = true;
            continue;
        }
        strName += bUpper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        bUpper = false;
    }
    return strName;
}

std::vector<SessionCase> EverySession()
{
    namespace fs = std::filesystem;
    std::vector<SessionCase> cases;
    for (const auto& entry : fs::directory_iterator(BC_TEST_DATA_DIR))
        if (entry.path().extension() == ".session")
            cases.push_back(
                {CaseName(entry.path().stem().string()), entry.path().filename().string()});
    for (const auto& entry : fs::directory_iterator(BC_SOURCE_DIR "/examples"))
    {
        const std::string strFile = entry.path().filename().string();
        if (strFile.ends_with("-session.txt"))
            cases.push_back(
                {"Example" + CaseName(entry.path().stem().string()), entry.path().string()});
    }
    std::sort(cases.begin(), cases.end(),
              [](const SessionCase& a, const SessionCase& b) { return a.strName < b.strName; });
    return cases;
}

class SessionParityTest : public testing::TestWithParam<SessionCase>
{
};

TEST_P(SessionParityTest, BothDriversPrintTheSameAndEndTheSame)
{
    const std::string& strScript = GetParam().strScript;
    const RunResult headless = RunProgram(BC_INSPECT_EXECUTABLE, {"run", strScript});
    const RunResult desktop =
        RunProgram(BC_DESKTOP_EXECUTABLE, {"--run", strScript}, DesktopEnvironment());
    EXPECT_EQ(desktop.strOut, headless.strOut) << desktop.strErr;
    EXPECT_EQ(desktop.nStatus, headless.nStatus) << desktop.strErr;
    // A session that neither prints nor checks anything would hold the drivers to nothing.
    const std::string strText = ReadWhole(
        strScript.front() == '/' ? strScript : std::string(BC_TEST_DATA_DIR) + "/" + strScript);
    EXPECT_TRUE(!headless.strOut.empty() || strText.find("expect ") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionParityTest, testing::ValuesIn(EverySession()),
                         [](const testing::TestParamInfo<SessionCase>& info)
                         { return info.param.strName; });

TEST(SessionParityListTest, FindsTheSessionsOfTheExamplesAndTheFixtures)
{
    const std::vector<SessionCase> cases = EverySession();
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(),
                            [](const SessionCase& c)
                            { return c.strName == "ExampleShowcaseSession"; }));
    EXPECT_GE(cases.size(), 10u);
}

} // namespace
