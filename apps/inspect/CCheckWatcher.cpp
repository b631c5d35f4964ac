#include "apps/inspect/CCheckWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <utility>

#include "apps/inspect/CPathWatch.h"
#include "definitions/DefinitionFile.h"

namespace
{

using Clock = std::chrono::steady_clock;

const char kProgram[] = "brindlecove-inspect";

// A save is checked once its changes have been quiet this long, so that a file truncated and
// then written, or written in pieces, is read whole; a file that keeps changing is still
// checked this often.
constexpr auto kQuietTime = std::chrono::milliseconds(100);
constexpr auto kLongestWait = std::chrono::milliseconds(1000);

// Cursor home, then the screen and the lines scrolled off it.
const char kClearScreen[] = "\x1b[H\x1b[2J\x1b[3J";

// SIGINT and SIGTERM, held back while the watch runs and read from a descriptor, so that the
// watch ends between rounds, never inside one, and returns its status instead of dying.
class CEndSignals
{
public:
    CEndSignals()
    {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        if (::pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous) != 0)
            return;
        m_bBlocked = true;
        m_nDescriptor = ::signalfd(-1, &m_signals, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~CEndSignals()
    {
        if (m_nDescriptor >= 0)
        {
            // A second signal that waits would end the process as soon as it is let through.
            while (Received())
            {
            }
            ::close(m_nDescriptor);
        }
        if (m_bBlocked)
            ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    CEndSignals(const CEndSignals&) = delete;
    CEndSignals& operator=(const CEndSignals&) = delete;

    int GetDescriptor() const { return m_nDescriptor; }

    bool Received()
    {
        signalfd_siginfo info;
        return ::read(m_nDescriptor, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
    }

private:
    sigset_t m_signals;
    sigset_t m_previous;
    bool m_bBlocked = false;
    int m_nDescriptor = -1;
};

// While a watch runs, a path that is made a FIFO or a device between two saves is reported, not
// waited on.
class CRefuseNonRegularFiles
{
public:
    CRefuseNonRegularFiles() : m_previous(SetNonRegularDefinitionFiles(ENonRegularFiles::Refuse)) {}
    ~CRefuseNonRegularFiles() { SetNonRegularDefinitionFiles(m_previous); }
    CRefuseNonRegularFiles(const CRefuseNonRegularFiles&) = delete;
    CRefuseNonRegularFiles& operator=(const CRefuseNonRegularFiles&) = delete;

private:
    ENonRegularFiles m_previous;
};

} // namespace

CCheckWatcher::CCheckWatcher(const std::vector<CString>& paths, std::ostream& out,
                             std::ostream& status, std::ostream& err, EScreen screen)
    : m_paths(paths), m_out(out), m_status(status), m_err(err), m_screen(screen)
{
}

void CCheckWatcher::EndRound()
{
    m_out.flush();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char szTime[16] = "";
    if (::localtime_r(&now, &local))
        std::strftime(szTime, sizeof szTime, "%H:%M:%S", &local);
    m_status << "-- checked at " << szTime << "; watching " << m_paths.size()
             << (m_paths.size() == 1 ? " file" : " files") << " for changes (Ctrl+C ends)\n";
    m_status.flush();
}

bool CCheckWatcher::Run(const std::function<void()>& pfnRound)
{
    CEndSignals signals;
    if (signals.GetDescriptor() < 0)
    {
        m_err << kProgram << ": cannot wait for Ctrl+C: " << std::strerror(errno) << '\n';
        return false;
    }
    // Watched before the first round, so that no save made during it goes unseen.
    CPathWatch watch;
    CString strProblem;
    if (!watch.Start(m_paths, strProblem))
    {
        m_err << kProgram << ": " << strProblem << '\n';
        return false;
    }
    const CRefuseNonRegularFiles refuse;
    pfnRound();
    EndRound();

    bool bPending = false;
    Clock::time_point firstChange;
    Clock::time_point lastChange;
    const auto due = [&] { return std::min(lastChange + kQuietTime, firstChange + kLongestWait); };
    std::vector<bool> changed;
    for (;;)
    {
        int nTimeout = -1;
        if (bPending)
        {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(due() - Clock::now()).count();
            nTimeout = static_cast<int>(std::max<decltype(left)>(left, 0));
        }
        pollfd waits[2] = {{signals.GetDescriptor(), POLLIN, 0},
                           {watch.GetDescriptor(), POLLIN, 0}};
        if (::poll(waits, 2, nTimeout) < 0 && errno != EINTR)
        {
            m_err << kProgram << ": cannot wait for the files: " << std::strerror(errno) << '\n';
            return false;
        }
        if ((waits[0].revents & POLLIN) && signals.Received())
            return true;
        if ((waits[1].revents & POLLIN) && watch.ReadChanges(changed))
        {
            lastChange = Clock::now();
            if (!bPending)
                firstChange = lastChange;
            bPending = true;
        }
        if (bPending && Clock::now() >= due())
        {
            bPending = false;
            // A save by rename leaves a new file under the name.
            watch.WatchFiles();
            // Only later rounds clear: the first leaves what the terminal showed before.
            if (m_screen == EScreen::ClearBetweenRounds)
                m_out << kClearScreen;
            pfnRound();
            EndRound();
        }
    }
}
