/*
 * Creates edge bars as child windows and asks the owning frame for a new layout whenever a bar's
 * style or visibility changes. The bar only reports its height; CFrameWnd::RecalcLayout decides
 * position and width.
 */
#include "platform/frames/CControlBar.h"

#include "platform/frames/CFrameWnd.h"

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (!IsWindow(m_hWnd))
        return nullptr;
    return CFrameWnd::FrameOf(::GetParent(m_hWnd));
}

SIZE CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    // RecalcLayout reads only cy and sets the width from its own client area, so 32767 just means
    // as wide as possible.
    return SIZE{32767, BarHeight() + m_rcBorders.top + m_rcBorders.bottom};
}

BOOL CControlBar::CreateBar(LPCTSTR pszClass, DWORD dwStyle, CWnd* pParentWnd, UINT nID,
                            const RECT& rcBorders)
{
    if (!pParentWnd || !IsWindow(pParentWnd->GetSafeHwnd()))
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    m_rcBorders = rcBorders;
    // Bits outside CBRS_ALL, such as WS_VISIBLE, still reach the window.
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD;
    if (!CreateEx(0, pszClass, "", dwWindowStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(), nID))
        return FALSE;
    // A frame that already stands gets its layout now; one still being created lays itself
    // out when its size arrives.
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
    return TRUE;
}

void CControlBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::OnShowWindow(bShow, nStatus);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
}
