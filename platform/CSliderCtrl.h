/*
 * Drives a trackbar window through TBM_ messages; range and position are read back from the window
 * each time.
 */
#pragma once

#include "platform/CWnd.h"
#include "platform/StandardClasses.h"

class CSliderCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_TRACKBAR, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        /* The minimum goes first without a redraw, so that a requested repaint comes once, with
           both ends set. */
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    /* TRUE makes the slider show its new position at once. */
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
};
