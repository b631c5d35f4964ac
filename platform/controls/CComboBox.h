/*
 * Gives a combo box window typed calls in place of raw messages. The items, selection and dropped
 * state live in the window's class state, so nothing here can go stale.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

constexpr DWORD CBS_SORT = 0x0100;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr int CBN_SETFOCUS = 3;
constexpr int CBN_KILLFOCUS = 4;
constexpr int CBN_SELENDOK = 9;

class CComboBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_COMBOBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // Returns the index the item got, which with CBS_SORT is its sorted place and not always the
    // last.
    int AddString(LPCTSTR pszItem)
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem)));
    }
    // Ignores CBS_SORT and puts the item exactly at nIndex.
    int InsertString(int nIndex, LPCTSTR pszItem)
    {
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(pszItem)));
    }
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // With three items, 2 returns 2, while 3 clears the selection and returns CB_ERR.
    int SetCurSel(int nSelect)
    {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
    int GetLBTextLen(int nIndex) const
    {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    // The item's text; empty for an index that names no item.
    void GetLBText(int nIndex, CString& strText) const;
    // Unlike the calls that change items or selection, this notifies the parent, though only when
    // the dropped state really changes.
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
};
