/*
 * Wraps a list box window, with the items, selection and scroll position kept by the window. Most
 * calls pass one message on and return its answer; GetText combines two, because the buffer must
 * be sized before the text is fetched. Indexes count from zero.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;

class CListBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    /* In a sorted list the new item can land anywhere, so use the returned index rather than
       GetCount() - 1. */
    int AddString(LPCTSTR pszItem)
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem)));
    }
    /* The cast to WPARAM keeps the sign bits, so that an nIndex of -1, which appends, still reads
       as -1 on the other side. */
    int InsertString(int nIndex, LPCTSTR pszItem)
    {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex),
                                            reinterpret_cast<LPARAM>(pszItem)));
    }
    int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int nSelect)
    {
        return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect)));
    }
    /* Leaves out the terminating zero: a buffer for the text needs one char more. */
    int GetTextLen(int nIndex) const
    {
        return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
    }
    void GetText(int nIndex, CString& strText) const
    {
        const LRESULT n = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex));
        /* A negative length means no such item; without this check the cast to size_t below would
           ask for a wrong size. */
        if (n < 0)
        {
            strText.Empty();
            return;
        }
        std::string buffer(static_cast<size_t>(n) + 1, '\0');
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex),
                    reinterpret_cast<LPARAM>(buffer.data()));
        /* Drops the extra char that took the terminating zero, which would otherwise count as part
           of the text. */
        buffer.resize(static_cast<size_t>(n));
        strText = buffer;
    }
    /* The extent is the scrollable width in pixels, not a count of characters. */
    void SetHorizontalExtent(int cxExtent)
    {
        SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cxExtent));
    }
    int GetHorizontalExtent() const
    {
        return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex)
    {
        return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex)));
    }
    int GetItemHeight(int nIndex = 0) const
    {
        return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
    }
};
