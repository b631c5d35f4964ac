#include "apps/inspect/CCheckWatcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>

namespace
{

// Saves come in bursts (create, write, close, rename); one round follows a burst once it has
// been quiet this long.
constexpr int kQuietMilliseconds = 100;

constexpr uint32_t kSaveEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_ATTRIB;

// A descriptor closed with this object.
class CDescriptor
{
public:
    explicit CDescriptor(int nDescriptor) : m_nDescriptor(nDescriptor) {}
    ~CDescriptor()
    {
        if (m_nDescriptor >= 0)
            ::close(m_nDescriptor);
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    int Get() const { return m_nDescriptor; }

private:
    int m_nDescriptor;
};

// The write end of the pipe that SIGINT and SIGTERM are written into while a watch runs.
volatile sig_atomic_t g_nStopWrite = -1;

void OnStopSignal(int)
{
    const int nSaved = errno;
    const char c = 's';
    if (g_nStopWrite >= 0) [[maybe_unused]]
        const ssize_t n = ::write(g_nStopWrite, &c, 1);
    errno = nSaved;
}

// SIGINT and SIGTERM turned into bytes on a pipe while this object lives, so that the wait for
// saves ends on them whichever thread they reach; the former handlers come back afterwards.
class CStopSignals
{
public:
    CStopSignals()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_nRead = ends[0];
        m_nWrite = ends[1];
        g_nStopWrite = m_nWrite;
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        m_bInstalled = ::sigaction(SIGINT, &action, &m_previousInt) == 0 &&
                       ::sigaction(SIGTERM, &action, &m_previousTerm) == 0;
    }
    ~CStopSignals()
    {
        if (m_bInstalled)
        {
            ::sigaction(SIGINT, &m_previousInt, nullptr);
            ::sigaction(SIGTERM, &m_previousTerm, nullptr);
        }
        g_nStopWrite = -1;
        if (m_nRead >= 0)
            ::close(m_nRead);
        if (m_nWrite >= 0)
            ::close(m_nWrite);
    }
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;
    int Get() const { return m_bInstalled ? m_nRead : -1; }

private:
    struct sigaction m_previousInt = {};
    struct sigaction m_previousTerm = {};
    bool m_bInstalled = false;
    int m_nRead = -1;
    int m_nWrite = -1;
};

// The folder and the name of a path: "a/b.xml" gives "a" and "b.xml", "b.xml" gives ".".
std::pair<CString, CString> SplitPath(const CString& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == CString::npos)
        return {".", strPath};
    return {nSlash == 0 ? CString("/") : CString(strPath.substr(0, nSlash)),
            strPath.substr(nSlash + 1)};
}

} // namespace

CCheckWatcher::CCheckWatcher(const std::vector<CString>& paths, std::ostream& err)
    : m_paths(paths), m_err(err)
{
}

bool CCheckWatcher::Run(const std::function<void()>& pfnRound)
{
    CDescriptor notify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (notify.Get() < 0)
    {
        m_err << "brindlecove-inspect: cannot watch the files: " << std::strerror(errno) << '\n';
        return false;
    }
    // The names watched in each folder.
    std::map<int, std::set<CString>> watched;
    for (const CString& strPath : m_paths)
    {
        const auto [strFolder, strName] = SplitPath(strPath);
        const int nWatch = ::inotify_add_watch(notify.Get(), strFolder.c_str(), kSaveEvents);
        if (nWatch < 0)
        {
            m_err << "brindlecove-inspect: cannot watch " << strFolder << ": "
                  << std::strerror(errno) << '\n';
            return false;
        }
        watched[nWatch].insert(strName);
    }
    CStopSignals stop;
    if (stop.Get() < 0)
    {
        m_err << "brindlecove-inspect: cannot wait for Ctrl+C: " << std::strerror(errno) << '\n';
        return false;
    }

    // Reads what is there; true when it touched a watched file.
    const auto readEvents = [&]
    {
        bool bTouched = false;
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;)
        {
            const ssize_t nRead = ::read(notify.Get(), buffer, sizeof buffer);
            if (nRead <= 0)
                return bTouched;
            for (ssize_t i = 0; i < nRead;)
            {
                const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + i);
                const auto it = watched.find(pEvent->wd);
                if (it != watched.end() && pEvent->len > 0 && it->second.count(pEvent->name) != 0)
                    bTouched = true;
                i += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            }
        }
    };

    pfnRound();
    bool bPending = false;
    for (;;)
    {
        pollfd waits[2] = {{stop.Get(), POLLIN, 0}, {notify.Get(), POLLIN, 0}};
        const int nReady = ::poll(waits, 2, bPending ? kQuietMilliseconds : -1);
        if (nReady < 0 && errno != EINTR)
        {
            m_err << "brindlecove-inspect: cannot wait for the files: " << std::strerror(errno)
                  << '\n';
            return false;
        }
        if (nReady > 0 && (waits[0].revents & POLLIN) != 0)
            return true;
        if (nReady > 0 && (waits[1].revents & POLLIN) != 0)
        {
            bPending = readEvents() || bPending;
            continue;
        }
        if (nReady == 0 && bPending)
        {
            bPending = false;
            pfnRound();
        }
    }
}
