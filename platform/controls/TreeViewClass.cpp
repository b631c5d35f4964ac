/*
 * Implements the tree view window class: a hierarchy of items kept per window, with one selected
 * item, the caret. Messages reach TreeViewProc, which hands them to helpers that look up the
 * window's state, check the handle they were given and only then ask for a changeable state. Items
 * refer to each other by handle, and a map from handle to item resolves them, so a deleted item is
 * simply not found. Keys, clicks and program messages that move the caret share SelectItem, which
 * notifies the parent window; its handler may change the tree meanwhile, so state is fetched again
 * afterwards.
 */
#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/controls/CTreeCtrl.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

namespace
{
// TVITEM mask bits and next-item codes that only the tree itself uses.
constexpr UINT kTvifHandle = 0x0010;
constexpr UINT kTvifChildren = 0x0040;
// These three codes walk the list made by VisibleItems, so they pass over items inside collapsed
// parents.
constexpr UINT kTvgnNextVisible = 0x0006;
constexpr UINT kTvgnPreviousVisible = 0x0007;
constexpr UINT kTvgnLastVisible = 0x000A;

// One node of the tree. Parent and children are linked both ways, so inserting or deleting an item
// must keep the parent's child list and the item's own parent handle in step.
struct TreeItem
{
    CString strText;
    HTREEITEM hParent = nullptr; // null for a top-level item
    // The order here is the order on screen, from top to bottom.
    std::vector<HTREEITEM> children;
    LPARAM lParam = 0;
    // TVIS_SELECTED is set here for the caret item alone, while TVIS_EXPANDED may also stay set on
    // an item without children.
    UINT nState = 0;
    int iImage = 0;
    int iSelectedImage = 0;
};

// The state of one tree window. The root list and the child lists hold handles only, and the items
// themselves live in the map.
class CTreeViewState : public CClassState
{
public:
    const TreeItem* Find(HTREEITEM hItem) const
    {
        auto it = m_items.find(HandleValue(hItem));
        return it == m_items.end() ? nullptr : &it->second;
    }
    TreeItem* Find(HTREEITEM hItem)
    {
        // Casting const away is sound because this overload runs only on an object that is not
        // const.
        return const_cast<TreeItem*>(std::as_const(*this).Find(hItem));
    }

    // The sibling list an item of this parent lives in; null for an unknown parent.
    const std::vector<HTREEITEM>* ChildrenOf(HTREEITEM hParent) const
    {
        // Null and TVI_ROOT both stand for the top level, so callers can pass on a parent handle
        // in either form.
        if (!hParent || hParent == TVI_ROOT)
            return &m_roots;
        const TreeItem* pParent = Find(hParent);
        return pParent ? &pParent->children : nullptr;
    }
    std::vector<HTREEITEM>* ChildrenOf(HTREEITEM hParent)
    {
        return const_cast<std::vector<HTREEITEM>*>(std::as_const(*this).ChildrenOf(hParent));
    }

    bool IsExpanded(HTREEITEM hItem) const
    {
        const TreeItem* pItem = Find(hItem);
        // An item without children never counts as expanded, even with the flag set. The flag
        // takes effect again once a child is inserted.
        return pItem && (pItem->nState & TVIS_EXPANDED) && !pItem->children.empty();
    }

    // The items a person can see, top to bottom: the roots and the children of expanded items.
    std::vector<HTREEITEM> VisibleItems() const
    {
        std::vector<HTREEITEM> order;
        // The stack holds the items in reverse, so the topmost one is popped first. With roots A
        // and B, and A open over A1 and A2, it starts as B, A; popping A pushes A2, A1, and the
        // order becomes A, A1, A2, B.
        std::vector<HTREEITEM> stack(m_roots.rbegin(), m_roots.rend());
        while (!stack.empty())
        {
            const HTREEITEM h = stack.back();
            stack.pop_back();
            order.push_back(h);
            if (IsExpanded(h))
            {
                const TreeItem* pItem = Find(h);
                stack.insert(stack.end(), pItem->children.rbegin(), pItem->children.rend());
            }
        }
        return order;
    }

