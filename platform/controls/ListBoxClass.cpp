#include <algorithm>

#include "platform/controls/CItemList.h"
#include "platform/controls/CListBox.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CFont.h"
#include "platform/core/CWindowSystem.h"

// The single-selection list box class. A program's messages change the items, the selection
// and the scrolling in silence; a person's choice (a click on a row, an arrow key, a typed
// letter) selects and, with LBS_NOTIFY, tells the parent with LBN_SELCHANGE.

namespace
{
// The height of a row without a font: that of the 8-point dialog font.
constexpr int kDefaultItemHeight = 13;

class CListBoxState : public CClassState
{
public:
    CItemList m_items;
    int m_nTopIndex = 0;
    int m_nHorizontalExtent = 0;
};

int ItemHeight(HWND hWnd)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    const FontInfo* pFont = w ? CFont::Info(w->hFont) : nullptr;
    return (pFont && pFont->nHeight > 0) ? pFont->nHeight : kDefaultItemHeight;
}

// The number of rows that are wholly visible, at least one.
int VisibleRows(HWND hWnd)
{
    RECT client;
    GetClientRect(hWnd, &client);
    return std::max(1, static_cast<int>(client.bottom - client.top) / ItemHeight(hWnd));
}

int LargestTopIndex(HWND hWnd, const CListBoxState& state)
{
    return std::max(0, state.m_items.GetCount() - VisibleRows(hWnd));
}

int ClampedTopIndex(HWND hWnd, const CListBoxState& state, int nTop)
{
    return std::clamp(nTop, 0, LargestTopIndex(hWnd, state));
}

// The top index that shows the row wholly, scrolled as little as needed from where it is.
int TopIndexShowing(HWND hWnd, const CListBoxState& state, int nIndex)
{
    if (!state.m_items.IsIndex(nIndex))
        return state.m_nTopIndex;
    const int nRows = VisibleRows(hWnd);
    if (nIndex < state.m_nTopIndex)
        return ClampedTopIndex(hWnd, state, nIndex);
    if (nIndex >= state.m_nTopIndex + nRows)
        return ClampedTopIndex(hWnd, state, nIndex - nRows + 1);
    return state.m_nTopIndex;
}

// Selects the row (or nothing, for an index that names none) and scrolls it into view.
void SelectAndShow(HWND hWnd, int nIndex)
{
    const CListBoxState& state = ClassStateOf<CListBoxState>(hWnd);
    const int nTop = TopIndexShowing(hWnd, state, nIndex);
    if (!state.m_items.ChangesSelection(nIndex) && nTop == state.m_nTopIndex)
        return;
    CListBoxState* pState = ChangeClassState<CListBoxState>(hWnd);
    pState->m_items.Select(nIndex);
    pState->m_nTopIndex = nTop;
}

// Removing rows may leave the list scrolled past its end.
void KeepTopInRange(HWND hWnd, CListBoxState& state)
{
    state.m_nTopIndex = std::clamp(state.m_nTopIndex, 0, LargestTopIndex(hWnd, state));
}

// A person's choice of a row. It tells the parent even when the row was already selected,
// as a click on the selected row does; the keys only choose when they move the selection.
void Choose(HWND hWnd, int nIndex)
{
    const CListBoxState* pState = ClassState<CListBoxState>(hWnd);
    if (!pState || !pState->m_items.IsIndex(nIndex))
        return;
    SelectAndShow(hWnd, nIndex);
    if (GetWindowStyle(hWnd) & LBS_NOTIFY)
        CommandParent(hWnd, LBN_SELCHANGE);
}

