// "check --watch" run as a person runs it beside an editor: the built inspector watches files in
// a folder of the test's own, the test saves them as editors do, reads each round's report as it
// comes, and ends the watch with a signal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"

namespace
{

using Clock = std::chrono::steady_clock;

// Long enough for a loaded machine and a sanitized build; a round that never comes fails the test
// here instead of hanging it.
constexpr auto kPatience = std::chrono::seconds(30);

// The line that ends every round.
const char kRoundEnd[] = "for changes (Ctrl+C ends)";

// One group with one label as the loader reads it, then the same with the label's text
// misspelt, then cut short.
const char kClean[] = "<ControlWnd><ControlGroups><ControlGroup Name=\"g\"><Controls>"
                      "<Label Name=\"l\" Text=\"x\" LocationX=\"8\" LocationY=\"8\" "
                      "SizeWidth=\"80\" SizeHeight=\"20\"/></Controls></ControlGroup>"
                      "</ControlGroups></ControlWnd>\n";
const char kWithWarning[] = "<ControlWnd><ControlGroups><ControlGroup Name=\"g\"><Controls>"
                            "<Label Name=\"l\" Txt=\"x\" LocationX=\"8\" LocationY=\"8\" "
                            "SizeWidth=\"80\" SizeHeight=\"20\"/></Controls></ControlGroup>"
                            "</ControlGroups></ControlWnd>\n";
const char kBroken[] = "<ControlWnd><ControlGroups>\n";

void WriteFile(const std::string& strPath, const std::string& strText)
{
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file << strText;
}

std::string ReadWhole(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A folder of the test's own, removed with what is in it.
class CTempFolder
{
public:
    CTempFolder()
    {
        std::string strTemplate = testing::TempDir() + "bc-watch-XXXXXX";
        if (mkdtemp(strTemplate.data()))
            m_strPath = strTemplate;
    }
    ~CTempFolder()
    {
        std::error_code error;
        if (!m_strPath.empty())
            std::filesystem::remove_all(m_strPath, error);
    }
    const std::string& Path() const { return m_strPath; }
    std::string operator/(const std::string& strName) const { return m_strPath + "/" + strName; }

private:
    std::string m_strPath;
};

// The inspector on "check --watch", its output read from a pipe or from a terminal.
class CWatchingInspector
{
public:
    enum class EOutput
    {
        Pipe,
        Terminal
    };

    // The arguments after "check --watch", paths taken from the folder.
    CWatchingInspector(const CTempFolder& folder, const std::vector<std::string>& args,
                       EOutput output)
    {
        int nChildOut = -1;
        int errEnds[2];
        if (pipe(errEnds) != 0)
            return;
        m_nErr = errEnds[0];
        if (output == EOutput::Terminal)
        {
            if (openpty(&m_nOut, &nChildOut, nullptr, nullptr, nullptr) != 0)
                return;
        }
        else
        {
            int fds[2];
            if (pipe(fds) != 0)
                return;
            m_nOut = fds[0];
            nChildOut = fds[1];
        }
        m_pid = fork();
        if (m_pid == 0)
        {
            if (chdir(folder.Path().c_str()) != 0 || dup2(nChildOut, 1) < 0 ||
                dup2(errEnds[1], 2) < 0)
                _exit(127);
            close(m_nOut);
            close(m_nErr);
            if (output == EOutput::Terminal)
            {
                // The terminal's own session, with the terminal as its controlling one, so
                // that Ctrl+C typed on it is a SIGINT to the inspector.
                if (setsid() < 0 || ioctl(nChildOut, TIOCSCTTY, 0) != 0 || dup2(nChildOut, 0) < 0)
                    _exit(127);
                setenv("TERM", "xterm", 1);
            }
            else
                unsetenv("TERM");
            std::vector<char*> argv{const_cast<char*>(BC_INSPECT_EXECUTABLE),
                                    const_cast<char*>("check"), const_cast<char*>("--watch")};
            for (const std::string& strArg : args)
                argv.push_back(const_cast<char*>(strArg.c_str()));
            argv.push_back(nullptr);
            execv(BC_INSPECT_EXECUTABLE, argv.data());
            _exit(127);
        }
        close(nChildOut);
        close(errEnds[1]);
    }

    ~CWatchingInspector()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_nOut >= 0)
            close(m_nOut);
        if (m_nErr >= 0)
            close(m_nErr);
    }

    // The first complete round from here on whose report holds the text; the rounds before it are
    // passed over, as a save may take more than one round (a file removed, then made again).
    // Empty when no such round comes in time.
    std::string WaitForRound(const std::string& strText)
    {
        return WaitForRound([&](const std::string& strRound)
                            { return strRound.find(strText) != std::string::npos; });
    }

