/*
 * Builds, walks and changes a tree view through messages, with items named by handles that the
 * window gives out. InsertItem returns the handle that later calls take. To visit the tree, start
 * at GetRootItem, go down with GetChildItem and across with GetNextSiblingItem until a null handle
 * comes back. The tree itself is kept by the window, not by this object.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

// Messages of the tree view that this window system adds. TVITEM's text pointer is read-only
// here, so the text of an item is read with a message of its own.
constexpr UINT TVM_BC_GETITEMTEXT = 0x11F0;       // wParam: HTREEITEM, lParam: CString* out
constexpr UINT TVM_BC_GETVISIBLEREQUEST = 0x11F1; // the item last passed to TVM_ENSUREVISIBLE

class CTreeCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // nMask says which of the other values count: a value whose TVIF_ bit is missing is ignored,
    // whatever is passed for it.
    HTREEITEM InsertItem(UINT nMask, LPCTSTR pszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
    {
        // A local is enough, since SendMessage returns only after the message has been handled.
        TVINSERTSTRUCT tvis;
        tvis.hParent = hParent;
        tvis.hInsertAfter = hInsertAfter;
        tvis.item.mask = nMask;
        tvis.item.pszText = pszItem;
        tvis.item.iImage = nImage;
        tvis.item.iSelectedImage = nSelectedImage;
        tvis.item.state = nState;
        tvis.item.stateMask = nStateMask;
        tvis.item.lParam = lParam;
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&tvis)));
    }
    // With TVIF_TEXT alone, the zeros for images, state and data are placeholders and are not
    // applied.
    HTREEITEM InsertItem(LPCTSTR pszItem, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT, pszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
    }
    // The single step behind the walking calls below; nCode picks the direction, and null means
    // there is no item that way.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    // The selected item and the root depend on no starting item, so null is passed for it.
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    // TVGN_CARET makes this change the selection; other codes of the same message only mark a drop
    // target or scroll.
    BOOL SelectItem(HTREEITEM hItem)
    {
        return static_cast<BOOL>(
            SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL EnsureVisible(HTREEITEM hItem)
    {
        return static_cast<BOOL>(
            SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL Expand(HTREEITEM hItem, UINT nCode)
    {
        return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const
    {
        return GetNextItem(hItem, TVGN_PREVIOUS);
    }
    // Takes the item's whole subtree with it, so handles kept for its descendants must not be used
    // afterwards.
    BOOL DeleteItem(HTREEITEM hItem)
    {
        return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // TVI_ROOT stands for the invisible parent of the top items, so deleting it empties the tree.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
    CString GetItemText(HTREEITEM hItem) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    LPARAM GetItemData(HTREEITEM hItem) const;
};
