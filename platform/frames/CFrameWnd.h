#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/CWnd.h"
#include "platform/frames/CAccelerators.h"

class CControlBar;
class CRuntimeClass;
class CStatusBar;
class CFrameWnd;

// What a frame is created with besides its resources.
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// The state of one command as its route decides it, for menus and toolbar buttons.
struct CommandState
{
    UINT nID = 0;
    bool bEnabled = false;
    int nCheck = 0;
};

// The window class of frames.
inline constexpr const char* kFrameWndClass = "AfxFrameOrView";

// A frame window: a window with a title, a menu, an accelerator table, control bars at its
// edges and a pane in the middle. It routes commands (the active view, then its own handlers,
// then the application), translates its accelerators, lays out its bars and pane, and deletes
// itself when its window is destroyed if it was made with new.
class CFrameWnd : public CWnd
{
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Where a top-level frame stands unless told otherwise.
    static const CRect rectDefault;

    // Creates the frame's window from resource nIDResource: the title from its string (the
    // part before the first "\n"), its menu, accelerator table and icon, with dwDefaultStyle.
    // On failure the frame has ended as a destroyed one does (a frame made with new is gone).
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // The stored title; setting it brings the caption in line.
    void SetTitle(LPCTSTR pszTitle);
    CString GetTitle() const { return m_strTitle; }
    // Sets the window text from the stored title (and, for a frame that adds to its title,
    // the document's title). Runs whenever a title or the active child changes.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitle();

    // Places the control bars at the edges and the pane in what is left of the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The window that fills the client area between the bars.
    virtual HWND GetLayoutPane() const;
    // The view that commands go to first: the first pane if it has a window object.
    virtual CWnd* GetActiveView() const;

    // Control bars.
    CControlBar* GetControlBar(UINT nID) const;
    std::vector<CControlBar*> GetControlBars() const;
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT pRect = nullptr);
    DWORD GetDockingStyle() const { return m_dwDockStyle; }

    // The status bar's message pane.
    CStatusBar* GetMessageBar() const;
    // The prompt of a command: the part of its string before "\n"; for 0, the idle message.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR pszText);
    void SetMessageText(UINT nID);

    // Resources.
    HMENU GetMenuHandle() const;
    HMENU GetDefaultMenu() const { return m_hMenuDefault; }
    HACCEL GetAccelerators() const { return m_hAccelTable; }
    UINT GetResourceId() const { return m_nIDResource; }
    // The icon resource of the frame, 0 when it has none.
    UINT GetIconId() const { return m_nIconId; }

    // Whether a command routed through this frame would run, and its check mark.
    CommandState QueryCommandState(UINT nID);
    // The state of every command of the menu bar shown now, pop-up by pop-up in menu order.
    // (Is not written into the menu; WM_INITMENUPOPUP does that for the pop-up that opens.)
    std::vector<CommandState> GetMenuCommandStates();

    // The frame that a window belongs to: the nearest frame among it and its ancestors.
    static CFrameWnd* FrameOf(HWND hWnd);
    // The top-level frame above this one (itself when it is top-level).
    CFrameWnd* GetTopLevelFrame();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Whether the object deletes itself when its window is destroyed. On by default: a frame is
    // made with new and lives as long as its window. A frame that lives elsewhere (on the stack,
    // as a member) switches it off before its window goes.
    void SetAutoDelete(bool bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    bool IsAutoDelete() const { return m_bAutoDelete; }

protected:
    // The title a new frame starts with, from its resource string.
    virtual CString InitialTitle(const CString& strResource) const;
    // Creates the frame's window once the resources are loaded.
    virtual BOOL CreateFrameWindow(DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext);
    // Creates what fills the client area (nothing for a plain frame).
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void SetFrameMenu(HMENU hMenu);
    // WM_INITMENUPOPUP: enables, disables and checks the pop-up's items by the update rule.
    virtual void OnInitMenuPopup(HMENU hPopup);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void PostNcDestroy() override;

    // The frame's own command handlers, between the view and the application on the route
    // (the base handles the bar toggles). A subclass adds its handlers here and passes the
    // rest on to its base; like every handler, one asked with pHandlerInfo only answers.
    virtual BOOL OnFrameCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // True while the frame that holds this one routes a command through it: that frame then
    // goes on to the application itself, after its own handlers.
    virtual bool IsRoutedByParentFrame() const { return false; }

    CString m_strTitle;
    UINT m_nIDResource = 0;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIconId = 0;
    DWORD m_dwDockStyle = 0;
    bool m_bInRecalcLayout = false;
    bool m_bDeleting = false;
    bool m_bAutoDelete = true;
};

// Extracts the iSubString-th part of pszFullString, the parts separated by chSep. FALSE (and an
// empty result) when there is no such part.
BOOL AfxExtractSubString(CString& rString, LPCTSTR pszFullString, int iSubString,
                         char chSep = '\n');
