/*
 * Fetches one property of a tree item for each call, by message.
 */
#include "platform/controls/CTreeCtrl.h"

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString strText;
    SendMessage(TVM_BC_GETITEMTEXT, reinterpret_cast<WPARAM>(hItem),
                reinterpret_cast<LPARAM>(&strText));
    return strText;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TVITEM item;
    // The mask names the field wanted, so only that field is read back.
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = nStateMask;
    // A failed read gives 0, the same as an item with none of the bits set.
    if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.state & nStateMask;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item;
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    if (!SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.lParam;
}
