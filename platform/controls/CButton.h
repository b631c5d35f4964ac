/*
 * Drives a button window by message: each call below is a creation, a SendMessage or a style read,
 * so the check and highlight state stays in the window and the object adds no copy.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

// BM_GETSTATE bits beyond the check state.
constexpr int BST_INDETERMINATE = 2;
constexpr int BST_PUSHED = 0x0004;
constexpr int BST_FOCUS = 0x0008;

class CButton : public CWnd
{
public:
    BOOL Create(LPCTSTR pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_BUTTON, pszCaption, dwStyle, rect, pParentWnd, nID);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
    // The low word holds the button's own style bits and the high word the general window ones:
    // 0x50010003 gives 3.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE)
    {
        SendMessage(BM_SETSTYLE, nStyle, bRedraw);
    }
};
