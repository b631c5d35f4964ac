/*
 * Hands windows back by type, first put first taken, and numbers each put so that the destructor
 * can restore one order across all types.
 */
#include "framework/CWindowPool.h"

#include <algorithm>
#include <vector>

#include "platform/core/CWnd.h"

CWindowPool::CWindowPool() = default;

CWindowPool::~CWindowPool()
{
    std::vector<std::pair<uint64_t, CWnd*>> entries;
    entries.reserve(m_nCount);
    for (auto& [strType, queue] : m_byType)
        entries.insert(entries.end(), queue.begin(), queue.end());
    // Emptied before the deletes, so the pool lists no window that is being destroyed.
    m_byType.clear();
    m_nCount = 0;
    // Sorts by put number.
    std::sort(entries.begin(), entries.end());
    for (auto& entry : entries)
        delete entry.second;
}

CWnd* CWindowPool::Take(const CString& strType)
{
    auto it = m_byType.find(strType);
    // A queue that Take has emptied stays in the map.
    if (it == m_byType.end() || it->second.empty())
        return nullptr;
    CWnd* pWnd = it->second.front().second;
    it->second.pop_front();
    --m_nCount;
    return pWnd;
}

void CWindowPool::Put(const CString& strType, CWnd* pWnd)
{
    m_byType[strType].emplace_back(m_nNextPut++, pWnd);
    ++m_nCount;
}
