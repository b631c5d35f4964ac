#pragma once

#include <map>

#include <vector>

#include "platform/frames/CFrameWnd.h"

class CMDIChildWnd;
class CRuntimeClass;

constexpr int MDITILE_VERTICAL = 0x0000;
constexpr int MDITILE_HORIZONTAL = 0x0001;

// One entry of the "Window" menu's list of open child frames.
struct MDIWindowItem
{
    UINT nID = 0; // the command that activates the child
    HWND hWnd = nullptr;
    CString strText; // "&1 name"
    bool bActive = false;
};

// The main frame of a multiple-document program: its client area (between the control bars)
// is the MDI client window, which holds the child frames. One child frame is the active one:
// the main frame shows its menu and its caption names it. A command goes to the active child
// (its view, then the child itself), then to the main frame's own handlers, then to the
// application.
class CMDIFrameWnd : public CFrameWnd
{
public:
    CMDIFrameWnd() = default;

    HWND m_hWndMDIClient = nullptr;

    // Makes a child frame of the run-time class, loads it from resource nResource with the
    // shared menu and accelerators, and activates it. Null when it could not be made.
    CMDIChildWnd* CreateNewChild(const CRuntimeClass* pClass, UINT nResource, HMENU hMenu = nullptr,
                                 HACCEL hAccel = nullptr);

    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    // Makes the child the active one: it goes on top, gets WM_MDIACTIVATE (as the old one
    // does) and the focus, and the frame shows its menu and its title. The change of the
    // active child is journalled as a state change of the MDI client.
    void MDIActivate(CWnd* pWndActivate);
    // Activates the child below the active one and sends the active one to the bottom;
    // MDIPrev brings the bottom one up instead.
    void MDINext();
    void MDIPrev();
    // A maximized child's client area fills the MDI client's; it keeps its normal place for
    // MDIRestore. While the active child is maximized, the child activated next is maximized
    // in its stead, and the frame's caption names the child in brackets.
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDICascade();
    void MDITile(int nType = MDITILE_HORIZONTAL);
    // Lines up the minimised children along the bottom of the client area.
    void MDIIconArrange();

    // The child frames, oldest first.
    std::vector<CMDIChildWnd*> GetMDIChildren() const;
    std::vector<MDIWindowItem> GetWindowMenuItems() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The child-window keys (Ctrl+F4 closes the active child, Ctrl+F6 and Ctrl+Tab go to the
    // next one, with Shift to the previous one), then the frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    HWND GetLayoutPane() const override { return m_hWndMDIClient; }
    // The bars and the MDI client, then a maximized child fitted to the client's new size.
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // Where the next new child frame goes: a cascade step below the last one.
    CRect NextChildRect() const;

protected:
    friend class CMDIChildWnd;

    // Creates the MDI client window; the frame's client edge moves to it.
    virtual BOOL CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu);
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Closes every child frame first; one that stays open keeps the frame open.
    void OnClose() override;
    void OnDestroy() override;
    void OnSetFocus(CWnd* pOldWnd) override;

    // The window commands and the list of open children, then the base's handlers.
    BOOL OnFrameCmdMsg(UINT nID, int nCode, void* pExtra,
                       AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The child that a command is being routed through now.
    HWND RoutingChild() const { return m_hWndRouting; }
    // A child frame's window is going: the most recently active of the others takes over.
    void OnChildDestroyed(HWND hChild);
    UINT NextChildId() { return m_nNextChildId++; }
    void UpdateFrameMenu();

private:
    std::vector<HWND> ArrangeableChildren(bool bMinimized) const;
    BOOL OnWindowCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    bool TranslateChildWindowKey(const MSG* pMsg);
    void FitMaximized(HWND hChild);
    void RestoreMaximized();

    HWND m_hWndActive = nullptr;
    HWND m_hWndRouting = nullptr;
    std::vector<HWND> m_activationOrder; // most recently active first
    std::map<HWND, CRect> m_normalRects; // where each maximized child stands when restored
    UINT m_nNextChildId = 0xFF00;
    bool m_bDestroying = false;
};