    // Finds the item nStep rows below (or above, when negative) in the visible order. The list is
    // built anew on each call, and the answer is null for a hidden or unknown item and for a step
    // past either end.
    HTREEITEM VisibleNeighbour(HTREEITEM hItem, int nStep) const
    {
        const std::vector<HTREEITEM> order = VisibleItems();
        auto it = std::find(order.begin(), order.end(), hItem);
        if (it == order.end())
            return nullptr;
        // The index is signed, so a step up from the first row gives -1 and is caught by the check
        // below instead of wrapping.
        const auto index = (it - order.begin()) + nStep;
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(order.size()))
            return nullptr;
        return order[static_cast<size_t>(index)];
    }

    // Steps within the item's own sibling list, whether or not the items are visible. Among A, B
    // and C, +1 from B gives index 2, which is C; +1 from C gives 3, the size of the list, and so
    // null.
    HTREEITEM Sibling(HTREEITEM hItem, int nStep) const
    {
        const TreeItem* pItem = Find(hItem);
        if (!pItem)
            return nullptr;
        const std::vector<HTREEITEM>* siblings = ChildrenOf(pItem->hParent);
        assert(siblings && "a live item's parent holds it");
        auto it = std::find(siblings->begin(), siblings->end(), hItem);
        const auto index = (it - siblings->begin()) + nStep;
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(siblings->size()))
            return nullptr;
        return (*siblings)[static_cast<size_t>(index)];
    }

    // Climbs the parent handles from the item. An item is not its own ancestor, and a null or
    // unknown item has none.
    bool IsAncestor(HTREEITEM hAncestor, HTREEITEM hItem) const
    {
        for (const TreeItem* p = Find(hItem); p && p->hParent; p = Find(p->hParent))
        {
            if (p->hParent == hAncestor)
                return true;
        }
        return false;
    }

    // Opens every collapsed ancestor, so that the item can be seen.
    bool ExpandAncestors(HTREEITEM hItem)
    {
        bool bChanged = false;
        // The climb starts at the parent, so the item's own expanded flag is left as it is.
        // ExpandItem depends on this when it selects the item it has just collapsed.
        for (TreeItem* p = Find(hItem); p && p->hParent; p = Find(p->hParent))
        {
            TreeItem* pParent = Find(p->hParent);
            if (pParent && !(pParent->nState & TVIS_EXPANDED))
            {
                pParent->nState |= TVIS_EXPANDED;
                bChanged = true;
            }
        }
        return bChanged;
    }

    // Appends the item and everything below it, parents before children, including items hidden by
    // a collapse. It recurses once per level and changes nothing, so the caller can erase the
    // items after the walk is complete.
    void CollectSubtree(HTREEITEM hItem, std::vector<HTREEITEM>& out) const
    {
        out.push_back(hItem);
        if (const TreeItem* pItem = Find(hItem))
        {
            for (HTREEITEM hChild : pItem->children)
                CollectSubtree(hChild, out);
        }
    }

    // Keyed by the handle's value. A std::map keeps its elements in place when others are added or
    // removed, so a pointer to an item or to its child list outlives changes to other entries.
    std::map<std::uintptr_t, TreeItem> m_items;
    std::vector<HTREEITEM> m_roots;
    // Null when nothing is selected. When it moves, the TVIS_SELECTED flags of the old and new
    // items must move with it.
    HTREEITEM m_hCaret = nullptr;
    // The last item EnsureVisible was asked to show. Reading it does not clear it; it lasts until
    // another request replaces it or the item is deleted.
    HTREEITEM m_hVisibleRequest = nullptr;
};

