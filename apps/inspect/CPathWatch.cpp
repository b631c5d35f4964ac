#include "apps/inspect/CPathWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace
{

// What a save can look like: writes (in place, or after truncating), the last close of a
// writer, a name made, removed or renamed to or from, the link count dropping as the file is
// replaced. Opening and reading are left out, so that checking a file never looks like a save.
constexpr uint32_t kChanges = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE |
                              IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// An editor's temporary files stop reporting once they are renamed away or removed.
constexpr uint32_t kWatchFlags = IN_EXCL_UNLINK;

// The folder of a path and its name in it; a path without a slash lies in ".".
void SplitPath(const CString& strPath, CString& strFolder, CString& strName)
{
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == CString::npos)
    {
        strFolder = ".";
        strName = strPath;
        return;
    }
    strFolder = nSlash == 0 ? CString("/") : strPath.substr(0, nSlash);
    strName = strPath.substr(nSlash + 1);
}

} // namespace

CPathWatch::~CPathWatch()
{
    if (m_nInotify >= 0)
        ::close(m_nInotify);
}

bool CPathWatch::Start(const std::vector<CString>& paths, CString& strProblem)
{
    m_nInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_nInotify < 0)
    {
        strProblem = CString("cannot watch files: ") + std::strerror(errno);
        return false;
    }
    for (const CString& strPath : paths)
    {
        WatchedPath path;
        path.strPath = strPath;
        SplitPath(strPath, path.strFolder, path.strName);
        path.nFolderWatch =
            ::inotify_add_watch(m_nInotify, path.strFolder.c_str(), kChanges | kWatchFlags);
        if (path.nFolderWatch < 0)
        {
            strProblem = "cannot watch " + path.strFolder + ": " + std::strerror(errno);
            return false;
        }
        m_paths.push_back(std::move(path));
    }
    WatchFiles();
    return true;
}

bool CPathWatch::IsInUse(int nWatch) const
{
    for (const WatchedPath& path : m_paths)
    {
        if (path.nFolderWatch == nWatch || path.nFileWatch == nWatch)
            return true;
    }
    return false;
}

void CPathWatch::WatchFiles()
{
    for (WatchedPath& path : m_paths)
    {
        // A folder that was removed and made again is watched again from now on.
        if (path.nFolderWatch < 0)
            path.nFolderWatch =
                ::inotify_add_watch(m_nInotify, path.strFolder.c_str(), kChanges | kWatchFlags);

        // The same file keeps its watch; a file that does not exist has none.
        const int nOld = path.nFileWatch;
        path.nFileWatch =
            ::inotify_add_watch(m_nInotify, path.strPath.c_str(), kChanges | kWatchFlags);
        if (nOld >= 0 && nOld != path.nFileWatch && !IsInUse(nOld))
            ::inotify_rm_watch(m_nInotify, nOld);
    }
}

void CPathWatch::MarkWatch(int nWatch, const char* pszName, std::vector<bool>& changed)
{
    for (size_t i = 0; i < m_paths.size(); ++i)
    {
        const WatchedPath& path = m_paths[i];
        if (pszName ? path.nFolderWatch == nWatch && path.strName == pszName
                    : path.nFileWatch == nWatch || path.nFolderWatch == nWatch)
            changed[i] = true;
    }
}

bool CPathWatch::ReadChanges(std::vector<bool>& changed)
{
    changed.assign(m_paths.size(), false);
    bool bAny = false;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;)
    {
        const ssize_t nRead = ::read(m_nInotify, buffer, sizeof buffer);
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead <= 0)
            break;
        for (ssize_t nAt = 0; nAt < nRead;)
        {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + nAt);
            nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
            if (pEvent->mask & IN_Q_OVERFLOW)
            {
                // Changes were lost: any path may have changed.
                changed.assign(m_paths.size(), true);
                continue;
            }
            // A name in a folder, or the watched file or folder itself.
            MarkWatch(pEvent->wd, pEvent->len > 0 ? pEvent->name : nullptr, changed);
            if (pEvent->mask & IN_IGNORED)
            {
                // The file or folder is gone, and its watch with it.
                for (WatchedPath& path : m_paths)
                {
                    if (path.nFileWatch == pEvent->wd)
                        path.nFileWatch = -1;
                    if (path.nFolderWatch == pEvent->wd)
                        path.nFolderWatch = -1;
                }
            }
        }
    }
    for (const bool bChanged : changed)
        bAny = bAny || bChanged;
    return bAny;
}
