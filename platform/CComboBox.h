/*
 * Drives a combo box window through CB_ messages; the items and selection belong to the window,
 * not the wrapper.
 */
#pragma once

#include "platform/CWnd.h"
#include "platform/StandardClasses.h"

class CComboBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int AddString(LPCTSTR pszItem)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem)));
    }
    /* By the message's Win32 rule, index -1 appends the item at the end. */
    int InsertString(int nIndex, LPCTSTR pszItem)
    {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(pszItem)));
    }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    /* CB_ERR, which is -1, means that nothing is selected. */
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    /* Passing -1 clears the selection under the Win32 rule. */
    int SetCurSel(int nSelect)
    {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
    void GetLBText(int nIndex, CString& strText) const;
};
