#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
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

    size_t GetCount() const { return m_nCount; }

private:
    // One queue per type, oldest first, so that taking one costs the same however many
    // windows of other types wait; each entry keeps its place in the order of putting.
    struct TypeHash
    {
        size_t operator()(const CString& str) const { return std::hash<std::string>()(str); }
    };
    std::unordered_map<CString, std::deque<std::pair<uint64_t, CWnd*>>, TypeHash> m_byType;
    uint64_t m_nNextPut = 0;
    size_t m_nCount = 0;
};