// Item handles are unique over the whole run and over every tree, so a stale handle or one of
// another tree is never mistaken for a live item.
HTREEITEM NewItemHandle()
{
    // One counter serves all trees and only moves forward, so a deleted item's handle is not
    // handed out again. The first handles are 0x00200000 and 0x00200010.
    static std::uintptr_t s_nNext = 0x00200000;
    std::uintptr_t value = s_nNext;
    s_nNext += 0x10;
    // Keep clear of the reserved values TVI_ROOT, TVI_FIRST, TVI_LAST and their neighbours.
    if (value >= 0xFFFF0000u && value <= 0xFFFF00FFu)
    {
        // The value about to be used may already lie in the reserved block, so it jumps past the
        // end and the counter follows: 0xFFFF0000 becomes 0xFFFF0100, and the next handle is
        // 0xFFFF0110.
        value = 0xFFFF0100u;
        s_nNext = value + 0x10;
    }
    return HandleFromValue<HTREEITEM>(value);
}

// Fills the item part of a selection notification. A null or deleted item still gets its handle
// and mask, but its state and lParam keep their default values.
void DescribeItem(const CTreeViewState& state, HTREEITEM hItem, TVITEM& out)
{
    out = TVITEM{};
    out.mask = kTvifHandle | TVIF_STATE | TVIF_PARAM;
    out.hItem = hItem;
    if (const TreeItem* pItem = state.Find(hItem))
    {
        out.state = pItem->nState;
        out.stateMask = 0xFFFFFFFFu;
        out.lParam = pItem->lParam;
    }
}

// Sends the old and new items to the parent and returns its answer, which SelectItem reads as a
// refusal for TVN_SELCHANGING. Both items are described before the handler runs, so they show the
// tree as it was at the time of sending.
LRESULT SendSelectionNotification(HWND hWnd, int nCode, UINT nAction, HTREEITEM hOld,
                                  HTREEITEM hNew)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    if (!pState)
        return 0;
    NMTREEVIEW nm;
    nm.action = nAction;
    DescribeItem(*pState, hOld, nm.itemOld);
    DescribeItem(*pState, hNew, nm.itemNew);
    return NotifyParent(hWnd, nm.hdr, nCode);
}

// Moves the caret as a real tree does: TVN_SELCHANGING first (a nonzero answer keeps the old
// caret), then the change, then TVN_SELCHANGED, both sent at once. Selecting the caret item
// again changes and sends nothing.
BOOL SelectItem(HWND hWnd, HTREEITEM hNew, UINT nAction)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    // A null handle is accepted and clears the selection, while a handle that names no item of
    // this tree is refused.
    if (!pState || (hNew && !pState->Find(hNew)))
        return FALSE;
    if (hNew == pState->m_hCaret)
        return TRUE;
    const HTREEITEM hOld = pState->m_hCaret;
    if (SendSelectionNotification(hWnd, TVN_SELCHANGING, nAction, hOld, hNew))
        return FALSE;
    // The parent's handler may have destroyed the window or deleted the target, so the state and
    // the new item are looked up again before anything is changed.
    pState = ClassState<CTreeViewState>(hWnd);
    if (!pState || (hNew && !pState->Find(hNew)))
        return FALSE;
    // The handler may have moved the caret itself; that move stands.
    if (pState->m_hCaret != hOld)
        return pState->m_hCaret == hNew ? TRUE : FALSE;
    CTreeViewState* pChange = ChangeClassState<CTreeViewState>(hWnd);
    if (TreeItem* pOld = pChange->Find(hOld))
        pOld->nState &= ~TVIS_SELECTED;
    pChange->m_hCaret = hNew;
    if (TreeItem* pItem = pChange->Find(hNew))
    {
        pItem->nState |= TVIS_SELECTED;
        // A caret inside a collapsed branch would be missing from VisibleItems, and the up and
        // down keys could not move from it.
        pChange->ExpandAncestors(hNew);
    }
    // Sent after the caret and the flags are stored, so a handler that asks for the caret gets the
    // new one. The state pointers are not used after this call.
    SendSelectionNotification(hWnd, TVN_SELCHANGED, nAction, hOld, hNew);
    return TRUE;
}

