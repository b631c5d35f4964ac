#include "framework/CWindowPool.h"

#include "platform/core/CWnd.h"

CWindowPool::CWindowPool() = default;

CWindowPool::~CWindowPool()
{
    for (auto& entry : m_entries)
        delete entry.second;
    m_entries.clear();
}

CWnd* CWindowPool::Take(const CString& strType)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->first == strType)
        {
            CWnd* pWnd = it->second;
            m_entries.erase(it);
            return pWnd;
        }
    }
    return nullptr;
}

void CWindowPool::Put(const CString& strType, CWnd* pWnd)
{
    m_entries.emplace_back(strType, pWnd);
}