    // False when what is read never meets the condition in time.
    bool WaitUntil(const std::function<bool()>& isMet)
    {
        const Clock::time_point deadline = Clock::now() + kPatience;
        while (!isMet())
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || !ReadMore(static_cast<int>(left.count())))
                return false;
        }
        return true;
    }

    std::string WaitForRound(const std::function<bool(const std::string& strRound)>& isWanted)
    {
        const Clock::time_point deadline = Clock::now() + kPatience;
        for (;;)
        {
            for (size_t nEnd;
                 (nEnd = m_strOut.find(kRoundEnd, m_nRoundStart)) != std::string::npos;)
            {
                const size_t nLineEnd = m_strOut.find('\n', nEnd);
                if (nLineEnd == std::string::npos)
                    break;
                const std::string strRound =
                    m_strOut.substr(m_nRoundStart, nLineEnd + 1 - m_nRoundStart);
                m_nRoundStart = nLineEnd + 1;
                if (isWanted(strRound))
                    return strRound;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || !ReadMore(static_cast<int>(left.count())))
                return "";
        }
    }

    // Sends the signal and waits for the end; the exit status, or -1 for a death by signal or
    // no end in time.
    int Stop(int nSignal)
    {
        if (m_pid <= 0)
            return -1;
        kill(m_pid, nSignal);
        return WaitForEnd();
    }

    // Types Ctrl+C on the terminal, and waits for the end as Stop does.
    int PressCtrlC()
    {
        if (m_pid <= 0 || write(m_nOut, "\x03", 1) != 1)
            return -1;
        return WaitForEnd();
    }

    const std::string& Output() const { return m_strOut; }
    const std::string& ErrorOutput() const { return m_strErr; }

