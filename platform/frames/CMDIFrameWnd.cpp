/*
 * Manages the child frames in an MDI client: it creates, activates, maximizes, arranges and closes
 * them. MDIActivate is the centre of it; window keys, window menu commands and the loss of the
 * active child lead there, and it brings the active handle, activation order, Z-order, focus, menu
 * and title into line. Commands go to the active child first, then to the window commands here,
 * then to the base frame. CreateClient must have succeeded before a child can be made. Children
 * are largely remembered by handle and checked again after messages, because a handler may destroy
 * them or activate another.
 */
#include "platform/frames/CMDIFrameWnd.h"

#include "platform/frames/CAccelerators.h"
#include <algorithm>

#include "platform/controls/StandardClasses.h"
#include "platform/core/CCmdUI.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/WindowCast.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIChildWnd.h"

namespace
{
// A cascade step: the height of a child frame's caption and edge, so each caption shows.
constexpr int kCascadeStep = 24;
// A minimised child frame: its caption bar.
constexpr int kIconWidth = 160;
constexpr int kIconHeight = 24;
constexpr UINT VK_F4 = 0x73;

// Null for a handle whose window has no permanent object or one of another class, so it also
// serves as the test for being a child frame.
CMDIChildWnd* ChildOf(HWND hWnd)
{
    return WindowCast<CMDIChildWnd>(CWnd::FromHandlePermanent(hWnd));
}

// How many cascade steps fit, so that a window of the size stays inside the area.
int CascadeSteps(const CRect& area, int cx, int cy)
{
    // The tighter direction decides. For an 800 by 600 area and a 600 by 450 window, 200 / 24
    // gives 8 and 150 / 24 gives 6, so there are 6 steps plus the start position, 7 in all.
    const int nSteps =
        std::min((area.Width() - cx) / kCascadeStep, (area.Height() - cy) / kCascadeStep);
    // The result is at least 1 even when the window is larger than the area; callers use it as a
    // divisor.
    return std::max(nSteps, 0) + 1;
}
} // namespace

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*)
{
    // A client edge on the frame is moved to the MDI client, so that the sunken border surrounds
    // the child area alone and not the control bars as well.
    DWORD dwExStyle = 0;
    if (GetExStyle() & WS_EX_CLIENTEDGE)
    {
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        dwExStyle = WS_EX_CLIENTEDGE;
    }
    // The client is made with zero size, so nothing of it shows until a layout gives it a
    // rectangle.
    m_hWndMDIClient = ::CreateWindowEx(dwExStyle, WC_MDICLIENT, "",
                                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                                       0, 0, 0, m_hWnd, AFX_IDW_MDI_CLIENT);
    return m_hWndMDIClient ? TRUE : FALSE;
}

// Makes a child frame from its runtime class and loads it from nResource. The result is null when
// the client does not exist, the class is not a child frame or loading fails. A child frame
// deletes itself with its window unless its auto-delete is switched off, so the caller should not
// delete the returned object.
CMDIChildWnd* CMDIFrameWnd::CreateNewChild(const CRuntimeClass* pClass, UINT nResource, HMENU hMenu,
                                           HACCEL hAccel)
{
    if (!pClass || !IsWindow(m_hWndMDIClient))
        return nullptr;
    CCmdTarget* pObject = pClass->CreateObject();
    auto* pFrame = dynamic_cast<CMDIChildWnd*>(pObject);
    if (!pFrame)
    {
        delete pObject;
        return nullptr;
    }
    // The handles must be set before LoadFrame, because loading ends by activating the child, and
    // the activation reads its shared menu for the frame's menu bar.
    pFrame->SetHandles(hMenu, hAccel);
    // A frame that fails to load has ended itself already.
    if (!pFrame->LoadFrame(nResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           this, nullptr))
        return nullptr;
    return pFrame;
}

// Returns null, and FALSE in pbMaximized, when the remembered handle is no longer a window or does
// not belong to a child frame.
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    CMDIChildWnd* pChild = IsWindow(m_hWndActive) ? ChildOf(m_hWndActive) : nullptr;
    if (pbMaximized)
        *pbMaximized = pChild && (pChild->GetStyle() & WS_MAXIMIZE) ? TRUE : FALSE;
    return pChild;
}

