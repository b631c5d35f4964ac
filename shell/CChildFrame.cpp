#include "shell/CChildFrame.h"

#include "platform/frames/AfxRes.h"

namespace
{
// WS_CHILD | WS_VISIBLE | WS_BORDER; the view trades the border for a client edge.
constexpr DWORD kViewStyle = 0x50800000;
} // namespace

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The first pane: the frame's layout gives it the whole client area.
    if (!m_wndView.Create(nullptr, nullptr, kViewStyle, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST,
                          nullptr))
        return -1;
    return 0;
}

void CChildFrame::OnSetFocus(CWnd* pOldWnd)
{
    CMDIChildWnd::OnSetFocus(pOldWnd);
    // Focusing a view without a window would take the focus from everything.
    if (::IsWindow(m_wndView.GetSafeHwnd()))
        m_wndView.SetFocus();
}

BOOL CChildFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view first: the context-menu commands, owned by the main frame, reach it this way.
    if (m_wndView.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CChildFrame::OnFrameCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == ID_FILE_CLOSE && nCode == CN_COMMAND)
    {
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        // The frame is gone when this returns: nothing of it is touched afterwards.
        OnFileClose();
        return TRUE;
    }
    return CMDIChildWnd::OnFrameCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CChildFrame::OnFileClose()
{
    SendMessage(WM_CLOSE, 0, 0);
}