private:
    int WaitForEnd()
    {
        const Clock::time_point deadline = Clock::now() + kPatience;
        int nWait = 0;
        while (waitpid(m_pid, &nWait, WNOHANG) == 0)
        {
            if (Clock::now() > deadline)
                return -1;
            // Whatever the inspector writes as it ends is kept, and reading paces the wait.
            ReadMore(10);
        }
        m_pid = -1;
        while (ReadMore(0))
        {
        }
        return WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    }

    // Reads what either stream has; false at the end of both, or when nothing came in the time.
    bool ReadMore(int nTimeoutMs)
    {
        pollfd descriptors[2] = {{m_nOut, POLLIN, 0}, {m_nErr, POLLIN, 0}};
        if (poll(descriptors, 2, nTimeoutMs) <= 0)
            return false;
        bool bRead = false;
        for (int i = 0; i < 2; ++i)
        {
            if (descriptors[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(descriptors[i].fd, buffer, sizeof buffer);
            if (n > 0)
                (i == 0 ? m_strOut : m_strErr).append(buffer, static_cast<size_t>(n));
            bRead = bRead || n > 0;
        }
        return bRead;
    }

    pid_t m_pid = -1;
    int m_nOut = -1;
    int m_nErr = -1;
    std::string m_strErr;
    std::string m_strOut;
    size_t m_nRoundStart = 0;
};

// A round in which the file has an error of its text, not one of reading it.
std::function<bool(const std::string&)> TextErrorOf(const std::string& strPath)
{
    return [strPath](const std::string& strRound)
    {
        std::istringstream lines(strRound);
        for (std::string strLine; std::getline(lines, strLine);)
        {
            if (strLine.rfind(strPath + ":", 0) == 0 &&
                strLine.find(": error: ") != std::string::npos &&
                strLine.find("cannot read") == std::string::npos)
                return true;
        }
        return false;
    };
}

// How an editor puts the new text under the file's name.
struct SaveCase
{
    const char* pszName;
    std::function<void(const std::string& strPath, const std::string& strText)> save;
};

const SaveCase kSaves[] = {
    {"truncated and written in place",
     [](const std::string& strPath, const std::string& strText) { WriteFile(strPath, strText); }},
    {"written to a new file renamed over it",
     [](const std::string& strPath, const std::string& strText)
     {
         WriteFile(strPath + ".tmp", strText);
         std::rename((strPath + ".tmp").c_str(), strPath.c_str());
     }},
    {"deleted and made again",
     [](const std::string& strPath, const std::string& strText)
     {
         unlink(strPath.c_str());
         WriteFile(strPath, strText);
     }},
    {"kept as a backup and written anew",
     [](const std::string& strPath, const std::string& strText)
     {
         std::rename(strPath.c_str(), (strPath + "~").c_str());
         WriteFile(strPath, strText);
         unlink((strPath + "~").c_str());
     }},
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class InspectorWatchSaveTest : public testing::TestWithParam<SaveCase>
{
};

// Every save is checked, the file that did not change is reported with it, and Ctrl+C ends the
// watch without a failure.
TEST_P(InspectorWatchSaveTest, EverySaveIsCheckedUntilCtrlC)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string strFile = folder / "edited.xml";
    const std::string strOther = folder / "other.xml";
    WriteFile(strFile, kWithWarning);
    WriteFile(strOther, kClean);
    CWatchingInspector inspector(folder, {strFile, strOther}, CWatchingInspector::EOutput::Pipe);

    const std::string strFirst = inspector.WaitForRound(strFile + ":1:");
    ASSERT_NE(strFirst, "") << inspector.Output();
    EXPECT_NE(strFirst.find(": warning: "), std::string::npos) << strFirst;
    EXPECT_NE(strFirst.find(strOther + ": clean\n"), std::string::npos) << strFirst;

    GetParam().save(strFile, kClean);
    const std::string strClean = inspector.WaitForRound(strFile + ": clean\n");
    EXPECT_NE(strClean.find(strOther + ": clean\n"), std::string::npos) << inspector.Output();

    GetParam().save(strFile, kBroken);
    const std::string strBroken = inspector.WaitForRound(TextErrorOf(strFile));
    EXPECT_NE(strBroken.find(strOther + ": clean\n"), std::string::npos) << inspector.Output();

    GetParam().save(strFile, kClean);
    EXPECT_NE(inspector.WaitForRound(strFile + ": clean\n"), "") << inspector.Output();

    EXPECT_EQ(inspector.Stop(SIGINT), 0);
    EXPECT_EQ(inspector.Output().find('\x1b'), std::string::npos) << "the screen of a pipe";
    EXPECT_EQ(inspector.ErrorOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Saves, InspectorWatchSaveTest, testing::ValuesIn(kSaves),
                         bctest::NamedBy(&SaveCase::pszName));

// The round's text with the time of its last line as HH:MM:SS.
std::string WithoutTime(std::string strRound)
{
    const size_t nAt = strRound.rfind("-- checked at ");
    if (nAt != std::string::npos && strRound.size() >= nAt + 22)
        strRound.replace(nAt + 14, 8, "HH:MM:SS");
    return strRound;
}

// A person edits a watched file named from its folder: saved by renaming a new file over it, the
// new diagnostic appears; saved in place with the mistake mended, the file is clean again. Each
// round reports the file as "check" does and ends in its line.
TEST(InspectorWatchTest, EachRoundReportsTheFileAsCheckDoes)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string strClean = ReadWhole(std::string(BC_TEST_DATA_DIR) + "/ab.xml");
    std::string strBroken = strClean;
    strBroken.replace(strBroken.find("Text=\"One\""), 4, "Txt");
    WriteFile(folder / "edited.xml", strClean);
    CWatchingInspector inspector(folder, {"edited.xml"}, CWatchingInspector::EOutput::Pipe);
    const char kEnd[] = "-- checked at HH:MM:SS; watching 1 file for changes (Ctrl+C ends)\n";

    EXPECT_EQ(WithoutTime(inspector.WaitForRound("clean")),
              std::string("edited.xml: clean\n") + kEnd);
    kSaves[1].save(folder / "edited.xml", strBroken);
    EXPECT_EQ(
        WithoutTime(inspector.WaitForRound("[unknown-attribute]")),
        std::string("edited.xml:7:27: warning: attribute \"Txt\" is not read for \"Button\"; did "
                    "you mean \"Text\"? [unknown-attribute]\n") +
            kEnd);
    kSaves[0].save(folder / "edited.xml", strClean);
    EXPECT_EQ(WithoutTime(inspector.WaitForRound("clean")),
              std::string("edited.xml: clean\n") + kEnd);

    EXPECT_EQ(inspector.Stop(SIGINT), 0);
    EXPECT_EQ(inspector.ErrorOutput(), "");
}

// With JSON the output holds one document a round and nothing else; the line that ends a round
// goes to the error stream.
TEST(InspectorWatchTest, WithJsonEachRoundIsOneDocument)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    WriteFile(folder / "edited.xml", kWithWarning);
    CWatchingInspector inspector(folder, {"--format=json", "edited.xml"},
                                 CWatchingInspector::EOutput::Pipe);
    const auto roundsEnded = [&](size_t nRounds)
    {
        size_t nFound = 0;
        for (size_t i = inspector.ErrorOutput().find(kRoundEnd); i != std::string::npos;
             i = inspector.ErrorOutput().find(kRoundEnd, i + 1))
            ++nFound;
        return nFound >= nRounds;
    };
    ASSERT_TRUE(inspector.WaitUntil([&] { return roundsEnded(1); })) << inspector.ErrorOutput();
    const std::string strFirst = inspector.Output();
    EXPECT_EQ(strFirst.front(), '[');
    EXPECT_NE(strFirst.find("\"unknown-attribute\""), std::string::npos) << strFirst;
    EXPECT_EQ(strFirst.find("checked at"), std::string::npos) << strFirst;

    kSaves[1].save(folder / "edited.xml", kClean);
    EXPECT_TRUE(inspector.WaitUntil([&] { return roundsEnded(2); })) << inspector.ErrorOutput();
    EXPECT_EQ(inspector.Output().substr(strFirst.size()), "[]\n");

    EXPECT_EQ(inspector.Stop(SIGINT), 0);
}

