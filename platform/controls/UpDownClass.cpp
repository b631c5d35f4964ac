#include <algorithm>

#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

namespace
{
// The range and position are signed 16-bit values. A new up-down runs from 100 down to 0: its
// up arrow moves toward the maximum, which is the smaller number until a range is set.
class CUpDownState : public CClassState
{
public:
    short m_nMin = 100;
    short m_nMax = 0;
    short m_nPos = 0;

    // In 64 bits: the parent may hand back any delta, and a step past either end stops there.
    short Clamp(long long nPos) const
    {
        const long long nLow = std::min(m_nMin, m_nMax);
        const long long nHigh = std::max(m_nMin, m_nMax);
        return static_cast<short>(std::clamp(nPos, nLow, nHigh));
    }
};

short LowShort(LPARAM lParam)
{
    return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
}

short HighShort(LPARAM lParam)
{
    return static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
}

LRESULT PackWords(short nLow, short nHigh)
{
    return static_cast<LRESULT>(
        static_cast<DWORD>(MAKELONG(static_cast<WORD>(nLow), static_cast<WORD>(nHigh))));
}

// A person presses an arrow. The parent hears of it before the position moves and may refuse
// the move; then the new position follows as a scroll message, and nothing else is sent.
void OnSpin(HWND hWnd, bool bUp)
{
    const CUpDownState* pState = ClassState<CUpDownState>(hWnd);
    if (!pState)
        return;
    const int nTowardMax = pState->m_nMax >= pState->m_nMin ? 1 : -1;
    NMUPDOWN nm;
    nm.iPos = pState->m_nPos;
    nm.iDelta = bUp ? nTowardMax : -nTowardMax;
    if (NotifyParent(hWnd, nm.hdr, UDN_DELTAPOS))
        return;
    pState = ClassState<CUpDownState>(hWnd);
    if (!pState)
        return;
    const short nNew = pState->Clamp(static_cast<long long>(pState->m_nPos) + nm.iDelta);
    if (nNew != pState->m_nPos)
        ChangeClassState<CUpDownState>(hWnd)->m_nPos = nNew;
    const UINT message = (GetWindowStyle(hWnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    ScrollParent(hWnd, message, SB_THUMBPOSITION, nNew);
    if (IsWindow(hWnd))
        ScrollParent(hWnd, message, SB_ENDSCROLL, nNew);
}

void OnKeyDown(HWND hWnd, UINT nKey)
{
    const DWORD dwStyle = GetWindowStyle(hWnd);
    if (!(dwStyle & UDS_ARROWKEYS))
        return;
    const bool bHorizontal = (dwStyle & UDS_HORZ) != 0;
    const UINT nUpKey = bHorizontal ? VK_RIGHT : VK_UP;
    const UINT nDownKey = bHorizontal ? VK_LEFT : VK_DOWN;
    if (nKey == nUpKey)
        OnSpin(hWnd, true);
    else if (nKey == nDownKey)
        OnSpin(hWnd, false);
}

LRESULT UpDownProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CUpDownState* pState = ClassState<CUpDownState>(hWnd);
    if (!pState)
        return 0;
    switch (message)
    {
    case UDM_SETRANGE:
    {
        // The maximum comes in the low word, the minimum in the high word. The position stays
        // where it is until it is next set or moved.
        const short nMax = LowShort(lParam);
        const short nMin = HighShort(lParam);
        if (nMax != pState->m_nMax || nMin != pState->m_nMin)
        {
            CUpDownState* pChange = ChangeClassState<CUpDownState>(hWnd);
            pChange->m_nMax = nMax;
            pChange->m_nMin = nMin;
        }
        return 0;
    }
    case UDM_GETRANGE:
        return PackWords(pState->m_nMax, pState->m_nMin);
    case UDM_SETPOS:
    {
        const short nOld = pState->m_nPos;
        const short nNew = pState->Clamp(LowShort(lParam));
        if (nNew != nOld)
            ChangeClassState<CUpDownState>(hWnd)->m_nPos = nNew;
        return nOld;
    }
    case UDM_GETPOS:
        // Without a buddy window the position is always valid: the error word stays 0.
        return PackWords(pState->m_nPos, 0);
    case BCM_INPUT_SPIN:
        OnSpin(hWnd, wParam != 0);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hWnd, static_cast<UINT>(wParam));
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        return (GetWindowStyle(hWnd) & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterUpDownClass()
{
    WindowClass wc;
    wc.strName = WC_UPDOWN;
    wc.pfnProc = &UpDownProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
