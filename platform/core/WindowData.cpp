#include "platform/core/WindowData.h"

namespace
{
// Room between the order numbers of neighbours, so that a window put between two of them
// almost always finds a number free.
constexpr int64_t kOrderGap = int64_t{1} << 20;
} // namespace

void SiblingList::SetFirst(const WindowData& member, WindowData* pFirst)
{
    m_pFirst = pFirst;
    if (member.pParentData)
        member.pParentData->pLinks->nFirstChild = pFirst ? pFirst->nLink : 0;
}

void SiblingList::SetNext(WindowData& w, WindowData* pNext)
{
    w.pNextSibling = pNext;
    w.pLinks->nNextSibling = pNext ? pNext->nLink : 0;
}

void SiblingList::PushFront(WindowData& w)
{
    ++m_nChanges;
    w.pPrevSibling = nullptr;
    SetNext(w, m_pFirst);
    w.nSiblingOrder = m_pFirst ? m_pFirst->nSiblingOrder - kOrderGap : 0;
    if (m_pFirst)
        m_pFirst->pPrevSibling = &w;
    else
        m_pLast = &w;
    SetFirst(w, &w);
    ++m_nCount;
}

void SiblingList::PushBack(WindowData& w)
{
    ++m_nChanges;
    w.pPrevSibling = m_pLast;
    SetNext(w, nullptr);
    w.nSiblingOrder = m_pLast ? m_pLast->nSiblingOrder + kOrderGap : 0;
    if (m_pLast)
        SetNext(*m_pLast, &w);
    else
        SetFirst(w, &w);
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
    SetNext(w, pNext);
    w.nSiblingOrder = after.nSiblingOrder + (pNext->nSiblingOrder - after.nSiblingOrder) / 2;
    SetNext(after, &w);
    pNext->pPrevSibling = &w;
    ++m_nCount;
}

void SiblingList::Remove(WindowData& w)
{
    ++m_nChanges;
    if (w.pPrevSibling)
        SetNext(*w.pPrevSibling, w.pNextSibling);
    else
        SetFirst(w, w.pNextSibling);
    if (w.pNextSibling)
        w.pNextSibling->pPrevSibling = w.pPrevSibling;
    else
        m_pLast = w.pPrevSibling;
    w.pPrevSibling = nullptr;
    SetNext(w, nullptr);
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
