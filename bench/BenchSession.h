#pragma once

#include <string>
#include <utility>
#include <vector>

#include "apps/session/ISessionDriver.h"
#include "platform/core/WinDefs.h"

class CMainFrame;
class CTreeCtrl;

// Writes into the folder a file of top-level groups, each holding that many push buttons laid
// out in a grid and captioned with the group's name and their number ("A 0", "A 1", ...); its path,
// empty when it cannot be written.
std::string WriteGroupsFile(const std::string& strDirectory,
                            const std::vector<std::pair<std::string, int>>& groups);

// The whole program under a session driver, started at once, for benchmarks that open a file
// and act on its groups and buttons as a person does.
class CBenchSession
{
public:
    // The driver must outlive the session (a derived class may own it).
    explicit CBenchSession(ISessionDriver& driver) : m_driver(driver) {}
    CBenchSession(const CBenchSession&) = delete;
    CBenchSession& operator=(const CBenchSession&) = delete;

    // Starts the program unless it runs, then opens the file in a new child frame.
    bool Open(const std::string& strPath);
    // The tree of the active frame; null without one.
    CTreeCtrl* Tree() const;
    // The top-level groups of the active frame's tree, in order.
    std::vector<HTREEITEM> Groups() const;
    void Select(HTREEITEM hItem);
    // The shown window with that caption.
    HWND Button(const char* pszCaption) const;
    // Opens a file of the two groups "A" and "B" that WriteGroupsFile writes and visits both,
    // checking that each shows its own buttons; the groups, or null with the reason.
    const char* OpenAndVisitBoth(const std::string& strPath, std::vector<HTREEITEM>& groups);
    // How many windows the main frame holds, itself included.
    size_t WindowCount() const;

private:
    ISessionDriver& m_driver;
    CMainFrame* m_pMainFrame = nullptr;
};
