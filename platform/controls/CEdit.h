/*
 * Wraps an edit window, turning each call into a message so that the text, selection and limit are
 * held by the window alone.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
// A person's typing was refused because the text is at its limit.
constexpr int EN_MAXTEXT = 0x0501;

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
    void SetSel(int nStart, int nEnd) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
    // The positions come back through the two pointers, at full 32-bit width; the packed result of
    // EM_GETSEL has just 16 bits for each.
    void GetSel(int& nStart, int& nEnd) const
    {
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                    reinterpret_cast<LPARAM>(&dwEnd));
        nStart = static_cast<int>(dwStart);
        nEnd = static_cast<int>(dwEnd);
    }
    // TRUE asks for a replacement that can be undone. With an empty selection the text goes in at
    // the caret.
    void ReplaceSel(LPCTSTR pszText)
    {
        SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszText));
    }
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
};
