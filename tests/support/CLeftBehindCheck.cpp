#include "tests/support/CLeftBehindCheck.h"

#include <algorithm>
#include <sstream>

#include "platform/core/CWindowSystem.h"

namespace bctest
{
void CLeftBehindCheck::OnTestStart(const testing::TestInfo&)
{
    m_topLevelBefore = CWindowSystem::Instance().TopLevelWindows();
}

void CLeftBehindCheck::OnTestEnd(const testing::TestInfo&)
{
    CWindowSystem& system = CWindowSystem::Instance();
    std::ostringstream left;
    for (HWND hWnd : system.TopLevelWindows())
    {
        if (std::find(m_topLevelBefore.begin(), m_topLevelBefore.end(), hWnd) !=
            m_topLevelBefore.end())
            continue;
        const WindowData* w = system.Find(hWnd);
        left << "\n  a top-level window of class " << (w->pClass ? w->pClass->strName : "?")
             << ", text \"" << w->strText << "\"";
    }
    if (system.HasPostedMessages())
        left << "\n  posted messages that nobody handled";
    if (const size_t nEntries = system.Journal().size())
        left << "\n  " << nEntries << " change journal entries that nobody took";
    if (!left.str().empty())
        ADD_FAILURE() << "The test left behind, for the tests after it:" << left.str();

    // The next test starts with nothing queued and an empty journal, whatever this one left.
    // Its windows stay: destroying them would run code of objects that may be gone.
    if (system.HasPostedMessages())
        system.Pump();
    system.TakeJournal();
}

namespace
{
// Registered while the program starts, so that every test program that links this file runs
// the check, whatever its main() does.
const bool g_bRegistered = []
{
    testing::UnitTest::GetInstance()->listeners().Append(new CLeftBehindCheck);
    return true;
}();
} // namespace
} // namespace bctest
