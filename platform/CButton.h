/*
 * Drives a button window by sending it BM_ messages, with no state kept in the wrapper.
 */
#pragma once

#include "platform/CWnd.h"
#include "platform/StandardClasses.h"

class CButton : public CWnd
{
public:
    BOOL Create(LPCTSTR pszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_BUTTON, pszCaption, dwStyle, rect, pParentWnd, nID);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
    /* The low 16 bits hold the styles particular to the control; the general WS_ styles lie above
       them. */
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE)
    {
        SendMessage(BM_SETSTYLE, nStyle, bRedraw);
    }
};
