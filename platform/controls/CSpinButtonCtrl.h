#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

class CSpinButtonCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_UPDOWN, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // The range is kept as two 16-bit values: the maximum in the low word, the minimum in the
    // high word.
    void SetRange(short nLower, short nUpper)
    {
        SendMessage(UDM_SETRANGE, 0,
                    MAKELPARAM(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
    }
    int SetPos(int nPos)
    {
        return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(nPos), 0)));
    }
    // The position in the low word; the high word is nonzero when the position is invalid.
    int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
    void GetRange(int& nLower, int& nUpper) const
    {
        const auto range = static_cast<std::uintptr_t>(SendMessage(UDM_GETRANGE));
        nLower = static_cast<short>(HIWORD(range));
        nUpper = static_cast<short>(LOWORD(range));
    }
};
