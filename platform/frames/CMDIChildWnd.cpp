#include "platform/frames/CMDIChildWnd.h"

#include "platform/core/CWindowSystem.h"
#include "platform/core/WindowCast.h"
#include "platform/frames/CAccelerators.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/CWinApp.h"

CMDIChildWnd::~CMDIChildWnd()
{
    // Deleted while the window still exists: the window goes now, while this object still
    // is a child frame, so that the main frame hears of it.
    m_bDeleting = true;
    if (m_hWnd && CWindowSystem::Instance().ObjectOf(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, pParentWnd, pContext))
        return FALSE;
    // A new child frame becomes the active one.
    const HWND hSelf = m_hWnd;
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
    return IsWindow(hSelf);
}

CString CMDIChildWnd::InitialTitle(const CString& strResource) const
{
    // The resource string of a child frame is "window title\ndocument name\n...": a new
    // child is titled with the document name.
    CString strTitle;
    if (!AfxExtractSubString(strTitle, strResource.c_str(), 1))
        AfxExtractSubString(strTitle, strResource.c_str(), 0);
    return strTitle;
}

BOOL CMDIChildWnd::CreateFrameWindow(DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    if (!pFrame || !IsWindow(pFrame->m_hWndMDIClient))
    {
        // Ends as a frame whose window failed does.
        PostNcDestroy();
        return FALSE;
    }
    const CRect rect = pFrame->NextChildRect();
    return CreateEx(0, kFrameWndClass, m_strTitle.c_str(), dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.Width(), rect.Height(), pFrame->m_hWndMDIClient, pFrame->NextChildId(),
                    pContext);
}

bool CMDIChildWnd::IsRoutedByParentFrame() const
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame && pFrame->RoutingChild() == m_hWnd;
}

void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    if (!IsWindow(m_hWnd))
        return nullptr;
    const HWND hClient = ::GetParent(m_hWnd);
    return WindowCast<CMDIFrameWnd>(CWnd::FromHandlePermanent(::GetParent(hClient)));
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

bool CMDIChildWnd::IsActive() const
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame && pFrame->MDIGetActive() == this;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CHILD;
    cs.dwExStyle |= WS_EX_MDICHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // The child's own accelerators send their commands to the main frame, where the route
    // of every command starts; without a table the keys go on up to the main frame's.
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame && CAccelerators::Translate(pFrame->m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return FALSE;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CFrameWnd::OnUpdateFrameTitle(bAddToTitle);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->UpdateFrameTitle();
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MDIACTIVATE)
    {
        const HWND hActivated = reinterpret_cast<HWND>(lParam);
        OnMDIActivate(hActivated == m_hWnd, CWnd::FromHandle(hActivated),
                      CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    }
    if (message == WM_DESTROY)
    {
        // Told here rather than in a handler that a subclass might replace.
        CMDIFrameWnd* pFrame = GetMDIFrame();
        const HWND hSelf = m_hWnd;
        const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
        if (pFrame)
            pFrame->OnChildDestroyed(hSelf);
        return result;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    const HWND hSelf = m_hWnd;
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (!IsWindow(hSelf))
        return nResult;
    if (CMDIFrameWnd* pFrame = GetMDIFrame(); pFrame && pFrame->MDIGetActive() != this)
        pFrame->MDIActivate(this);
    return nResult;
}

void CMDIChildWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {}