// Makes a child of this frame's MDI client the active one; other windows, null and the child that
// is already active are ignored. Each step that sends messages may run handlers, so the outcome is
// checked again before the menu, focus and title follow.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    CMDIChildWnd* pNew = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    if (!pNew || !IsWindow(pNew->GetSafeHwnd()) || ::GetParent(pNew->m_hWnd) != m_hWndMDIClient)
        return;
    const HWND hNew = pNew->m_hWnd;
    const HWND hOld = IsWindow(m_hWndActive) ? m_hWndActive : nullptr;
    if (hNew == hOld)
        return;
    // The active child's maximized state goes over to the one activated now.
    if (hOld && (GetWindowStyle(hOld) & WS_MAXIMIZE) && !(GetWindowStyle(hNew) & WS_MAXIMIZE))
    {
        // MDIMaximize activates a child that is not the active one. Naming the new child as active
        // beforehand keeps it from calling back into this method.
        m_hWndActive = hNew;
        MDIMaximize(pNew);
        // Resizing runs handlers, which may have destroyed the new child or activated another;
        // that later outcome is left in place.
        if (m_hWndActive != hNew || !IsWindow(hNew))
            return;
        m_hWndActive = hOld;
    }
    m_hWndActive = hNew;
    // Which child is active is the MDI client's state.
    CWindowSystem::Instance().StateChanged(m_hWndMDIClient);
    // The order runs from the most recently active child to the least recent, each handle once.
    // OnChildDestroyed picks the successor from it.
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), hNew),
                            m_activationOrder.end());
    m_activationOrder.insert(m_activationOrder.begin(), hNew);
    if (::GetWindow(m_hWndMDIClient, GW_CHILD) != hNew)
        ::SetWindowPos(hNew, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Both children get the same pair, the one losing activation in wParam and the one gaining it
    // in lParam. Each finds out which it is by comparing lParam with its own handle.
    const WPARAM wParam = reinterpret_cast<WPARAM>(hOld);
    const LPARAM lParam = reinterpret_cast<LPARAM>(hNew);
    if (hOld)
        ::SendMessage(hOld, WM_MDIACTIVATE, wParam, lParam);
    // The old child's handler has run by now and may have destroyed the new one.
    if (IsWindow(hNew))
        ::SendMessage(hNew, WM_MDIACTIVATE, wParam, lParam);
    // An activation handler may have moved on to another child; then that one stands.
    if (m_hWndActive != hNew || !IsWindow(hNew))
        return;
    UpdateFrameMenu();
    // A focus already inside the child is kept, so a click on one of its controls does not lose
    // the focus to the child frame.
    const HWND hFocus = ::GetFocus();
    if (hFocus != hNew && !::IsChild(hNew, hFocus))
        ::SetFocus(hNew);
    UpdateFrameTitle();
}

// Maximizes a child of this MDI client after restoring any other that is maximized, and activates
// it if it is not active yet. A child that is already maximized is left alone, so its saved normal
// rectangle is not overwritten by the maximized one.
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    CMDIChildWnd* pChild = dynamic_cast<CMDIChildWnd*>(pWnd);
    if (!pChild || !IsWindow(pChild->GetSafeHwnd()) ||
        ::GetParent(pChild->m_hWnd) != m_hWndMDIClient || (pChild->GetStyle() & WS_MAXIMIZE))
        return;
    const HWND hChild = pChild->m_hWnd;
    // One child is maximized at a time.
    for (CMDIChildWnd* pOther : GetMDIChildren())
    {
        if (pOther != pChild && (pOther->GetStyle() & WS_MAXIMIZE))
            MDIRestore(pOther);
    }
    // GetWindowRect gives screen coordinates, while a child window is positioned relative to its
    // parent. The rectangle is shifted by the client's origin so that MDIRestore can pass it to
    // SetWindowPos unchanged.
    CRect normal;
    ::GetWindowRect(hChild, &normal);
    POINT origin{0, 0};
    ::ClientToScreen(m_hWndMDIClient, &origin);
    normal.OffsetRect(-origin.x, -origin.y);
    m_normalRects[hChild] = normal;
    pChild->ModifyStyle(WS_MINIMIZE, WS_MAXIMIZE);
    FitMaximized(hChild);
    if (IsWindow(hChild) && m_hWndActive != hChild)
        MDIActivate(pChild);
    UpdateFrameTitle();
}

