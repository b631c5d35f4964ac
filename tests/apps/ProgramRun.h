#pragma once

// A built program run as a CI script runs it: a command line in the fixtures' folder, its
// standard output and error stream caught in files, and its exit status.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

struct RunResult
{
    std::string strOut;
    std::string strErr;
    int nStatus = -1;
};

inline std::string ReadWhole(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the program with the arguments in the fixtures' folder, with the environment variables
// given set on top of the test's own, and the bytes given through a pipe on its standard input
// when there are any.
inline RunResult RunProgram(const char* pszExecutable, const std::vector<std::string>& args,
                            const std::vector<std::pair<std::string, std::string>>& env = {},
                            const std::string* pStdin = nullptr)
{
    static int nRun = 0;
    const std::string strBase =
        testing::TempDir() + "bc-run-" + std::to_string(getpid()) + "-" + std::to_string(++nRun);
    const std::string strOutPath = strBase + ".out";
    const std::string strErrPath = strBase + ".err";
    RunResult result;
    int stdinPipe[2] = {-1, -1};
    if (pStdin && pipe(stdinPipe) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int nOut = open(strOutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nErr = open(strErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (nOut < 0 || nErr < 0 || chdir(BC_TEST_DATA_DIR) != 0 || dup2(nOut, 1) < 0 ||
            dup2(nErr, 2) < 0)
            _exit(127);
        if (pStdin && (dup2(stdinPipe[0], 0) < 0 || close(stdinPipe[1]) != 0))
            _exit(127);
        // A program that waits for input that never comes ends the test instead of hanging it.
        alarm(60);
        for (const auto& [strName, strValue] : env)
            setenv(strName.c_str(), strValue.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(pszExecutable)};
        for (const std::string& strArg : args)
            argv.push_back(const_cast<char*>(strArg.c_str()));
        argv.push_back(nullptr);
        execv(pszExecutable, argv.data());
        _exit(127);
    }
    if (pStdin)
    {
        close(stdinPipe[0]);
        for (size_t nDone = 0; pid > 0 && nDone < pStdin->size();)
        {
            const ssize_t n = write(stdinPipe[1], pStdin->data() + nDone, pStdin->size() - nDone);
            if (n <= 0)
                break;
            nDone += static_cast<size_t>(n);
        }
        close(stdinPipe[1]);
    }
    int nWait = 0;
    if (pid < 0 || waitpid(pid, &nWait, 0) != pid)
        return result;
    result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
    result.strOut = ReadWhole(strOutPath);
    result.strErr = ReadWhole(strErrPath);
    std::remove(strOutPath.c_str());
    std::remove(strErrPath.c_str());
    return result;
}

// The desktop program offscreen. The web engine (Chromium) frees with a size other than it
// allocated, and it and fontconfig keep memory to the end; the sanitizers are told to pass over
// those two libraries only.
inline std::vector<std::pair<std::string, std::string>> DesktopEnvironment()
{
    const char* pszAsan = std::getenv("ASAN_OPTIONS");
    std::string strAsan = pszAsan ? pszAsan : "";
    strAsan += std::string(strAsan.empty() ? "" : ":") + "new_delete_type_mismatch=0";
    return {{"QT_QPA_PLATFORM", "offscreen"},
            {"ASAN_OPTIONS", strAsan},
            {"LSAN_OPTIONS", "suppressions=" BC_SOURCE_DIR "/tests/apps/desktop-leaks.supp"}};
}
