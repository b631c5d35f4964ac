#pragma once

// Resources and small window classes shared by the frame, MDI, control-bar and application
// tests. Each fixture registers the resources again, as the resource tables are one per process
// and other tests may register other tables under the same numbers.

#include <algorithm>
#include <vector>

#include "platform/core/CCmdUI.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/CMenu.h"
#include "platform/frames/CStatusBar.h"
#include "platform/frames/CToolBar.h"
#include "platform/frames/CWinApp.h"
#include "platform/frames/Resources.h"

namespace frametest
{
constexpr UINT kMainResource = 128;
constexpr UINT kChildResource = 129;

inline MenuItemDef Item(const char* pszText, UINT nId)
{
    return MenuItemDef{pszText, nId, {}, false};
}

inline MenuItemDef Popup(const char* pszText, std::vector<MenuItemDef> items)
{
    return MenuItemDef{pszText, 0, std::move(items), true};
}

inline void RegisterResources()
{
    CResources& r = CResources::Instance();
    r.AddMenu(MenuDef{kMainResource,
                      {Popup("&File", {Item("&New", ID_FILE_NEW), Item("&Open...", ID_FILE_OPEN),
                                       MenuItemDef{}, Item("E&xit", ID_APP_EXIT)}),
                       Popup("&View", {Item("&Toolbar", ID_VIEW_TOOLBAR),
                                       Item("&Status Bar", ID_VIEW_STATUS_BAR)})}});
    r.AddMenu(
        MenuDef{kChildResource,
                {Popup("&File", {Item("&Open...", ID_FILE_OPEN), Item("&Close", ID_FILE_CLOSE)}),
                 Popup("&Edit", {Item("&Copy\tCtrl+C", ID_EDIT_COPY)}),
                 Popup("&Window", {Item("&Cascade", ID_WINDOW_CASCADE),
                                   Item("&Tile", ID_WINDOW_TILE_HORZ)})}});
    r.AddAccelerators(AcceleratorTableDef{kMainResource,
                                          {
                                              {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                                              {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                              {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                              {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
                                              {FVIRTKEY, VK_F6, ID_NEXT_PANE},
                                          }});
    r.AddToolbar(ToolbarDef{
        kMainResource,
        16,
        15,
        {ID_FILE_NEW, ID_SEPARATOR, ID_EDIT_CUT, ID_FILE_OPEN, ID_SEPARATOR, ID_APP_ABOUT},
        "toolbar.png"});
    r.AddIcon(IconDef{kMainResource, "icon16.png", "icon32.png"});
    r.AddString(kMainResource, "Brindlecove");
    r.AddString(kChildResource, "\nBrindlecove\nBrindlecove");
    r.AddString(AFX_IDS_APP_TITLE, "Brindlecove");
    r.AddString(AFX_IDS_IDLEMESSAGE, "Ready");
    r.AddString(ID_FILE_OPEN, "Open XML file\nOpen");
    r.AddString(ID_APP_EXIT, "Quit the application; prompts to save documents\nExit");
    r.AddString(ID_INDICATOR_CAPS, "CAP");
    r.AddString(ID_INDICATOR_NUM, "NUM");
    r.AddString(ID_INDICATOR_SCRL, "SCRL");
}

// Records which targets were offered a command and which ran it.
struct CommandTrace
{
    std::vector<CString> offered; // plain commands, as they were offered
    std::vector<CString> ran;
};

// Handles the commands it is given and writes what it is offered into the trace.
class CommandHandlers
{
public:
    CommandHandlers(CString strName, CommandTrace* pTrace)
        : m_strName(std::move(strName)), m_pTrace(pTrace)
    {
    }

    std::vector<UINT> m_handled;
    // Handled commands whose update handler disables them.
    std::vector<UINT> m_disabled;

    BOOL Offer(CCmdTarget* pTarget, UINT nID, int nCode, void* pExtra,
               AFX_CMDHANDLERINFO* pHandlerInfo)
    {
        // An update without its CCmdUI has nothing to disable.
        if (nCode == CN_UPDATE_COMMAND_UI && pExtra &&
            std::find(m_disabled.begin(), m_disabled.end(), nID) != m_disabled.end())
        {
            static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
            return TRUE;
        }
        if (nCode != CN_COMMAND)
            return FALSE;
        if (!pHandlerInfo && m_pTrace)
            m_pTrace->offered.push_back(m_strName);
        if (std::find(m_handled.begin(), m_handled.end(), nID) == m_handled.end())
            return FALSE;
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = pTarget;
            return TRUE;
        }
        if (m_pTrace)
            m_pTrace->ran.push_back(m_strName);
        return TRUE;
    }

private:
    CString m_strName;
    CommandTrace* m_pTrace;
};

class CTestApp : public CWinApp
{
public:
    explicit CTestApp(CommandTrace* pTrace = nullptr) : m_handlers("app", pTrace) {}
    CommandHandlers m_handlers;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_handlers.Offer(this, nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A view: the first pane of a frame, which takes commands before its frame.
class CTestView : public CWnd
{
public:
    explicit CTestView(CommandTrace* pTrace = nullptr) : m_handlers("view", pTrace) {}
    CommandHandlers m_handlers;
    std::vector<UINT> m_keys; // the keys that reached the view
    CString m_strTyped;       // the characters that reached it

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        return m_handlers.Offer(this, nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    void OnKeyDown(UINT nChar, UINT, UINT) override { m_keys.push_back(nChar); }
    void OnChar(UINT nChar, UINT, UINT) override { m_strTyped += static_cast<char>(nChar); }
};

// The main frame with a toolbar and a status bar, as a program makes it.
class CTestMainFrame : public CMDIFrameWnd
{
public:
    explicit CTestMainFrame(CommandTrace* pTrace = nullptr) : m_handlers("main", pTrace) {}
    CommandHandlers m_handlers;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    bool m_bBars = true;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        if (!m_bBars)
            return 0;
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, 0x50402834, CRect(0, 0, 0, 0),
                                   AFX_IDW_TOOLBAR) ||
            !m_wndToolBar.LoadToolBar(kMainResource))
            return -1;
        const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                   ID_INDICATOR_SCRL};
        if (!m_wndStatusBar.Create(this, 0x50008200, AFX_IDW_STATUS_BAR) ||
            !m_wndStatusBar.SetIndicators(indicators, 4))
            return -1;
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        return 0;
    }

    BOOL OnFrameCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_handlers.Offer(this, nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return CMDIFrameWnd::OnFrameCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// A child frame with a view over its whole client area, as the program's child frame has.
class CTestChildFrame : public CMDIChildWnd
{
public:
    CTestChildFrame() : m_handlers("child", s_pTrace), m_wndView(s_pTrace) {}
    // The trace of the next child frames made (they are made without arguments).
    static inline CommandTrace* s_pTrace = nullptr;
    static inline int s_nLiving = 0;

    CommandHandlers m_handlers;
    CTestView m_wndView;
    std::vector<CString> m_activations; // "on" / "off" as WM_MDIACTIVATE said
    CString m_strTextAtCreation;

protected:
    // Its own handlers, after its view and before the main frame.
    BOOL OnFrameCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_handlers.Offer(this, nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        if (nID == ID_FILE_CLOSE && nCode == CN_COMMAND)
        {
            if (!pHandlerInfo)
                SendMessage(WM_CLOSE);
            return TRUE;
        }
        return CMDIChildWnd::OnFrameCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        if (!CMDIChildWnd::PreCreateWindow(cs))
            return FALSE;
        cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
        cs.lpszClass = AfxRegisterWndClass(0);
        return TRUE;
    }
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CMDIChildWnd::OnCreate(lpcs) == -1)
            return -1;
        ++s_nLiving;
        GetWindowText(m_strTextAtCreation);
        return m_wndView.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST)
                   ? 0
                   : -1;
    }
    void OnDestroy() override
    {
        --s_nLiving;
        CMDIChildWnd::OnDestroy();
    }
    void OnMDIActivate(BOOL bActivate, CWnd*, CWnd*) override
    {
        m_activations.push_back(bActivate ? "on" : "off");
    }
};
} // namespace frametest