// Opens or closes an item that has children and answers FALSE for a leaf or an unknown handle. No
// notification is sent for the expansion itself; the parent hears from it only when a collapse
// moves the caret.
BOOL ExpandItem(HWND hWnd, HTREEITEM hItem, UINT nCode, UINT nAction)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    const TreeItem* pItem = pState ? pState->Find(hItem) : nullptr;
    if (!pItem || pItem->children.empty())
        return FALSE;
    const bool bExpanded = (pItem->nState & TVIS_EXPANDED) != 0;
    bool bExpand = bExpanded;
    // The low two bits hold the action, so other flags in the code are ignored and a collapse
    // keeps the children. A code with neither bit set is refused.
    switch (nCode & 0x0003)
    {
    case TVE_EXPAND:
        bExpand = true;
        break;
    case TVE_COLLAPSE:
        bExpand = false;
        break;
    case TVE_TOGGLE:
        bExpand = !bExpanded;
        break;
    default:
        return FALSE;
    }
    // An item already in the wanted state counts as success and leaves the window's state
    // untouched.
    if (bExpand == bExpanded)
        return TRUE;
    TreeItem* pChange = ChangeClassState<CTreeViewState>(hWnd)->Find(hItem);
    if (bExpand)
        pChange->nState |= TVIS_EXPANDED;
    else
        pChange->nState &= ~TVIS_EXPANDED;
    // The caret cannot stay hidden inside a collapsed item: it moves up to that item.
    if (!bExpand && pState->IsAncestor(hItem, pState->m_hCaret))
        SelectItem(hWnd, hItem, nAction);
    return TRUE;
}

// Adds an item and returns its new handle, or null when the parent is unknown. Fields whose mask
// bit is not set keep the defaults of TreeItem.
HTREEITEM InsertItem(HWND hWnd, const TVINSERTSTRUCT* pInsert)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    if (!pState || !pInsert)
        return nullptr;
    // Top-level items are stored with a null parent, since the walks up the tree stop at null and
    // would otherwise look for TVI_ROOT as an item.
    const HTREEITEM hParent = pInsert->hParent == TVI_ROOT ? nullptr : pInsert->hParent;
    if (!pState->ChildrenOf(hParent))
        return nullptr;

    TreeItem item;
    item.hParent = hParent;
    const TVITEM& in = pInsert->item;
    if (in.mask & TVIF_TEXT)
        item.strText = in.pszText ? in.pszText : "";
    if (in.mask & TVIF_PARAM)
        item.lParam = in.lParam;
    if (in.mask & TVIF_IMAGE)
        item.iImage = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item.iSelectedImage = in.iSelectedImage;
    // Only the caret makes an item selected.
    if (in.mask & TVIF_STATE)
        item.nState = in.state & in.stateMask & ~TVIS_SELECTED;

    const HTREEITEM hItem = NewItemHandle();
    CTreeViewState* pChange = ChangeClassState<CTreeViewState>(hWnd);
    std::vector<HTREEITEM>* siblings = pChange->ChildrenOf(hParent);
    // The end of the list is the fallback: it serves TVI_LAST, a null handle and a handle that is
    // not among these siblings.
    auto where = siblings->end();
    if (pInsert->hInsertAfter == TVI_FIRST)
        where = siblings->begin();
    else if (pInsert->hInsertAfter != TVI_LAST && pInsert->hInsertAfter)
    {
        auto after = std::find(siblings->begin(), siblings->end(), pInsert->hInsertAfter);
        // Inserting after A in the list A, B puts the new item at index 1, between the two.
        if (after != siblings->end())
            where = after + 1;
    }
    siblings->insert(where, hItem);
    // The handle is now in the sibling list, so the item must enter the map before anything walks
    // the tree.
    pChange->m_items.emplace(HandleValue(hItem), std::move(item));
    return hItem;
}

