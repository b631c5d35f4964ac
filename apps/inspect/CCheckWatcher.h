#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "platform/core/CString.h"

// Runs a check again whenever one of its files is saved, until SIGINT (Ctrl+C) or SIGTERM. Each
// round ends in a line that says when it ran and what is watched, so that a save that leaves
// the same diagnostics is still seen to be checked, and a log of rounds reads round by round;
// on a terminal the screen is cleared between rounds, so that it shows the files as they are.
class CCheckWatcher
{
public:
    enum class EScreen
    {
        Keep, // output that is not a terminal, read as a log
        ClearBetweenRounds
    };

    // The rounds write to out; the line that ends a round goes to status (out itself for text,
    // the error stream where out must hold documents only); problems go to err.
    CCheckWatcher(const std::vector<CString>& paths, std::ostream& out, std::ostream& status,
                  std::ostream& err, EScreen screen);

    // Runs pfnRound once, then once after each save to the files. Returns when SIGINT or
    // SIGTERM arrives: true; false, with the reason on err, when the files cannot be watched.
    bool Run(const std::function<void()>& pfnRound);

private:
    void EndRound();

    std::vector<CString> m_paths;
    std::ostream& m_out;
    std::ostream& m_status;
    std::ostream& m_err;
    EScreen m_screen;
};
