#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/WinDefs.h"
#include "platform/core/WindowData.h"

// The records of the windows, found from their handles without a search. Handles are handed out
// in steps of one, from a fixed start, and never again, so each record has a place computed from
// its handle: records lie one after the other in pages, in the order the windows were made, and a
// page goes once every window made in it is gone. Windows made together are walked together, so
// their records share pages and cache lines rather than lying in nodes spread over the heap.
// Beside the records, each page keeps the windows' tree links (WindowLinks) and which of its
// windows live in small dense arrays, so that walks of the tree read those and not the records.
class CWindowTable
{
public:
    CWindowTable();
    ~CWindowTable();
    CWindowTable(const CWindowTable&) = delete;
    CWindowTable& operator=(const CWindowTable&) = delete;

    // Whether every handle there can be was handed out: Add must not be called then.
    bool Full() const { return m_nMade >= kMaxWindows; }
    // An empty record under a handle never handed out before (its hWnd).
    WindowData& Add();
    // The record of a live window; null for any other value. It remembers the window it found,
    // so the table, as the window system it serves, is used from one thread.
    WindowData* Find(HWND hWnd) const;
    // The top child and the sibling just below of a live window, read from its links without
    // touching its record; null where there is none, or for a value that names no window.
    HWND FirstChild(HWND hWnd) const;
    HWND NextSibling(HWND hWnd) const;
    // Starts reading the record of that handle from memory, for a walk that reaches it soon.
    void Prefetch(HWND hWnd) const;
    // The window's handle names nothing from now on. What its record owned (class state, text,
    // paint record) is destroyed after that, so that a destructor asking about the window finds
    // none. The record must not be touched afterwards.
    void Remove(WindowData& w);
    // Every handle made so far is below this value; the next one made is at least this.
    std::uintptr_t NextHandleValue() const { return kFirstHandle + m_nMade * kHandleStep; }

private:
    static constexpr std::uintptr_t kFirstHandle = 0x10000;
    static constexpr std::uintptr_t kHandleStep = 4;
    static constexpr unsigned kPageBits = 10;
    static constexpr size_t kPageSize = size_t{1} << kPageBits;
    // Link numbers are the windows' places, counted from 1, in 32 bits.
    static constexpr std::uintptr_t kMaxWindows = 0xFFFFFFFEu;

    struct Page
    {
        WindowData records[kPageSize];
        WindowLinks links[kPageSize];
        std::bitset<kPageSize> live;
        size_t nLive = 0;
    };

    // The page and place of a handle made so far; null for any other value.
    Page* PageOf(HWND hWnd, size_t& nAt) const;
    const WindowLinks* LinksOf(HWND hWnd) const;
    static HWND HandleOfLink(uint32_t nLink)
    {
        return nLink ? HandleFromValue<HWND>(kFirstHandle + (nLink - 1) * kHandleStep) : nullptr;
    }

    std::vector<std::unique_ptr<Page>> m_pages; // null where every window of a page is gone
    std::uintptr_t m_nMade = 0;                 // windows made so far
    // The windows found lately and their records, in slots chosen by the handle: a message
    // looks up its window again and again (the send, the class procedure, the default
    // procedure) between lookups of the other windows it names or passes on to (the window
    // that loses or gains the focus, the parent a press activates), and the few windows of one
    // action, made together and so numbered one after the other, fall in different slots. Each
    // slot is empty or a live window's, as Remove empties its window's slot first.
    static constexpr size_t kFoundSlots = 16;
    struct Found
    {
        HWND hWnd = nullptr;
        WindowData* pRecord = nullptr;
    };
    static size_t SlotOf(HWND hWnd) { return (HandleValue(hWnd) / kHandleStep) % kFoundSlots; }
    mutable Found m_found[kFoundSlots];
};

inline void CWindowTable::Prefetch(HWND hWnd) const
{
    const std::uintptr_t nIndex = (HandleValue(hWnd) - kFirstHandle) / kHandleStep;
    if (nIndex < m_nMade)
    {
        if (const Page* pPage = m_pages[nIndex >> kPageBits].get())
            __builtin_prefetch(&pPage->records[nIndex & (kPageSize - 1)]);
    }
}

inline CWindowTable::Page* CWindowTable::PageOf(HWND hWnd, size_t& nAt) const
{
    // Values below the first handle wrap round to numbers beyond every record.
    const std::uintptr_t nOffset = HandleValue(hWnd) - kFirstHandle;
    if (nOffset % kHandleStep != 0)
        return nullptr;
    const std::uintptr_t nIndex = nOffset / kHandleStep;
    if (nIndex >= m_nMade)
        return nullptr;
    nAt = static_cast<size_t>(nIndex & (kPageSize - 1));
    return m_pages[nIndex >> kPageBits].get();
}

inline WindowData* CWindowTable::Find(HWND hWnd) const
{
    Found& found = m_found[SlotOf(hWnd)];
    if (hWnd == found.hWnd)
        return found.pRecord;
    size_t nAt = 0;
    Page* pPage = PageOf(hWnd, nAt);
    if (!pPage)
        return nullptr;
    WindowData& w = pPage->records[nAt];
    if (!w.hWnd)
        return nullptr;
    found.hWnd = hWnd;
    found.pRecord = &w;
    return &w;
}

inline const WindowLinks* CWindowTable::LinksOf(HWND hWnd) const
{
    size_t nAt = 0;
    const Page* pPage = PageOf(hWnd, nAt);
    return pPage && pPage->live[nAt] ? &pPage->links[nAt] : nullptr;
}

inline HWND CWindowTable::FirstChild(HWND hWnd) const
{
    const WindowLinks* pLinks = LinksOf(hWnd);
    return pLinks ? HandleOfLink(pLinks->nFirstChild) : nullptr;
}

inline HWND CWindowTable::NextSibling(HWND hWnd) const
{
    const WindowLinks* pLinks = LinksOf(hWnd);
    return pLinks ? HandleOfLink(pLinks->nNextSibling) : nullptr;
}