// Removes an item with its whole subtree, or every item when the handle is null or TVI_ROOT. If
// the caret was among them, it passes to the next sibling, else the previous one, else the parent.
BOOL DeleteItem(HWND hWnd, HTREEITEM hItem)
{
    const CTreeViewState* pFound = ClassState<CTreeViewState>(hWnd);
    const bool bAll = !hItem || hItem == TVI_ROOT;
    if (!pFound || (!bAll && !pFound->Find(hItem)))
        return FALSE;
    CTreeViewState* pState = ChangeClassState<CTreeViewState>(hWnd);
    std::vector<HTREEITEM> doomed;
    HTREEITEM hNewCaret = nullptr;
    if (bAll)
    {
        for (HTREEITEM hRoot : pState->m_roots)
            pState->CollectSubtree(hRoot, doomed);
        pState->m_roots.clear();
    }
    else
    {
        const TreeItem* pItem = pState->Find(hItem);
        pState->CollectSubtree(hItem, doomed);
        // The neighbours must be found while the item is still in its sibling list, as Sibling
        // works from its place there. After the last child of a parent is deleted, only the parent
        // is left to choose.
        hNewCaret = pState->Sibling(hItem, +1);
        if (!hNewCaret)
            hNewCaret = pState->Sibling(hItem, -1);
        if (!hNewCaret)
            hNewCaret = pItem->hParent;
        std::vector<HTREEITEM>* siblings = pState->ChildrenOf(pItem->hParent);
        assert(siblings && "a live item's parent holds it");
        siblings->erase(std::remove(siblings->begin(), siblings->end(), hItem), siblings->end());
    }
    const HTREEITEM hOldCaret = pState->m_hCaret;
    // The caret may be anywhere in the removed subtree, not just at its top, so the whole list is
    // searched.
    const bool bCaretGone =
        hOldCaret && std::find(doomed.begin(), doomed.end(), hOldCaret) != doomed.end();
    // The erased items include the one pItem points to, so its parent handle has to be read before
    // this loop.
    for (HTREEITEM h : doomed)
        pState->m_items.erase(HandleValue(h));
    // A request for a deleted item is dropped, so TVM_BC_GETVISIBLEREQUEST does not report a dead
    // handle.
    if (pState->m_hVisibleRequest &&
        std::find(doomed.begin(), doomed.end(), pState->m_hVisibleRequest) != doomed.end())
        pState->m_hVisibleRequest = nullptr;
    if (bCaretGone)
    {
        // The selection cannot be refused here: the old item is gone already.
        pState->m_hCaret = hNewCaret;
        if (TreeItem* pCaret = pState->Find(hNewCaret))
            pCaret->nState |= TVIS_SELECTED;
        // The old item is no longer in the map, so the parent receives its handle but not its
        // lParam.
        SendSelectionNotification(hWnd, TVN_SELCHANGED, TVC_UNKNOWN, hOldCaret, hNewCaret);
    }
    return TRUE;
}

// Copies out the fields selected by the mask and leaves the others as the caller set them.
BOOL GetItem(HWND hWnd, TVITEM* pOut)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    const TreeItem* pItem = (pState && pOut) ? pState->Find(pOut->hItem) : nullptr;
    if (!pItem)
        return FALSE;
    // The size must be positive before one is taken off for the terminator. With room for 5
    // characters, "Branch" is cut to "Bran" and its closing zero.
    if ((pOut->mask & TVIF_TEXT) && pOut->pszText && pOut->cchTextMax > 0)
    {
        // The caller lends a writable buffer, as the message has always required.
        char* buffer = const_cast<char*>(pOut->pszText);
        const size_t n = std::min(static_cast<size_t>(pOut->cchTextMax) - 1, pItem->strText.size());
        std::memcpy(buffer, pItem->strText.data(), n);
        buffer[n] = '\0';
    }
    if (pOut->mask & TVIF_STATE)
        pOut->state = pItem->nState & pOut->stateMask;
    if (pOut->mask & TVIF_PARAM)
        pOut->lParam = pItem->lParam;
    if (pOut->mask & TVIF_IMAGE)
        pOut->iImage = pItem->iImage;
    if (pOut->mask & TVIF_SELECTEDIMAGE)
        pOut->iSelectedImage = pItem->iSelectedImage;
    if (pOut->mask & kTvifChildren)
        pOut->cChildren = pItem->children.empty() ? 0 : 1;
    return TRUE;
}

