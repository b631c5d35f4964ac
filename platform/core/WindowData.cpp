#include "platform/core/WindowData.h"

namespace
{
// Room between the order numbers of neighbours, so that a window put between two of them
// almost always finds a number free.
constexpr int64_t kOrderGap = int64_t{1} << 20;
} // namespace

void SiblingList::PushFront(WindowData& w)
{
    ++m_nChanges;
    w.pPrevSibling = nullptr;
    w.pNextSibling = m_pFirst;
    w.nSiblingOrder = m_pFirst ? m_pFirst->nSiblingOrder - kOrderGap : 0;
    if (m_pFirst)
        m_pFirst->pPrevSibling = &w;
    else
        m_pLast = &w;
    m_pFirst = &w;
    ++m_nCount;
}

void SiblingList::PushBack(WindowData& w)
{
    ++m_nChanges;
    w.pPrevSibling = m_pLast;
    w.pNextSibling = nullptr;
    w.nSiblingOrder = m_pLast ? m_pLast->nSiblingOrder + kOrderGap : 0;
    if (m_pLast)
        m_pLast->pNextSibling = &w;
    else
        m_pFirst = &w;
    m_pLast = &w;
    ++m_nCount;
}

void SiblingList::InsertAfter(WindowData& after, WindowData& w)
{
    ++m_nChanges;
    WindowData* pNext = after.pNextSibling;
    if (!pNext)
    {
        PushBack(w);
        return;
    }
    if (pNext->nSiblingOrder - after.nSiblingOrder < 2)
        Renumber();
    w.pPrevSibling = &after;
    w.pNextSibling = pNext;
    w.nSiblingOrder = after.nSiblingOrder + (pNext->nSiblingOrder - after.nSiblingOrder) / 2;
    after.pNextSibling = &w;
    pNext->pPrevSibling = &w;
    ++m_nCount;
}

void SiblingList::Remove(WindowData& w)
{
    ++m_nChanges;
    if (w.pPrevSibling)
        w.pPrevSibling->pNextSibling = w.pNextSibling;
    else
        m_pFirst = w.pNextSibling;
    if (w.pNextSibling)
        w.pNextSibling->pPrevSibling = w.pPrevSibling;
    else
        m_pLast = w.pPrevSibling;
    w.pPrevSibling = nullptr;
    w.pNextSibling = nullptr;
    --m_nCount;
}

// Spreads the order numbers out again: rare, as numbers only run out after many windows were
// put between the same two neighbours.
void SiblingList::Renumber()
{
    int64_t nOrder = 0;
    for (WindowData* p = m_pFirst; p; p = p->pNextSibling, nOrder += kOrderGap)
        p->nSiblingOrder = nOrder;
}
