#include "shell/CChildView.h"

#include <vector>

#include "platform/core/CDC.h"
#include "platform/frames/CMenu.h"
#include "platform/frames/CWinApp.h"
#include "resources/ProgramResources.h"
#include "shell/CControlWnd.h"
#include "shell/ShellIds.h"

CChildView::CChildView() : m_pControlWnd(nullptr) {}

CChildView::~CChildView()
{
    m_pControlWnd = nullptr;
}

CControlWnd* CChildView::GetControlWnd() const
{
    // The control window deletes itself when its window goes, so the stored pointer is
    // trusted only while the child window with its ID still carries that very object.
    if (!m_pControlWnd)
        return nullptr;
    CWnd* pChild = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_CONTROLWND));
    return dynamic_cast<CControlWnd*>(pChild) == m_pControlWnd ? m_pControlWnd : nullptr;
}

void CChildView::LoadDefinition(const CString& strPath)
{
    if (CControlWnd* pControlWnd = GetControlWnd())
        pControlWnd->LoadDefinition(strPath);
}

BOOL CChildView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // The frame asks for a border; the view shows a sunken client edge instead.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~static_cast<LONG>(WS_BORDER);
    cs.lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadStandardCursor(IDC_ARROW_ID),
                            HandleFromValue<HBRUSH>(COLOR_WINDOW + 1), nullptr);
    return TRUE;
}

int CChildView::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    m_pControlWnd = new CControlWnd;
    if (!m_pControlWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this,
                               IDC_CONTROLWND, nullptr))
    {
        // A failed creation has ended the object already (it deletes itself as a destroyed
        // window does): the pointer must not be used again.
        m_pControlWnd = nullptr;
        return -1;
    }
    return 0;
}

void CChildView::OnSize(UINT, int, int)
{
    Default();
    if (CControlWnd* pControlWnd = GetControlWnd())
    {
        CRect client;
        GetClientRect(&client);
        pControlWnd->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CChildView::OnEraseBkgnd(CDC*)
{
    // The control window covers the whole client area.
    return TRUE;
}

void CChildView::OnPaint()
{
    CPaintDC dc(this);
}

void CChildView::OnContextMenu(CWnd*, CPoint point)
{
    CMenu menu;
    if (!menu.Attach(::LoadMenu(IDR_CONTEXT_MENU)))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    // (-1, -1): asked for from the keyboard, so the menu opens at the view's corner.
    if (point.x == -1 && point.y == -1)
    {
        CRect rect;
        GetWindowRect(&rect);
        rect.OffsetRect(2, 2);
        point = rect.TopLeft();
    }
    // The main frame owns the menu, so the chosen command travels the frame's route, through
    // the active child frame, to its view.
    CWinThread* pThread = AfxGetThread();
    CWnd* pOwner = pThread ? pThread->m_pMainWnd : nullptr;
    if (pPopup)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, pOwner);
    menu.DestroyMenu();
}

BOOL CChildView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && (nID == ID_SHOW_CWND_COUNT || nID == ID_CLEAR_EVENT_LIST))
    {
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (nID == ID_SHOW_CWND_COUNT)
            OnShowCWndCount();
        else
            OnClearEventList();
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CChildView::OnShowCWndCount()
{
    const int nCount = CountWindows(this);
    CString strText;
    strText.Format("Total CWnd Count for CChildView: %d", nCount);
    MessageBox(strText.c_str(), "Brindlecove", MB_OK);
}

void CChildView::OnClearEventList()
{
    if (CControlWnd* pControlWnd = GetControlWnd())
        pControlWnd->ClearEventList();
}

int CountWindows(CWnd* pRoot)
{
    if (!pRoot || !::IsWindow(pRoot->GetSafeHwnd()))
        return 0;
    // Handles only: the window objects (and the temporary ones made for windows without one)
    // have nothing to add to the count. Each window is visited once, its first child and its
    // next sibling read together; the path down from the root is kept, as windows nest as deep
    // as the program makes them.
    std::vector<HWND> path{pRoot->GetSafeHwnd()};
    int nCount = 1;
    HWND hWnd = ::GetWindow(path.back(), GW_CHILD);
    while (hWnd || path.size() > 1)
    {
        if (!hWnd)
        {
            hWnd = ::GetWindow(path.back(), GW_HWNDNEXT);
            path.pop_back();
            continue;
        }
        ++nCount;
        if (const HWND hChild = ::GetWindow(hWnd, GW_CHILD))
        {
            path.push_back(hWnd);
            hWnd = hChild;
        }
        else
            hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
    }
    return nCount;
}
