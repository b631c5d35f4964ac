/*
 * Edits and searches a list of strings while keeping one selected index in step. Each edit checks
 * its index before it touches the items, then adjusts the selection; a refused index returns -1
 * and changes nothing. The searches and text reads leave the state as it is.
 */
#include "platform/controls/CItemList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
char LowerAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}
} // namespace

int CItemList::Add(CString strItem, bool bSorted)
{
    if (!bSorted)
        return Insert(-1, std::move(strItem));
    // The binary search needs items already in this order. Adding "b" to "A", "B", "C" gives index
    // 2, after its equal.
    const auto it = std::upper_bound(m_items.begin(), m_items.end(), strItem,
                                     [](const CString& a, const CString& b)
                                     { return CompareNamesNoCase(a, b) < 0; });
    return Insert(static_cast<int>(it - m_items.begin()), std::move(strItem));
}

int CItemList::Insert(int nIndex, CString strItem)
{
    if (nIndex == -1)
        nIndex = GetCount();
    if (nIndex < 0 || nIndex > GetCount())
        return -1;
    m_items.insert(m_items.begin() + nIndex, std::move(strItem));
    // An item at nIndex itself moves up too, hence >=: inserting at 1 with 1 selected makes it 2.
    // No selection, -1, stays below any valid nIndex.
    if (m_nSelection >= nIndex)
        ++m_nSelection;
    return nIndex;
}

int CItemList::Delete(int nIndex)
{
    if (!IsIndex(nIndex))
        return -1;
    m_items.erase(m_items.begin() + nIndex);
    if (m_nSelection == nIndex)
        m_nSelection = -1;
    else if (m_nSelection > nIndex)
        --m_nSelection;
    return GetCount();
}

void CItemList::Reset()
{
    m_items.clear();
    m_nSelection = -1;
}

bool CItemList::Select(int nIndex)
{
    const int nNew = IsIndex(nIndex) ? nIndex : -1;
    if (nNew == m_nSelection)
        return false;
    m_nSelection = nNew;
    return true;
}

int CItemList::FindByInitial(char ch, int nAfter) const
{
    const int nCount = GetCount();
    const char wanted = LowerAscii(ch);
    for (int i = 1; i <= nCount; ++i)
    {
        // With four items and nAfter 2 this visits 3, 0, 1, 2, so the starting item is tried last.
        // An empty list never enters the loop, so the remainder never divides by zero.
        const int n = ((nAfter < 0 ? -1 : nAfter) + i) % nCount;
        const CString& strItem = At(n);
        if (!strItem.empty() && LowerAscii(strItem[0]) == wanted)
            return n;
    }
    return -1;
}

int CItemList::FindTyped(unsigned char ch) const
{
    if (ch <= 0x20 || ch >= 0x80)
        return -1;
    return FindByInitial(static_cast<char>(ch), m_nSelection);
}

LRESULT CItemList::CopyText(int nIndex, char* pBuffer) const
{
    if (!IsIndex(nIndex) || !pBuffer)
        return -1;
    const CString& strItem = At(nIndex);
    std::memcpy(pBuffer, strItem.c_str(), strItem.size() + 1);
    return static_cast<LRESULT>(strItem.size());
}

LRESULT CItemList::TextLength(int nIndex) const
{
    return IsIndex(nIndex) ? At(nIndex).GetLength() : -1;
}
