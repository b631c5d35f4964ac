#include <algorithm>

#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

namespace
{
class CTrackbarState : public CClassState
{
public:
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nTicFreq = 1;

    // An inverted range leaves the position at the maximum, the bound that is applied last.
    // Positions are worked out in 64 bits, so a step beyond either end of the widest range
    // stops at that end.
    int Clamp(long long nPos) const
    {
        if (nPos < m_nMin)
            nPos = m_nMin;
        if (nPos > m_nMax)
            nPos = m_nMax;
        return static_cast<int>(nPos);
    }
};

// Stores a new range or position and keeps the position inside the range; true when anything
// the control shows changed.
bool Update(HWND hWnd, const CTrackbarState& state, int nMin, int nMax, long long nPos)
{
    CTrackbarState range;
    range.m_nMin = nMin;
    range.m_nMax = nMax;
    const int nNewPos = range.Clamp(nPos);
    if (nMin == state.m_nMin && nMax == state.m_nMax && nNewPos == state.m_nPos)
        return false;
    CTrackbarState* pState = ChangeClassState<CTrackbarState>(hWnd);
    pState->m_nMin = nMin;
    pState->m_nMax = nMax;
    pState->m_nPos = nNewPos;
    return true;
}

UINT ScrollMessage(HWND hWnd)
{
    return (GetWindowStyle(hWnd) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
}

// A real trackbar asks its parent about custom drawing every time it paints; parents learn of
// a person's change of position from these notifications.
void OnPaint(HWND hWnd)
{
    NMCUSTOMDRAW nm;
    nm.dwDrawStage = CDDS_PREPAINT;
    nm.hdc = CWindowSystem::Instance().PaintingDC(hWnd);
    GetClientRect(hWnd, &nm.rc);
    NotifyParent(hWnd, nm.hdr, NM_CUSTOMDRAW);
}

// A person drags the thumb to a position and lets it go.
void OnSlide(HWND hWnd, int nPos)
{
    const CTrackbarState* pState = ClassState<CTrackbarState>(hWnd);
    if (!pState)
        return;
    Update(hWnd, *pState, pState->m_nMin, pState->m_nMax, nPos);
    // The next paint pass tells the parent, as the thumb is drawn at its new place.
    CWindowSystem::Instance().Invalidate(hWnd);
    const int nNewPos = pState->m_nPos;
    const UINT message = ScrollMessage(hWnd);
    ScrollParent(hWnd, message, TB_THUMBTRACK, nNewPos);
    if (!IsWindow(hWnd))
        return;
    ScrollParent(hWnd, message, TB_THUMBPOSITION, nNewPos);
    if (IsWindow(hWnd))
        ScrollParent(hWnd, message, TB_ENDTRACK, 0);
}

// The scroll code of a key, -1 for a key the trackbar does not use.
int KeyCode(UINT nKey)
{
    switch (nKey)
    {
    case VK_LEFT:
    case VK_UP:
        return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN:
        return TB_LINEDOWN;
    case VK_PRIOR:
        return TB_PAGEUP;
    case VK_NEXT:
        return TB_PAGEDOWN;
    case VK_HOME:
        return TB_TOP;
    case VK_END:
        return TB_BOTTOM;
    default:
        return -1;
    }
}

void OnKeyDown(HWND hWnd, UINT nKey)
{
    const CTrackbarState* pState = ClassState<CTrackbarState>(hWnd);
    const int nCode = KeyCode(nKey);
    if (!pState || nCode < 0)
        return;
    // A page is a fifth of the range: more than 32 bits hold for the range [INT_MIN, INT_MAX].
    const long long nRange = static_cast<long long>(pState->m_nMax) - pState->m_nMin;
    const long long nPage = std::max(1LL, nRange / 5);
    long long nPos = pState->m_nPos;
    switch (nCode)
    {
    case TB_LINEUP:
        nPos -= 1;
        break;
    case TB_LINEDOWN:
        nPos += 1;
        break;
    case TB_PAGEUP:
        nPos -= nPage;
        break;
    case TB_PAGEDOWN:
        nPos += nPage;
        break;
    case TB_TOP:
        nPos = pState->m_nMin;
        break;
    default:
        nPos = pState->m_nMax;
        break;
    }
    Update(hWnd, *pState, pState->m_nMin, pState->m_nMax, nPos);
    ScrollParent(hWnd, ScrollMessage(hWnd), nCode, 0);
}

LRESULT TrackbarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CTrackbarState* pState = ClassState<CTrackbarState>(hWnd);
    if (!pState)
        return 0;
    const int nValue = static_cast<int>(lParam);
    switch (message)
    {
    case TBM_GETPOS:
        return pState->m_nPos;
    case TBM_GETRANGEMIN:
        return pState->m_nMin;
    case TBM_GETRANGEMAX:
        return pState->m_nMax;
    case TBM_BC_GETTICFREQ:
        return pState->m_nTicFreq;
    case TBM_SETPOS:
        Update(hWnd, *pState, pState->m_nMin, pState->m_nMax, nValue);
        return 0;
    case TBM_SETRANGE:
        Update(hWnd, *pState, static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))), pState->m_nPos);
        return 0;
    case TBM_SETRANGEMIN:
        Update(hWnd, *pState, nValue, pState->m_nMax, pState->m_nPos);
        return 0;
    case TBM_SETRANGEMAX:
        Update(hWnd, *pState, pState->m_nMin, nValue, pState->m_nPos);
        return 0;
    case TBM_SETTICFREQ:
        if (pState->m_nTicFreq != static_cast<int>(wParam))
            ChangeClassState<CTrackbarState>(hWnd)->m_nTicFreq = static_cast<int>(wParam);
        return 0;
    case BCM_INPUT_SLIDE:
        OnSlide(hWnd, static_cast<int>(wParam));
        return 0;
    case WM_PAINT:
        OnPaint(hWnd);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(hWnd, static_cast<UINT>(wParam));
        return DefWindowProc(hWnd, message, wParam, lParam);
    case WM_KEYUP:
        if (KeyCode(static_cast<UINT>(wParam)) >= 0)
            ScrollParent(hWnd, ScrollMessage(hWnd), TB_ENDTRACK, 0);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterTrackbarClass()
{
    WindowClass wc;
    wc.strName = WC_TRACKBAR;
    wc.pfnProc = &TrackbarProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
