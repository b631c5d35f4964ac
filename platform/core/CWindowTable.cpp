#include "platform/core/CWindowTable.h"

#include <cassert>
#include <utility>

CWindowTable::CWindowTable() = default;

CWindowTable::~CWindowTable() = default;

WindowData& CWindowTable::Add()
{
    assert(!Full() && "a handle is never handed out twice");
    const std::uintptr_t nIndex = m_nMade;
    if ((nIndex & (kPageSize - 1)) == 0)
        m_pages.push_back(std::make_unique<Page>());
    Page& page = *m_pages.back();
    const size_t nAt = static_cast<size_t>(nIndex & (kPageSize - 1));
    WindowData& w = page.records[nAt];
    w.hWnd = HandleFromValue<HWND>(kFirstHandle + nIndex * kHandleStep);
    w.pLinks = &page.links[nAt];
    w.nLink = static_cast<uint32_t>(nIndex + 1);
    page.live[nAt] = true;
    ++page.nLive;
    ++m_nMade;
    return w;
}

void CWindowTable::Remove(WindowData& w)
{
    if (Found& found = m_found[SlotOf(w.hWnd)]; found.hWnd == w.hWnd)
        found = Found();
    const std::uintptr_t nIndex = (HandleValue(w.hWnd) - kFirstHandle) / kHandleStep;
    const size_t nPage = static_cast<size_t>(nIndex >> kPageBits);
    const size_t nAt = static_cast<size_t>(nIndex & (kPageSize - 1));
    // What the record owns leaves it first; it is destroyed at the end of this call, once the
    // handle names nothing.
    WindowData gone = std::move(w);
    w = WindowData();
    Page& page = *m_pages[nPage];
    page.live[nAt] = false;
    page.links[nAt] = WindowLinks();
    // A page that is still being filled stays; a full one goes with its last window.
    if (--page.nLive == 0 && ((nPage + 1) << kPageBits) <= m_nMade)
        m_pages[nPage].reset();
}