// A file named before it exists is reported as missing, then checked once it is made; SIGTERM
// ends the watch as Ctrl+C does.
TEST(InspectorWatchTest, AFileMadeLaterIsCheckedAndSigtermEndsTheWatch)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string strFile = folder / "later.xml";
    CWatchingInspector inspector(folder, {strFile}, CWatchingInspector::EOutput::Pipe);
    EXPECT_NE(inspector.WaitForRound(strFile + ":1:1: error: cannot read the file"), "");

    WriteFile(strFile, kClean);
    EXPECT_NE(inspector.WaitForRound(strFile + ": clean\n"), "") << inspector.Output();

    EXPECT_EQ(inspector.Stop(SIGTERM), 0);
    EXPECT_EQ(inspector.ErrorOutput(), "");
}

// A FIFO under a watched name is reported as no file to check, never waited on for a writer.
TEST(InspectorWatchTest, AFifoIsReportedNotWaitedOn)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_EQ(mkfifo((folder / "pipe.xml").c_str(), 0600), 0);
    CWatchingInspector inspector(folder, {"pipe.xml"}, CWatchingInspector::EOutput::Pipe);
    EXPECT_NE(inspector.WaitForRound("pipe.xml:1:1: error: cannot read the file: it is not a "
                                     "regular file\n"),
              "")
        << inspector.Output();

    unlink((folder / "pipe.xml").c_str());
    WriteFile(folder / "pipe.xml", kClean);
    EXPECT_NE(inspector.WaitForRound("pipe.xml: clean\n"), "") << inspector.Output();
    EXPECT_EQ(inspector.Stop(SIGINT), 0);
}

// A watched link follows its file, also when the file is replaced in its own folder.
TEST(InspectorWatchTest, ASymbolicLinkIsFollowedToItsFile)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_EQ(mkdir((folder / "real").c_str(), 0700), 0);
    const std::string strTarget = folder / "real/file.xml";
    const std::string strLink = folder / "link.xml";
    WriteFile(strTarget, kWithWarning);
    ASSERT_EQ(symlink(strTarget.c_str(), strLink.c_str()), 0);
    CWatchingInspector inspector(folder, {strLink}, CWatchingInspector::EOutput::Pipe);
    EXPECT_NE(inspector.WaitForRound(strLink + ":1:"), "");

    kSaves[1].save(strTarget, kClean);
    EXPECT_NE(inspector.WaitForRound(strLink + ": clean\n"), "") << inspector.Output();
    kSaves[0].save(strTarget, kBroken);
    EXPECT_NE(inspector.WaitForRound(TextErrorOf(strLink)), "") << inspector.Output();

    EXPECT_EQ(inspector.Stop(SIGINT), 0);
}

// On a terminal each round after the first starts on a cleared screen; the first keeps what the
// terminal showed before. Ctrl+C typed on the terminal ends the watch.
TEST(InspectorWatchTest, OnATerminalTheScreenIsClearedBetweenRounds)
{
    CTempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string strFile = folder / "shown.xml";
    WriteFile(strFile, kWithWarning);
    CWatchingInspector inspector(folder, {strFile}, CWatchingInspector::EOutput::Terminal);
    const std::string strFirst = inspector.WaitForRound(strFile + ":1:");
    ASSERT_NE(strFirst, "");
    EXPECT_EQ(strFirst.find('\x1b'), std::string::npos) << strFirst;

    WriteFile(strFile, kClean);
    const std::string strSecond = inspector.WaitForRound(strFile + ": clean");
    EXPECT_EQ(strSecond.rfind("\x1b[H\x1b[2J", 0), 0u) << strSecond;
    EXPECT_EQ(strSecond.find(":1:"), std::string::npos) << "the warning stays in the past";

    EXPECT_EQ(inspector.PressCtrlC(), 0);
    EXPECT_EQ(inspector.ErrorOutput(), "");
}

} // namespace
