#include "tests/presenter/qt/display/XSession.h"

#include <QProcess>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
pid_t Spawn(const std::vector<std::string>& arguments, int nKeepFd)
{
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The child ends with the test process, even one that a sanitizer or a timeout aborts, so
    // that no server or window manager outlives its test.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    // The child: quiet, with only the descriptor it needs.
    const int nNull = open("/dev/null", O_RDWR);
    dup2(nNull, STDIN_FILENO);
    dup2(nNull, STDOUT_FILENO);
    dup2(nNull, STDERR_FILENO);
    for (int fd = 3; fd < 256; ++fd)
    {
        if (fd != nKeepFd)
            close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& strArgument : arguments)
        argv.push_back(const_cast<char*>(strArgument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

void End(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int nStatus = 0;
    for (int i = 0; i < 50; ++i)
    {
        if (waitpid(pid, &nStatus, WNOHANG) == pid)
        {
            pid = -1;
            return;
        }
        QThread::msleep(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &nStatus, 0);
    pid = -1;
}

// Reads the display number that Xvfb writes once it listens; empty when it does not.
std::string ReadDisplayNumber(int fd)
{
    std::string strNumber;
    char ch = 0;
    for (;;)
    {
        const ssize_t n = read(fd, &ch, 1);
        if (n == 1)
        {
            if (ch == '\n')
                return strNumber;
            strNumber += ch;
        }
        else if (n == 0 || (n < 0 && errno != EINTR))
            return {};
    }
}

bool WindowManagerRuns()
{
    FILE* pProbe = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (!pProbe)
        return false;
    char szLine[256] = {};
    const bool bRead = fgets(szLine, sizeof szLine, pProbe) != nullptr;
    pclose(pProbe);
    return bRead && std::strstr(szLine, "window id") != nullptr;
}
} // namespace

CXSession::CXSession()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
    {
        m_strError = "no pipe for Xvfb";
        return;
    }
    // Without -noreset the server resets when its last client leaves: a probe that ends before
    // the window manager has connected would then drop the window manager's connection.
    m_xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                    "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                   pipeFds[1]);
    close(pipeFds[1]);
    const std::string strNumber = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (strNumber.empty())
    {
        m_strError = "Xvfb did not start";
        End(m_xvfb);
        return;
    }
    const std::string strDisplay = ":" + strNumber;
    setenv("DISPLAY", strDisplay.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    m_windowManager = Spawn({"openbox"}, -1);
    // The window manager is ready once it owns the screen's window-manager selection.
    // A loaded machine may take its time; a window manager that ended will not come.
    for (int i = 0; i < 600; ++i)
    {
        if (waitpid(m_windowManager, nullptr, WNOHANG) == m_windowManager)
        {
            m_windowManager = -1;
            break;
        }
        if (WindowManagerRuns())
            return;
        QThread::msleep(50);
    }
    m_strError = "openbox did not start";
    End(m_windowManager);
}

CXSession::~CXSession()
{
    End(m_windowManager);
    End(m_xvfb);
}

bool CXSession::XDoTool(const QStringList& arguments)
{
    return QProcess::execute("xdotool", arguments) == 0;
}
