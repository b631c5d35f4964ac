/*
 * Drives an edit window through EM_ messages and keeps no text itself.
 */
#pragma once

#include "platform/CWnd.h"
#include "platform/StandardClasses.h"

class CEdit : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE)
    {
        return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly));
    }
    /* By the Win32 rule, 0 and -1 select the whole text. */
    void SetSel(int nStart, int nEnd) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
    void ReplaceSel(LPCTSTR pszText)
    {
        /* TRUE asks that the replacement can be undone. */
        SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszText));
    }
};
