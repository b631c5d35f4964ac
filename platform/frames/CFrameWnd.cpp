/*
 * Runs a frame window from loading its resources to deleting its object. LoadFrame gathers title,
 * accelerators and menu, then creates the window, whose OnCreate lets OnCreateClient fill it. From
 * then on, size and bar changes lead to RecalcLayout, which stacks the control bars and leaves the
 * rest to the pane with ID AFX_IDW_PANE_FIRST. Commands travel through OnCmdMsg from that pane to
 * the frame and then to the application, and menu states are queried with IsCommandEnabled on the
 * same frame.
 */
#include "platform/frames/CFrameWnd.h"

#include <algorithm>

#include "platform/core/CCmdUI.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/CAccelerators.h"
#include "platform/frames/CControlBar.h"
#include "platform/frames/CMenu.h"
#include "platform/frames/CStatusBar.h"
#include "platform/frames/CWinApp.h"
#include "platform/frames/Resources.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Instance();
}

} // namespace

const CRect CFrameWnd::rectDefault(0, 0, 800, 600);

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Deleted while the window still exists: the window goes now, and PostNcDestroy must not
    // delete the object a second time.
    m_bDeleting = true;
    // The window is destroyed only while it is still mapped to this object. By now the derived
    // parts are gone, so messages sent during the destruction reach the CFrameWnd versions of the
    // handlers.
    if (m_hWnd && System().ObjectOf(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
}

// Title and menu must be set before CreateFrameWindow, which passes both to CreateEx. A frame that
// already has a window is refused, and an accelerator table set earlier is kept.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    if (m_hWnd && IsWindow(m_hWnd))
        return FALSE;
    m_nIDResource = nIDResource;
    const CResources& resources = CResources::Instance();
    CString strResource;
    resources.LoadString(nIDResource, strResource);
    m_strTitle = InitialTitle(strResource);
    if (!m_hAccelTable)
        m_hAccelTable = LoadAccelerators(AfxGetResourceHandle(), nIDResource);
    m_nIconId = resources.FindIcon(nIDResource) ? nIDResource : 0;
    // Only a top-level frame has a menu bar of its own.
    if (!(dwDefaultStyle & WS_CHILD))
        m_hMenuDefault = ::LoadMenu(nIDResource);
    if (!CreateFrameWindow(dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    UpdateFrameTitle();
    return TRUE;
}

CString CFrameWnd::InitialTitle(const CString& strResource) const
{
    CString strTitle;
    AfxExtractSubString(strTitle, strResource.c_str(), 0);
    return strTitle;
}

BOOL CFrameWnd::CreateFrameWindow(DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    const HWND hParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // CreateEx takes either a child ID or a menu in this argument. A child frame gets the ID that
    // GetLayoutPane looks for, so inside another frame it fills that frame's pane.
    const UINT nIdOrMenu =
        (dwStyle & WS_CHILD) ? AFX_IDW_PANE_FIRST : static_cast<UINT>(HandleValue(m_hMenuDefault));
    return CreateEx(0, kFrameWndClass, m_strTitle.c_str(), dwStyle, rectDefault.left,
                    rectDefault.top, rectDefault.Width(), rectDefault.Height(), hParent, nIdOrMenu,
                    pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The sunken edge around the pane; a frame whose pane draws its own edge clears it, and an
    // MDI frame hands it to its MDI client.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (Default() == -1)
        return -1;
    // This is the pContext given to LoadFrame, carried through the creation parameters; it may be
    // null.
    CCreateContext* pContext =
        lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    // Returning -1 makes the window creation fail, so a client that cannot be made also makes
    // LoadFrame return FALSE.
    return OnCreateClient(lpCreateStruct, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    return TRUE;
}

void CFrameWnd::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CFrameWnd::PostNcDestroy()
{
    // The main window gone is the end of the program.
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this)
    {
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The frame's own menu goes with its window; a shared one belongs to whoever made it.
    if (m_hMenuDefault)
    {
        ::DestroyMenu(m_hMenuDefault);
        m_hMenuDefault = nullptr;
    }
    // The deletion has to stay the last step, as no member may be touched after it.
    if (m_bAutoDelete && !m_bDeleting)
        delete this;
}

void CFrameWnd::SetTitle(LPCTSTR pszTitle)
{
    m_strTitle = pszTitle ? pszTitle : "";
    if (IsWindow(m_hWnd))
        UpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(m_strTitle.c_str());
}

void CFrameWnd::UpdateFrameTitle()
{
    // The flag tells an override whether the frame style asks for additions to the title; the
    // version here ignores it and shows m_strTitle alone.
    if (IsWindow(m_hWnd))
        OnUpdateFrameTitle((GetStyle() & FWS_ADDTOTITLE) ? TRUE : FALSE);
}

HWND CFrameWnd::GetLayoutPane() const
{
    return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
}

CWnd* CFrameWnd::GetActiveView() const
{
    // Null also when the pane's window exists but has no permanent CWnd object, whereas
    // GetLayoutPane would still return its handle.
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
}

std::vector<CControlBar*> CFrameWnd::GetControlBars() const
{
    // Oldest first: a new window starts on top of its siblings, so the bottom of the Z-order
    // is the bar made first, and bars are stacked from the edge in the order they were made.
    std::vector<CControlBar*> bars;
    for (HWND h = ::GetWindow(::GetWindow(m_hWnd, GW_CHILD), GW_HWNDLAST); h;
         h = ::GetWindow(h, GW_HWNDPREV))
    {
        // The cast passes over the pane and other children that are not bars.
        if (auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h)))
            bars.push_back(pBar);
    }
    return bars;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* pBar : GetControlBars())
    {
        if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

// Each visible bar takes its height from the top or bottom of what is left, and the pane gets the
// remainder. In a client area 600 high, a top bar of 28 and a bottom bar of 20 leave top = 28 and
// bottom = 580, so the pane is placed at y = 28 with height 552.
void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving windows below can send messages that ask for a layout again; the flag turns such
    // nested calls away while top and bottom are half worked out.
    if (m_bInRecalcLayout || !IsWindow(m_hWnd))
        return;
    m_bInRecalcLayout = true;
    CRect client;
    GetClientRect(&client);
    int top = 0;
    int bottom = client.bottom;
    for (CControlBar* pBar : GetControlBars())
    {
        // This tests the bar's own style bit, so a bar still gets its place while the frame itself
        // is hidden.
        if (!(pBar->GetStyle() & WS_VISIBLE))
            continue;
        const SIZE size = pBar->CalcFixedLayout(TRUE, TRUE);
        // A bar never gets more than the space left: with 40 high and 28 already taken, a bar
        // asking for 20 gets 12, and the pane then gets 0.
        const int cy = std::min<int>(size.cy, std::max(bottom - top, 0));
        if (pBar->GetBarStyle() & CBRS_ALIGN_BOTTOM)
        {
            bottom -= cy;
            pBar->SetWindowPos(nullptr, 0, bottom, client.right, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else
        {
            pBar->SetWindowPos(nullptr, 0, top, client.right, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            top += cy;
        }
    }
    if (const HWND hPane = GetLayoutPane())
        ::SetWindowPos(hPane, nullptr, 0, top, client.right, std::max(bottom - top, 0),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = false;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar || !IsWindow(pBar->GetSafeHwnd()))
        return;
    // SW_SHOWNA shows the bar without activating it.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, LPCRECT)
{
    if (!pBar)
        return;
    // Docking only records the site. The bar's place still follows from its align bits and its
    // turn in GetControlBars.
    pBar->m_pDockSite = this;
    RecalcLayout();
}

CStatusBar* CFrameWnd::GetMessageBar() const
{
    if (auto* pBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        return pBar;
    // A child frame shows its messages on the status bar of the frame it stands in.
    if (GetStyle() & WS_CHILD)
    {
        // The search climbs one frame at a time and ends at a frame that is not a child, or where
        // no parent frame is found.
        if (CFrameWnd* pParent = FrameOf(::GetParent(m_hWnd)))
            return pParent->GetMessageBar();
    }
    return nullptr;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    CResources::Instance().LoadString(nID == 0 ? AFX_IDS_IDLEMESSAGE : nID, strFull);
    AfxExtractSubString(rMessage, strFull.c_str(), 0);
}

void CFrameWnd::SetMessageText(LPCTSTR pszText)
{
    if (CStatusBar* pBar = GetMessageBar())
        pBar->SetPaneText(0, pszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString strMessage;
    GetMessageString(nID, strMessage);
    SetMessageText(strMessage.c_str());
}

HMENU CFrameWnd::GetMenuHandle() const
{
    return ::GetMenu(m_hWnd);
}

void CFrameWnd::SetFrameMenu(HMENU hMenu)
{
    if (::GetMenu(m_hWnd) != hMenu)
        ::SetMenu(m_hWnd, hMenu);
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopup)
{
    // Before a pop-up opens its items take the state their commands have on the route.
    for (const MenuItemInfo& item : GetMenuItems(hPopup))
    {
        // Separators and sub-menus carry no command to query; a sub-menu's items are handled when
        // it opens itself.
        if (item.bSeparator || item.hSubMenu || item.nId == 0)
            continue;
        const CommandState state = QueryCommandState(item.nId);
        ::EnableMenuItem(hPopup, item.nId,
                         MF_BYCOMMAND | (state.bEnabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(hPopup, item.nId,
                        MF_BYCOMMAND | (state.nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
}

// Walks the menus with an explicit stack. A menu's own commands are recorded before those of its
// sub-menus, and a command that stands in two menus appears twice.
std::vector<CommandState> CFrameWnd::GetMenuCommandStates()
{
    std::vector<CommandState> states;
    std::vector<HMENU> pending{GetMenuHandle()};
    while (!pending.empty())
    {
        const HMENU hMenu = pending.back();
        pending.pop_back();
        const std::vector<MenuItemInfo> items = GetMenuItems(hMenu);
        // Depth first, in the order the items stand.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
        {
            // Pushing in reverse makes the first sub-menu come off the stack first: for File and
            // Edit, Edit is pushed, then File, and File is visited next.
            if (it->hSubMenu)
                pending.push_back(it->hSubMenu);
        }
        for (const MenuItemInfo& item : items)
        {
            if (!item.bSeparator && !item.hSubMenu && item.nId != 0)
                states.push_back(QueryCommandState(item.nId));
        }
    }
    return states;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITMENUPOPUP)
    {
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

CommandState CFrameWnd::QueryCommandState(UINT nID)
{
    CommandState state;
    state.nID = nID;
    state.bEnabled = IsCommandEnabled(this, nID, &state.nCheck);
    return state;
}

CFrameWnd* CFrameWnd::FrameOf(HWND hWnd)
{
    while (IsWindow(hWnd))
    {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd)))
            return pFrame;
        // A window that is neither a frame nor a child ends the search, so a pop-up is not counted
        // as part of the frame behind it.
        if (!(GetWindowStyle(hWnd) & WS_CHILD))
            return nullptr;
        hWnd = ::GetParent(hWnd);
    }
    return nullptr;
}

CFrameWnd* CFrameWnd::GetTopLevelFrame()
{
    CFrameWnd* pFrame = this;
    while (pFrame->GetStyle() & WS_CHILD)
    {
        CFrameWnd* pParent = FrameOf(::GetParent(pFrame->m_hWnd));
        // A child frame with no frame above it counts as its own top level.
        if (!pParent)
            break;
        pFrame = pParent;
    }
    return pFrame;
}

// The first object that answers TRUE ends the route, so the pane can override the frame, and the
// frame the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (OnFrameCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (IsRoutedByParentFrame())
        return FALSE;
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnFrameCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID != ID_VIEW_TOOLBAR && nID != ID_VIEW_STATUS_BAR)
        return FALSE;
    // The command number is also the bar's window ID, so it finds the bar directly. Without such a
    // bar the answer is FALSE and the route goes on.
    CControlBar* pBar = GetControlBar(nID);
    if (!pBar)
        return FALSE;
    const bool bVisible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    if (nCode == CN_UPDATE_COMMAND_UI)
    {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI)
            return FALSE;
        pCmdUI->SetCheck(bVisible ? 1 : 0);
        return TRUE;
    }
    if (nCode != CN_COMMAND)
        return FALSE;
    // With pHandlerInfo the caller only asks who would handle the command, so the target is
    // reported and the bar is not toggled.
    if (pHandlerInfo)
    {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    ShowControlBar(pBar, !bVisible, FALSE);
    return TRUE;
}

// A nonzero lParam marks a message from a control, which skips the enabled check. A disabled menu
// command answers TRUE, so it counts as handled and goes no further.
BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0)
    {
        // A menu item or accelerator: a disabled command does nothing, however it was asked
        // for.
        const UINT nID = LOWORD(wParam);
        if (nID == 0)
            return FALSE;
        if (!IsCommandEnabled(this, nID))
            return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return CAccelerators::Translate(m_hWnd, m_hAccelTable, pMsg) ? TRUE : FALSE;
}

// Counts separators from 0. With ';' as separator, "A;B" gives "B" for index 1, while index 2
// returns FALSE and leaves rString empty. An empty field is still a field: "A;" with index 1
// returns TRUE and an empty string. Since rString is cleared first, pszFullString must not point
// into it.
BOOL AfxExtractSubString(CString& rString, LPCTSTR pszFullString, int iSubString, char chSep)
{
    rString.Empty();
    if (!pszFullString || iSubString < 0)
        return FALSE;
    const CString strFull = pszFullString;
    size_t nStart = 0;
    for (int i = 0; i < iSubString; ++i)
    {
        const size_t nSep = strFull.find(chSep, nStart);
        if (nSep == CString::npos)
            return FALSE;
        nStart = nSep + 1;
    }
    const size_t nEnd = strFull.find(chSep, nStart);
    rString = strFull.substr(nStart, nEnd == CString::npos ? CString::npos : nEnd - nStart);
    return TRUE;
}
