/*
 * Wraps a trackbar window, with its range, position and tick frequency held by the window and read
 * back by message. Setting or reading the range takes two messages, one for each end.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

// Scroll codes of a trackbar moved with the keyboard.
constexpr int TB_LINEUP = 0;
constexpr int TB_LINEDOWN = 1;
constexpr int TB_PAGEUP = 2;
constexpr int TB_PAGEDOWN = 3;
// 4 and 5 are left out of this group because those codes report dragging the thumb, not keys.
constexpr int TB_TOP = 6;
constexpr int TB_BOTTOM = 7;
// Reads the tick frequency (a message of this window system; the presenter draws the ticks).
constexpr UINT TBM_BC_GETTICFREQ = WM_USER + 0xF0;

class CSliderCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_TRACKBAR, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // The minimum goes first without a redraw; bRedraw travels with the maximum, so the control is
    // drawn at most once, with both ends in place.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    // TRUE makes the thumb redraw at its new position.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
    int GetTicFreq() const { return static_cast<int>(SendMessage(TBM_BC_GETTICFREQ)); }
    void GetRange(int& nMin, int& nMax) const
    {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
};