// Answers the questions about an item's relatives and about the visible order. Null means that
// there is no such item, that the handle is unknown or that the code is not one handled here.
HTREEITEM GetNextItem(HWND hWnd, UINT nCode, HTREEITEM hItem)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    if (!pState)
        return nullptr;
    switch (nCode)
    {
    case TVGN_ROOT:
    // No scroll position is kept in the state, so the first visible item is simply the first root.
    case TVGN_FIRSTVISIBLE:
        return pState->m_roots.empty() ? nullptr : pState->m_roots.front();
    case TVGN_CARET:
        return pState->m_hCaret;
    case TVGN_NEXT:
        return pState->Sibling(hItem, +1);
    case TVGN_PREVIOUS:
        return pState->Sibling(hItem, -1);
    case TVGN_PARENT:
    {
        const TreeItem* pItem = pState->Find(hItem);
        return pItem ? pItem->hParent : nullptr;
    }
    case TVGN_CHILD:
    {
        // For null or TVI_ROOT this gives the first root, because ChildrenOf treats both as the
        // top level.
        const std::vector<HTREEITEM>* children = pState->ChildrenOf(hItem);
        return (children && !children->empty()) ? children->front() : nullptr;
    }
    case kTvgnNextVisible:
        return pState->VisibleNeighbour(hItem, +1);
    case kTvgnPreviousVisible:
        return pState->VisibleNeighbour(hItem, -1);
    case kTvgnLastVisible:
    {
        const std::vector<HTREEITEM> order = pState->VisibleItems();
        return order.empty() ? nullptr : order.back();
    }
    default:
        return nullptr;
    }
}

// Opens the way to the item and records it, without moving the caret or notifying the parent.
BOOL EnsureVisible(HWND hWnd, HTREEITEM hItem)
{
    const CTreeViewState* pFound = ClassState<CTreeViewState>(hWnd);
    if (!pFound || !pFound->Find(hItem))
        return FALSE;
    // Recorded so that the presenter scrolls the item into view.
    CTreeViewState* pState = ChangeClassState<CTreeViewState>(hWnd);
    pState->ExpandAncestors(hItem);
    pState->m_hVisibleRequest = hItem;
    return TRUE;
}

// Opens the item and every item below it.
void ExpandSubtree(HWND hWnd, HTREEITEM hItem)
{
    // Handles are queued rather than pointers, and each is looked up again when its turn comes.
    // Items are taken from the back, so later children open first, which makes no difference to
    // the result.
    std::vector<HTREEITEM> pending{hItem};
    while (!pending.empty())
    {
        const HTREEITEM hNext = pending.back();
        pending.pop_back();
        ExpandItem(hWnd, hNext, TVE_EXPAND, TVC_BYKEYBOARD);
        const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
        const TreeItem* pItem = pState ? pState->Find(hNext) : nullptr;
        if (pItem)
            pending.insert(pending.end(), pItem->children.begin(), pItem->children.end());
    }
}

// Turns keys into caret moves and expansions, marked as made by keyboard. With no caret, up and
// down select the first root, and keys that need a caret item do nothing.
void OnKeyDown(HWND hWnd, UINT nKey)
{
    const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
    if (!pState)
        return;
    const HTREEITEM hCaret = pState->m_hCaret;
    const HTREEITEM hFirst = pState->m_roots.empty() ? nullptr : pState->m_roots.front();
    switch (nKey)
    {
    case VK_UP:
    case VK_DOWN:
    {
        // At the top or bottom row the neighbour is null, so the caret stays and nothing is sent.
        const HTREEITEM hTarget =
            hCaret ? pState->VisibleNeighbour(hCaret, nKey == VK_DOWN ? +1 : -1) : hFirst;
        if (hTarget)
            SelectItem(hWnd, hTarget, TVC_BYKEYBOARD);
        break;
    }
    case VK_HOME:
        if (hFirst)
            SelectItem(hWnd, hFirst, TVC_BYKEYBOARD);
        break;
    case VK_END:
        if (const HTREEITEM hLast = GetNextItem(hWnd, kTvgnLastVisible, nullptr))
            SelectItem(hWnd, hLast, TVC_BYKEYBOARD);
        break;
    case VK_LEFT:
        // Left closes an open item, else goes up to the parent.
        if (pState->IsExpanded(hCaret))
            ExpandItem(hWnd, hCaret, TVE_COLLAPSE, TVC_BYKEYBOARD);
        else if (const TreeItem* pItem = pState->Find(hCaret); pItem && pItem->hParent)
            SelectItem(hWnd, pItem->hParent, TVC_BYKEYBOARD);
        break;
    case VK_RIGHT:
        // Right opens a closed item, else goes down to its first child.
        if (const TreeItem* pItem = pState->Find(hCaret); pItem && !pItem->children.empty())
        {
            // The first press opens the item and leaves the caret on it; the second moves into it.
            if (pState->IsExpanded(hCaret))
                SelectItem(hWnd, pItem->children.front(), TVC_BYKEYBOARD);
            else
                ExpandItem(hWnd, hCaret, TVE_EXPAND, TVC_BYKEYBOARD);
        }
        break;
    // The keypad's plus, minus and star open, close and open all below the caret item.
    case VK_ADD:
        ExpandItem(hWnd, hCaret, TVE_EXPAND, TVC_BYKEYBOARD);
        break;
    case VK_SUBTRACT:
        ExpandItem(hWnd, hCaret, TVE_COLLAPSE, TVC_BYKEYBOARD);
        break;
    case VK_MULTIPLY:
        if (hCaret)
            ExpandSubtree(hWnd, hCaret);
        break;
    default:
        break;
    }
}