void OnKeyDown(HWND hWnd, UINT nKey)
{
    const CListBoxState* pState = ClassState<CListBoxState>(hWnd);
    const int nCount = pState ? pState->m_items.GetCount() : 0;
    if (nCount == 0)
        return;
    const int nSelected = pState->m_items.GetSelection();
    // A page is as many rows as a window of any height shows; steps are taken in 64 bits and
    // kept to the items.
    const long long nPage = std::max(1, VisibleRows(hWnd) - 1);
    long long nNew = nSelected;
    switch (nKey)
    {
    case VK_UP:
        nNew = nSelected < 0 ? 0 : nSelected - 1;
        break;
    case VK_DOWN:
        nNew = nSelected < 0 ? 0 : nSelected + 1;
        break;
    case VK_PRIOR:
        nNew = nSelected - nPage;
        break;
    case VK_NEXT:
        nNew = nSelected < 0 ? nPage : nSelected + nPage;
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
    nNew = std::clamp(nNew, 0LL, static_cast<long long>(nCount) - 1);
    if (nNew != nSelected)
        Choose(hWnd, static_cast<int>(nNew));
}

void OnChar(HWND hWnd, unsigned char ch)
{
    const CListBoxState* pState = ClassState<CListBoxState>(hWnd);
    const int nFound = pState ? pState->m_items.FindTyped(ch) : -1;
    if (nFound >= 0 && nFound != pState->m_items.GetSelection())
        Choose(hWnd, nFound);
}

LRESULT ListBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The class draws nothing of its own: the two messages of every repaint go to the default
    // procedure before the window's state is looked at.
    if (message == WM_ERASEBKGND || message == WM_PAINT)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    const CListBoxState* pState = ClassState<CListBoxState>(hWnd);
    if (!pState)
        return 0;
    const CItemList& items = pState->m_items;
    switch (message)
    {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        CommandParent(hWnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        CommandParent(hWnd, LBN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hWnd, static_cast<UINT>(wParam));
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    case WM_CHAR:
        OnChar(hWnd, static_cast<unsigned char>(wParam));
        return 0;
    case LB_ADDSTRING:
    {
        return ChangeClassState<CListBoxState>(hWnd)->m_items.Add(
            ItemTextOf(lParam), (GetWindowStyle(hWnd) & LBS_SORT) != 0);
    }
    case LB_INSERTSTRING:
    {
        if (!items.IsInsertIndex(ItemIndexOf(wParam)))
            return LB_ERR;
        return ChangeClassState<CListBoxState>(hWnd)->m_items.Insert(ItemIndexOf(wParam),
                                                                     ItemTextOf(lParam));
    }
    case LB_DELETESTRING:
    {
        if (!items.IsIndex(ItemIndexOf(wParam)))
            return LB_ERR;
        CListBoxState* pChange = ChangeClassState<CListBoxState>(hWnd);
        const int nLeft = pChange->m_items.Delete(ItemIndexOf(wParam));
        KeepTopInRange(hWnd, *pChange);
        return nLeft;
    }
    case LB_RESETCONTENT:
    {
        CListBoxState* pChange = ChangeClassState<CListBoxState>(hWnd);
        pChange->m_items.Reset();
        pChange->m_nTopIndex = 0;
        return 0;
    }
    case LB_GETCOUNT:
        return items.GetCount();
    case LB_SETCURSEL:
    {
        // -1 clears the selection and, like an index out of range, answers LB_ERR.
        const int nIndex = ItemIndexOf(wParam);
        SelectAndShow(hWnd, nIndex);
        return items.IsIndex(nIndex) ? nIndex : LB_ERR;
    }
    case LB_GETCURSEL:
        return items.GetSelection() >= 0 ? items.GetSelection() : LB_ERR;
    case LB_GETTEXT:
        return items.CopyText(ItemIndexOf(wParam), reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
        return items.TextLength(ItemIndexOf(wParam));
    case LB_GETTOPINDEX:
        return pState->m_nTopIndex;
    case LB_SETTOPINDEX:
        if (!items.IsIndex(ItemIndexOf(wParam)))
            return LB_ERR;
        {
            const int nTop = ClampedTopIndex(hWnd, *pState, ItemIndexOf(wParam));
            if (nTop != pState->m_nTopIndex)
                ChangeClassState<CListBoxState>(hWnd)->m_nTopIndex = nTop;
            return 0;
        }
    case LB_SETHORIZONTALEXTENT:
    {
        const int nExtent = std::max(0, ItemIndexOf(wParam));
        if (nExtent != pState->m_nHorizontalExtent)
            ChangeClassState<CListBoxState>(hWnd)->m_nHorizontalExtent = nExtent;
        return 0;
    }
    case LB_GETHORIZONTALEXTENT:
        return pState->m_nHorizontalExtent;
    case LB_GETITEMHEIGHT:
        return ItemHeight(hWnd);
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

void RegisterListBoxClass()
{
    WindowClass wc;
    wc.strName = WC_LISTBOX;
    wc.pfnProc = &ListBoxProc;
    wc.bDrawsNothing = true;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
