#pragma once

#include <list>
#include <utility>

#include "platform/core/CString.h"

class CWnd;

// The spare control windows of one control surface, kept alive (hidden, or parked off-screen)
// until a control of the same type is shown again. The pool owns the window objects it holds.
class CWindowPool
{
public:
    CWindowPool();
    // Deletes every pooled window object, oldest first.
    ~CWindowPool();
    CWindowPool(const CWindowPool&) = delete;
    CWindowPool& operator=(const CWindowPool&) = delete;

    // The oldest window put under exactly this type name, now owned by the caller; null if none.
    CWnd* Take(const CString& strType);
    // The pool takes ownership.
    void Put(const CString& strType, CWnd* pWnd);

    size_t GetCount() const { return m_entries.size(); }

private:
    std::list<std::pair<CString, CWnd*>> m_entries; // in the order they were put
};