// Routes each message to its helper. There is no common check for the window's state, so each
// helper and each case that reads the state directly handles its absence.
LRESULT TreeViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case TVM_INSERTITEM:
        return reinterpret_cast<LRESULT>(
            InsertItem(hWnd, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM:
        // A null handle here empties the whole tree, as DeleteItem takes it to mean the root.
        return DeleteItem(hWnd, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return ExpandItem(hWnd, reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam),
                          TVC_UNKNOWN);
    case TVM_GETCOUNT:
    {
        const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
        // Counts all items, including those hidden in collapsed branches.
        return pState ? static_cast<LRESULT>(pState->m_items.size()) : 0;
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(
            GetNextItem(hWnd, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
        if (wParam == TVGN_CARET)
            return SelectItem(hWnd, reinterpret_cast<HTREEITEM>(lParam), TVC_UNKNOWN);
        // This only records a request to show the item and opens its ancestors, just as
        // TVM_ENSUREVISIBLE does; the selection does not change.
        if (wParam == TVGN_FIRSTVISIBLE)
            return EnsureVisible(hWnd, reinterpret_cast<HTREEITEM>(lParam));
        return FALSE;
    case TVM_GETITEM:
        return GetItem(hWnd, reinterpret_cast<TVITEM*>(lParam));
    case TVM_ENSUREVISIBLE:
        return EnsureVisible(hWnd, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_BC_GETITEMTEXT:
    {
        const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
        const TreeItem* pItem =
            pState ? pState->Find(reinterpret_cast<HTREEITEM>(wParam)) : nullptr;
        CString* pOut = reinterpret_cast<CString*>(lParam);
        if (!pItem || !pOut)
            return FALSE;
        *pOut = pItem->strText;
        return TRUE;
    }
    case TVM_BC_GETVISIBLEREQUEST:
    {
        const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
        return pState ? reinterpret_cast<LRESULT>(pState->m_hVisibleRequest) : 0;
    }
    case BCM_INPUT_SELECT_ITEM:
    {
        const HTREEITEM hItem = reinterpret_cast<HTREEITEM>(lParam);
        const CTreeViewState* pState = ClassState<CTreeViewState>(hWnd);
        // A click has to name an item, so null is refused here, whereas TVM_SELECTITEM accepts it
        // to clear the selection.
        if (!hItem || !pState || !pState->Find(hItem))
            return FALSE;
        return SelectItem(hWnd, hItem, TVC_BYMOUSE);
    }
    case WM_KEYDOWN:
        OnKeyDown(hWnd, static_cast<UINT>(wParam));
        // The key goes on to the default procedure even when the tree has acted on it.
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterTreeViewClass()
{
    WindowClass wc;
    wc.strName = WC_TREEVIEW;
    wc.pfnProc = &TreeViewProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
