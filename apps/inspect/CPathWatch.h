#pragma once

#include <vector>

#include "platform/core/CString.h"

// Tells which of a list of paths were saved, replaced, made or removed, through inotify. Each
// path's folder is watched for the path's name coming and going (an editor that writes a new
// file and renames it over the old one, a file deleted and made again), and the file itself
// for writes through any of its names and for losing its last name.
class CPathWatch
{
public:
    CPathWatch() = default;
    ~CPathWatch();
    CPathWatch(const CPathWatch&) = delete;
    CPathWatch& operator=(const CPathWatch&) = delete;

    // False, with the reason, when inotify cannot be had or a path's folder cannot be watched.
    // A path whose file does not exist yet is watched for when it is made.
    bool Start(const std::vector<CString>& paths, CString& strProblem);

    // Readable when changes wait to be read.
    int GetDescriptor() const { return m_nInotify; }

    // Reads the changes that wait, and marks in changed (one entry a path) the paths they
    // concern. False when none of them concerns a path.
    bool ReadChanges(std::vector<bool>& changed);

    // Watches the file that each path names now, which after a save by rename is a new one,
    // and lets go of the files that no path names any more.
    void WatchFiles();

private:
    struct WatchedPath
    {
        CString strPath;
        CString strFolder;
        CString strName; // in the folder; empty when the path ends in a slash
        int nFolderWatch = -1;
        int nFileWatch = -1;
    };

    bool IsInUse(int nWatch) const;
    void MarkWatch(int nWatch, const char* pszName, std::vector<bool>& changed);

    int m_nInotify = -1;
    std::vector<WatchedPath> m_paths;
};
