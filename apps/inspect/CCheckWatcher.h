#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "platform/core/CString.h"

// Runs a check again whenever one of its files is saved, until the person presses Ctrl+C. The
// folders of the files are watched rather than the files themselves, so that editors that save
// by writing a new file and renaming it over the old one are followed too.
class CCheckWatcher
{
public:
    CCheckWatcher(const std::vector<CString>& paths, std::ostream& err);

    // Runs pfnRound once, then once after each burst of saves to the files. Returns when
    // SIGINT or SIGTERM arrives: true; false, with the reason on err, when the files cannot be
    // watched.
    bool Run(const std::function<void()>& pfnRound);

private:
    std::vector<CString> m_paths;
    std::ostream& m_err;
};