// Ends the maximized state and puts the child back where it stood before. Without a saved
// rectangle only the style changes and the window keeps its place.
void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    CMDIChildWnd* pChild = dynamic_cast<CMDIChildWnd*>(pWnd);
    if (!pChild || !IsWindow(pChild->GetSafeHwnd()) || !(pChild->GetStyle() & WS_MAXIMIZE))
        return;
    const HWND hChild = pChild->m_hWnd;
    pChild->ModifyStyle(WS_MAXIMIZE, 0);
    auto it = m_normalRects.find(hChild);
    if (it != m_normalRects.end())
    {
        // Copied before the entry is erased, since erasing invalidates the iterator, and erased
        // before the move, which may run handlers.
        const CRect normal = it->second;
        m_normalRects.erase(it);
        ::SetWindowPos(hChild, nullptr, normal.left, normal.top, normal.Width(), normal.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateFrameTitle();
}

// Sizes the child so that its client area covers the MDI client exactly. With an 800 by 600 area
// and insets of 4 left, right and bottom and 28 on top, the window goes to (-4, -28) with a size
// of 808 by 632.
void CMDIFrameWnd::FitMaximized(HWND hChild)
{
    const WindowData* w = CWindowSystem::Instance().Find(hChild);
    if (!w || !IsWindow(m_hWndMDIClient))
        return;
    // The client area fills the MDI client's; the caption and edges stand outside it.
    CRect area;
    ::GetClientRect(m_hWndMDIClient, &area);
    const RECT insets = CWindowSystem::Instance().NonClientInsets(*w);
    ::SetWindowPos(hChild, nullptr, -insets.left, -insets.top,
                   area.Width() + insets.left + insets.right,
                   area.Height() + insets.top + insets.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Cascading and tiling call this first, because a child that kept the maximized style would be
// fitted to the whole client again at the next layout.
void CMDIFrameWnd::RestoreMaximized()
{
    for (CMDIChildWnd* pChild : GetMDIChildren())
        MDIRestore(pChild);
}

// The base moves the MDI client first; a maximized child is then fitted to the client's new size.
void CMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);
    for (CMDIChildWnd* pChild : GetMDIChildren())
    {
        if (pChild->GetStyle() & WS_MAXIMIZE)
            FitMaximized(pChild->GetSafeHwnd());
    }
}

// Activates the child below the active one and sends the old one to the bottom, so repeated calls
// visit every visible child that is not minimized. From A, B, C in Z-order, B is raised and A is
// sunk, giving B, C, A.
void CMDIFrameWnd::MDINext()
{
    const std::vector<HWND> order = ArrangeableChildren(false);
    if (order.size() < 2 || !IsWindow(m_hWndActive))
        return;
    auto it = std::find(order.begin(), order.end(), m_hWndActive);
    // An active child that is hidden or minimized is not in the list; the topmost listed child is
    // taken then.
    const HWND hNext = (it == order.end() || it + 1 == order.end()) ? order.front() : *(it + 1);
    const HWND hOld = m_hWndActive;
    MDIActivate(ChildOf(hNext));
    if (IsWindow(hOld) && m_hWndActive != hOld)
        ::SetWindowPos(hOld, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The reverse of MDINext: the bottom child comes to the top. From B, C, A it activates A and gives
// A, B, C again.
void CMDIFrameWnd::MDIPrev()
{
    const std::vector<HWND> order = ArrangeableChildren(false);
    if (order.size() < 2 || !IsWindow(m_hWndActive))
        return;
    MDIActivate(ChildOf(order.back()));
}

// The child window keys are tried before the base's translation, so an accelerator on the same key
// does not get them while a child is active.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateChildWindowKey(pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

bool CMDIFrameWnd::TranslateChildWindowKey(const MSG* pMsg)
{
    // Asked before the test for WM_KEYDOWN below, so that a message of another kind can be
    // swallowed here too.
    if (CAccelerators::IsCharOfUsedKey(pMsg))
        return true;
    // A negative key state means the key is down: Ctrl must be held and Alt must not. Ctrl with
    // Alt is left through because AltGr reports itself that way on many keyboards.
    if (!pMsg || pMsg->message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0)
        return false;
    CMDIChildWnd* pActive = MDIGetActive();
    if (!pActive)
        return false;
    switch (pMsg->wParam)
    {
    case VK_F4:
        // The key is marked as used before the close is sent. The close may delete the child, so
        // pActive must not be touched afterwards.
        CAccelerators::UseKey(pMsg, true);
        pActive->SendMessage(WM_CLOSE);
        return true;
    case VK_F6:
    case VK_TAB:
        CAccelerators::UseKey(pMsg, true);
        if (GetKeyState(VK_SHIFT) < 0)
            MDIPrev();
        else
            MDINext();
        // The key counts as used even when there are too few children to switch between.
        return true;
    default:
        return false;
    }
}

// Returns the visible child frames that are either all minimized or all not minimized, as
// bMinimized says.
std::vector<HWND> CMDIFrameWnd::ArrangeableChildren(bool bMinimized) const
{
    // In Z-order, top first; hidden children are left where they are.
    std::vector<HWND> children;
    for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        const DWORD dwStyle = GetWindowStyle(h);
        if (ChildOf(h) && (dwStyle & WS_VISIBLE) && ((dwStyle & WS_MINIMIZE) != 0) == bMinimized)
            children.push_back(h);
    }
    return children;
}

void CMDIFrameWnd::MDICascade()
{
    RestoreMaximized();
    std::vector<HWND> children = ArrangeableChildren(false);
    if (children.empty())
        return;
    // The top window ends up in front, at the last step.
    std::reverse(children.begin(), children.end());
    CRect area;
    ::GetClientRect(m_hWndMDIClient, &area);
    const int n = static_cast<int>(children.size());
    // Each window gives up one step per further child, but never goes below half the area. For
    // four children in 800 by 600 the size is 728 by 528 and the offsets are 0, 24, 48 and 72, so
    // the last one ends exactly at the area's edge.
    const int cx = std::max(area.Width() - kCascadeStep * (n - 1), area.Width() / 2);
    const int cy = std::max(area.Height() - kCascadeStep * (n - 1), area.Height() / 2);
    const int nSteps = CascadeSteps(area, cx, cy);
    for (int i = 0; i < n; ++i)
    {
        // When there are more children than steps, the cascade starts again at the top left
        // corner.
        const int offset = (i % nSteps) * kCascadeStep;
        ::SetWindowPos(children[static_cast<size_t>(i)], nullptr, offset, offset, cx, cy,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CMDIFrameWnd::MDITile(int nType)
{
    RestoreMaximized();
    const std::vector<HWND> children = ArrangeableChildren(false);
    if (children.empty())
        return;
    CRect area;
    ::GetClientRect(m_hWndMDIClient, &area);
    const int n = static_cast<int>(children.size());
    // Horizontal tiles are strips one above the other; vertical ones stand side by side. The
    // last tile takes what the division leaves over.
    const bool bHorizontal = nType == MDITILE_HORIZONTAL;
    const int nExtent = bHorizontal ? area.Height() : area.Width();
    // With three children across 1000 pixels each gets 333, and the last, starting at 666, gets
    // 334.
    const int nEach = nExtent / n;
    for (int i = 0; i < n; ++i)
    {
        const int nStart = i * nEach;
        const int nSize = i == n - 1 ? nExtent - nStart : nEach;
        if (bHorizontal)
            ::SetWindowPos(children[static_cast<size_t>(i)], nullptr, 0, nStart, area.Width(),
                           nSize, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ::SetWindowPos(children[static_cast<size_t>(i)], nullptr, nStart, 0, nSize,
                           area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Lays the minimized children out in rows from the left, filling the bottom row first and going
// upwards.
void CMDIFrameWnd::MDIIconArrange()
{
    std::vector<HWND> icons = ArrangeableChildren(true);
    // Oldest first, so the row does not reshuffle on every activation.
    std::sort(icons.begin(), icons.end(),
              [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    CRect area;
    ::GetClientRect(m_hWndMDIClient, &area);
    // At least one per row, since the value is a divisor below and the area may be narrower than
    // an icon. An area 500 wide holds three, so the fourth icon starts the second row at x = 0, 48
    // above the bottom.
    const int nPerRow = std::max(area.Width() / kIconWidth, 1);
    for (int i = 0; i < static_cast<int>(icons.size()); ++i)
    {
        const int x = (i % nPerRow) * kIconWidth;
        const int y = area.Height() - kIconHeight * (i / nPerRow + 1);
        ::SetWindowPos(icons[static_cast<size_t>(i)], nullptr, x, y, kIconWidth, kIconHeight,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Includes hidden and minimized children. The order does not depend on activation, which keeps the
// numbers in the window menu steady. The pointers hold only until a child is destroyed.
std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const
{
    std::vector<HWND> handles;
    for (HWND h = ::GetWindow(m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (ChildOf(h))
            handles.push_back(h);
    }
    // Child IDs grow with every new child, so they give the order of creation.
    std::sort(handles.begin(), handles.end(),
              [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    std::vector<CMDIChildWnd*> children;
    for (HWND h : handles)
        children.push_back(ChildOf(h));
    return children;
}

// The position in GetMDIChildren gives the command ID, and OnWindowCommand turns the ID back into
// a child by the same order. The two must keep using the same list.
std::vector<MDIWindowItem> CMDIFrameWnd::GetWindowMenuItems() const
{
    std::vector<MDIWindowItem> items;
    const std::vector<CMDIChildWnd*> children = GetMDIChildren();
    for (size_t i = 0; i < children.size(); ++i)
    {
        MDIWindowItem item;
        item.nID = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i);
        item.hWnd = children[i]->GetSafeHwnd();
        CString strTitle;
        children[i]->GetWindowText(strTitle);
        item.strText.Format("&%zu %s", i + 1, strTitle.c_str());
        item.bActive = item.hWnd == m_hWndActive;
        items.push_back(item);
    }
    return items;
}

// Gives a new child three quarters of the client area, one cascade step further for each window
// already there. In 800 by 600 there are seven positions, so a child made when seven exist starts
// at the corner again.
CRect CMDIFrameWnd::NextChildRect() const
{
    CRect area;
    ::GetClientRect(m_hWndMDIClient, &area);
    const int cx = area.Width() * 3 / 4;
    const int cy = area.Height() * 3 / 4;
    // Only child frames are made in the MDI client, so its windows are counted as they are,
    // without a pass over them at every new child.
    const WindowData* pClient = CWindowSystem::Instance().Find(m_hWndMDIClient);
    const int n = pClient ? static_cast<int>(pClient->children.size()) : 0;
    const int offset = (n % CascadeSteps(area, cx, cy)) * kCascadeStep;
    return CRect(offset, offset, offset + cx, offset + cy);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CMDIChildWnd* pChild = MDIGetActive())
    {
        // The child leaves the application to this frame, which offers the command to its
        // own handlers first. The child may be gone when its handler returns.
        const HWND hOuter = m_hWndRouting;
        // IsRoutedByParentFrame of the child relies on this mark during the call. The previous
        // value is put back rather than cleared, because a handler may route another command
        // through this frame before it returns.
        m_hWndRouting = pChild->GetSafeHwnd();
        const BOOL bHandled = pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        m_hWndRouting = hOuter;
        if (bHandled)
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnFrameCmdMsg(UINT nID, int nCode, void* pExtra,
                                 AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (OnWindowCommand(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnFrameCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Handles the arrange commands and the numbered child items. It answers three kinds of call: an
// update request sets the item's state, a query with pHandlerInfo only names the target, and a
// plain command is carried out.
BOOL CMDIFrameWnd::OnWindowCommand(UINT nID, int nCode, void* pExtra,
                                   AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool bArrange = nID == ID_WINDOW_CASCADE || nID == ID_WINDOW_TILE_HORZ ||
                          nID == ID_WINDOW_TILE_VERT || nID == ID_WINDOW_ARRANGE;
    // Every command of the program comes by here: only these need the list of children.
    if (!bArrange && nID < AFX_IDM_FIRST_MDICHILD)
        return FALSE;
    const std::vector<CMDIChildWnd*> children = GetMDIChildren();
    // With three children the IDs from the first child ID up to that plus 2 count as items; higher
    // ones are passed on.
    const bool bChildItem = nID >= AFX_IDM_FIRST_MDICHILD &&
                            nID < AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(children.size());
    if (!bArrange && !bChildItem)
        return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI)
    {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (!pCmdUI)
            return FALSE;
        if (bChildItem)
        {
            pCmdUI->SetCheck(children[nID - AFX_IDM_FIRST_MDICHILD]->m_hWnd == m_hWndActive);
            pCmdUI->Enable(TRUE);
        }
        else
            pCmdUI->Enable(MDIGetActive() != nullptr);
        return TRUE;
    }
    if (nCode != CN_COMMAND)
        return FALSE;
    if (pHandlerInfo)
    {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    if (bChildItem)
        MDIActivate(children[nID - AFX_IDM_FIRST_MDICHILD]);
    else if (nID == ID_WINDOW_CASCADE)
        MDICascade();
    else if (nID == ID_WINDOW_TILE_HORZ)
        MDITile(MDITILE_HORIZONTAL);
    else if (nID == ID_WINDOW_TILE_VERT)
        MDITile(MDITILE_VERTICAL);
    else
        MDIIconArrange();
    return TRUE;
}

// For a frame titled "App" and a child titled "Doc" the caption is "App - Doc", or "App - [Doc]"
// when the child is maximized. A maximized child is shown whatever bAddToTitle says, and a child
// with an empty title adds nothing.
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString strText = m_strTitle;
    BOOL bMaximized = FALSE;
    if (CMDIChildWnd* pChild = MDIGetActive(&bMaximized); pChild)
    {
        // A maximized child shares the frame's caption: its own title stands in brackets.
        CString strChild;
        if (bMaximized)
            pChild->GetWindowText(strChild);
        else if (bAddToTitle)
            strChild = pChild->GetTitle();
        if (!strChild.empty())
            strText += bMaximized ? " - [" + strChild + "]" : " - " + strChild;
    }
    SetWindowText(strText.c_str());
}

// A child without a shared menu, like having no active child, leaves the frame with its default
// menu.
void CMDIFrameWnd::UpdateFrameMenu()
{
    HMENU hMenu = m_hMenuDefault;
    if (CMDIChildWnd* pChild = MDIGetActive(); pChild && pChild->m_hMenuShared)
        hMenu = pChild->m_hMenuShared;
    SetFrameMenu(hMenu);
}

// Called by the child's window procedure once the base has handled WM_DESTROY. Forgets the handle
// and, if that child was active, passes activation to the most recently active one left.
void CMDIFrameWnd::OnChildDestroyed(HWND hChild)
{
    m_normalRects.erase(hChild);
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), hChild),
                            m_activationOrder.end());
    if (m_hWndActive != hChild)
        return;
    const bool bWasMaximized = (GetWindowStyle(hChild) & WS_MAXIMIZE) != 0;
    m_hWndActive = nullptr;
    CWindowSystem::Instance().StateChanged(m_hWndMDIClient);
    // The frame going down takes its children with it: nothing to hand over.
    if (m_bDestroying || !IsWindow(m_hWnd))
        return;
    for (HWND hNext : m_activationOrder)
    {
        if (CMDIChildWnd* pNext = ChildOf(hNext); pNext && IsWindow(hNext))
        {
            // The next child takes the maximized place of the one that went.
            if (bWasMaximized)
            {
                // Named as active only while it is maximized, so that MDIMaximize does not
                // activate it. It is cleared again because MDIActivate returns at once for a child
                // that is already active, and with no old child the destroyed one gets no
                // deactivation message.
                m_hWndActive = hNext;
                MDIMaximize(pNext);
                m_hWndActive = nullptr;
            }
            MDIActivate(pNext);
            // The loop must end here: MDIActivate rearranges m_activationOrder, which invalidates
            // the iteration.
            return;
        }
    }
    UpdateFrameMenu();
    UpdateFrameTitle();
    // The keys go to the frame while no child frame is open.
    if (!::GetFocus())
        ::SetFocus(m_hWnd);
}

// Asks every child to close and closes the frame only if none is left; a child that stays open
// keeps the frame open.
void CMDIFrameWnd::OnClose()
{
    const HWND hSelf = m_hWnd;
    // Handles are collected instead of pointers, because closing a child may delete its object or
    // those of others.
    std::vector<HWND> children;
    for (CMDIChildWnd* pChild : GetMDIChildren())
        children.push_back(pChild->GetSafeHwnd());
    for (HWND hChild : children)
    {
        ::SendMessage(hChild, WM_CLOSE, 0, 0);
        if (!IsWindow(hSelf))
            return;
    }
    if (!GetMDIChildren().empty())
        return;
    CFrameWnd::OnClose();
}

void CMDIFrameWnd::OnDestroy()
{
    // Set before the children receive their own WM_DESTROY. Otherwise OnChildDestroyed would
    // activate one remaining child after another while the frame is going down.
    m_bDestroying = true;
    CFrameWnd::OnDestroy();
}

// The frame does not keep the focus while a child is active, so that keys reach the child.
void CMDIFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (CMDIChildWnd* pChild = MDIGetActive())
        pChild->SetFocus();
    else
        CFrameWnd::OnSetFocus(pOldWnd);
}
