#include "platform/controls/CComboBox.h"
#include "platform/controls/CItemList.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

// The drop-down list combo box class: a closed box that shows the selected item as its window
// text, and a list that drops down for a person to pick from. A program's messages change the
// items and the selection in silence; a person's pick tells the parent CBN_DROPDOWN,
// CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP, in that order.

namespace
{
// The key that opens and closes the list.
constexpr UINT kDropKey = 0x73; // F4

class CComboBoxState : public CClassState
{
public:
    CItemList m_items;
    bool m_bDropped = false;
};

bool IsDropDownList(HWND hWnd)
{
    return (GetWindowStyle(hWnd) & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
}

// The closed box shows the selected item, and so does the window text.
void SyncText(HWND hWnd)
{
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    if (!pState)
        return;
    const CItemList& items = pState->m_items;
    CWindowSystem::Instance().SetText(
        hWnd, items.GetSelection() >= 0 ? items.At(items.GetSelection()) : CString());
}

bool Select(HWND hWnd, int nIndex)
{
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    if (!pState || !pState->m_items.ChangesSelection(nIndex))
        return false;
    ChangeClassState<CComboBoxState>(hWnd)->m_items.Select(nIndex);
    SyncText(hWnd);
    return true;
}

void SetDropped(HWND hWnd, bool bDropped)
{
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    if (!pState || pState->m_bDropped == bDropped)
        return;
    ChangeClassState<CComboBoxState>(hWnd)->m_bDropped = bDropped;
    CommandParent(hWnd, bDropped ? CBN_DROPDOWN : CBN_CLOSEUP);
}

// A person opens the list and picks an item. The parent hears of the pick even when the item
// was selected already, as it does from a click in the list.
void Choose(HWND hWnd, int nIndex)
{
    SetDropped(hWnd, true);
    // The parent may have changed the list, or destroyed the box, while it dropped down.
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    if (!pState)
        return;
    if (pState->m_items.IsIndex(nIndex))
    {
        Select(hWnd, nIndex);
        CommandParent(hWnd, CBN_SELCHANGE);
        if (IsWindow(hWnd))
            CommandParent(hWnd, CBN_SELENDOK);
    }
    if (IsWindow(hWnd))
        SetDropped(hWnd, false);
}

// The arrow keys and a typed letter step the selection; they tell the parent only when it
// moves.
void ChooseByKey(HWND hWnd, int nIndex)
{
    if (Select(hWnd, nIndex))
        CommandParent(hWnd, CBN_SELCHANGE);
}

void OnKeyDown(HWND hWnd, UINT nKey)
{
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    if (!pState)
        return;
    if (nKey == kDropKey)
    {
        SetDropped(hWnd, !pState->m_bDropped);
        return;
    }
    const int nCount = pState->m_items.GetCount();
    const int nSelected = pState->m_items.GetSelection();
    if (nCount == 0)
        return;
    int nNew = nSelected;
    switch (nKey)
    {
    case VK_UP:
        nNew = nSelected < 0 ? 0 : nSelected - 1;
        break;
    case VK_DOWN:
        nNew = nSelected < 0 ? 0 : nSelected + 1;
        break;
    case VK_HOME:
        nNew = 0;
        break;
    case VK_END:
        nNew = nCount - 1;
        break;
    default:
        return;
    }
    if (nNew >= 0 && nNew < nCount)
        ChooseByKey(hWnd, nNew);
}

void OnChar(HWND hWnd, unsigned char ch)
{
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    const int nFound = pState ? pState->m_items.FindTyped(ch) : -1;
    if (nFound >= 0)
        ChooseByKey(hWnd, nFound);
}

LRESULT ComboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CComboBoxState* pState = ClassState<CComboBoxState>(hWnd);
    if (!pState)
        return 0;
    const CItemList& items = pState->m_items;
    switch (message)
    {
    case WM_CREATE:
        // A drop-down list shows only its items: the creation text has no place in it.
        if (IsDropDownList(hWnd))
            CWindowSystem::Instance().SetText(hWnd, CString());
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETTEXT:
    {
        if (!IsDropDownList(hWnd))
            return ::DefWindowProc(hWnd, message, wParam, lParam);
        // The text of a drop-down list can only be one of its items: that item is selected.
        const CString strText = ItemTextOf(lParam);
        for (int i = 0; i < items.GetCount(); ++i)
        {
            if (items.At(i) == strText)
            {
                Select(hWnd, i);
                return TRUE;
            }
        }
        return CB_ERR;
    }
    case WM_SETFOCUS:
        CommandParent(hWnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        SetDropped(hWnd, false);
        if (IsWindow(hWnd))
            CommandParent(hWnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (!wParam)
            SetDropped(hWnd, false);
        return 0;
    case WM_LBUTTONDOWN:
        SetDropped(hWnd, !pState->m_bDropped);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hWnd, static_cast<UINT>(wParam));
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    case WM_CHAR:
        OnChar(hWnd, static_cast<unsigned char>(wParam));
        return 0;
    case CB_ADDSTRING:
    {
        return ChangeClassState<CComboBoxState>(hWnd)->m_items.Add(
            ItemTextOf(lParam), (GetWindowStyle(hWnd) & CBS_SORT) != 0);
    }
    case CB_INSERTSTRING:
    {
        if (!items.IsInsertIndex(ItemIndexOf(wParam)))
            return CB_ERR;
        return ChangeClassState<CComboBoxState>(hWnd)->m_items.Insert(ItemIndexOf(wParam),
                                                                      ItemTextOf(lParam));
    }
    case CB_DELETESTRING:
    {
        if (!items.IsIndex(ItemIndexOf(wParam)))
            return CB_ERR;
        const int nLeft =
            ChangeClassState<CComboBoxState>(hWnd)->m_items.Delete(ItemIndexOf(wParam));
        SyncText(hWnd);
        return nLeft;
    }
    case CB_RESETCONTENT:
        ChangeClassState<CComboBoxState>(hWnd)->m_items.Reset();
        SyncText(hWnd);
        return 0;
    case CB_GETCOUNT:
        return items.GetCount();
    case CB_SETCURSEL:
        // -1 clears the selection and, like an index out of range, answers CB_ERR.
        Select(hWnd, ItemIndexOf(wParam));
        return items.IsIndex(ItemIndexOf(wParam)) ? ItemIndexOf(wParam) : CB_ERR;
    case CB_GETCURSEL:
        return items.GetSelection() >= 0 ? items.GetSelection() : CB_ERR;
    case CB_GETLBTEXT:
        return items.CopyText(ItemIndexOf(wParam), reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN:
        return items.TextLength(ItemIndexOf(wParam));
    case CB_SHOWDROPDOWN:
        SetDropped(hWnd, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return pState->m_bDropped ? TRUE : FALSE;
    case BCM_INPUT_CHOOSE:
        if (!items.IsIndex(ItemIndexOf(wParam)))
            return FALSE;
        Choose(hWnd, ItemIndexOf(wParam));
        return TRUE;
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterComboBoxClass()
{
    WindowClass wc;
    wc.strName = WC_COMBOBOX;
    wc.pfnProc = &ComboBoxProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
