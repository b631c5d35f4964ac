/*
 * Adds a toolbar and a status bar to the MDI frame. OnCreate lets the base class finish first,
 * then makes each bar and fills it, and docks the toolbar last. If a bar cannot be made or filled,
 * it answers -1, which ends the frame's creation.
 */
#include "shell/CMainFrame.h"

#include <iterator>

#include "platform/frames/AfxRes.h"
#include "resources/ProgramResources.h"

namespace
{
// WS_CHILD | WS_VISIBLE | CBRS_TOP (top alignment, bottom border) | CBRS_GRIPPER |
// CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC
constexpr DWORD kToolBarStyle = 0x50402834;
// WS_CHILD | WS_VISIBLE | CBRS_BOTTOM
constexpr DWORD kStatusBarStyle = 0x50008200;

// The message pane, then the keyboard indicators.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                ID_INDICATOR_SCRL};
} // namespace

CMainFrame::CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CMDIFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(0, 0, 0, 0),
                               AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    // Docking takes consent from both sides: the bar and the frame each have to allow an edge
    // before DockControlBar places the bar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}
