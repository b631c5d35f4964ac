#pragma once

#include <vector>

#include "apps/session/CScriptParser.h"
#include "platform/core/CInput.h"
#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CControlHostApp;
class CMainFrame;

// What a person reads off one window: every property that a session prints or expects. A
// driver reads each from what the person sees where that shows it (a widget), else from the
// window system.
struct ShownWindow
{
    int nId = 0;
    bool bVisible = false;
    bool bEnabled = false;
    // In the parent's client coordinates.
    RECT rect{0, 0, 0, 0};
    CString strText;
    bool bChecked = false;
    int nItems = 0;
    int nSel = -1;
    int nMin = 0;
    int nMax = 0;
    int nPos = 0;
    int address[4] = {0, 0, 0, 0};
    CString strUrl;
};

// The program under a session, as the session runner drives it: started and stopped, a
// person's actions on its windows, and what a person reads off the screen. The runner finds
// the windows (by the shell's own objects) and decides what is printed; a driver delivers the
// actions (the headless one through the input API, the desktop one as Qt input events) and
// reads what they show. Each action returns once the program has settled after it.
class ISessionDriver
{
public:
    virtual ~ISessionDriver() = default;

    // The application with its main frame; null when it did not start.
    virtual CMainFrame* Start() = 0;
    // Ends the application and what it set going.
    virtual void Stop() = 0;
    // Lets the program finish what the last action set going (posted messages, navigations);
    // false with the reason when it did not finish in time.
    virtual bool Settle(CString& strError) = 0;

    // File > Open..., with the file dialog answered with the path; false when Open is not
    // available.
    virtual bool OpenFile(const CString& strPath) = 0;
    // A command from the main frame's menus; false when it is not available.
    virtual bool Command(UINT nID) = 0;
    // A command from the context menu that a right click on the window opens; false when the
    // menu did not offer it.
    virtual bool ContextCommand(HWND hWnd, UINT nID) = 0;
    // The text of every message box shown so far, oldest first.
    virtual const std::vector<CString>& MessageBoxes() const = 0;

    // A click with the left button; false when the window cannot take it (hidden, disabled).
    virtual bool Click(HWND hWnd) = 0;
    // A click into the edit, then its text replaced as a person types it.
    virtual void Type(HWND hEdit, const CString& strText) = 0;
    // A key (with Shift for a capital letter) to the window that has the focus.
    virtual void Key(const ScriptKey& key) = 0;
    // Changes made with the mouse: the press, the change, the release.
    virtual void Choose(HWND hList, int nIndex) = 0;
    virtual void SelectTreeItem(HWND hTree, HTREEITEM hItem) = 0;
    virtual void Slide(HWND hTrackbar, int nPos) = 0;
    virtual void Spin(HWND hUpDown, EArrow arrow) = 0;
    // One field of an IP address control, clicked and typed into.
    virtual void EditIpField(HWND hIpAddress, int nField, const CString& strText) = 0;
    // A click on a link in the web view, and the navigation to where it leads.
    virtual void Follow(HWND hWebView, const CString& strUrl) = 0;

    // What a person reads: the lines of a list, a frame's caption, one window's properties.
    virtual CStringList ListLines(HWND hList) = 0;
    virtual CString Caption(HWND hFrame) = 0;
    virtual ShownWindow Read(HWND hWnd) = 0;

protected:
    // Starts the application as the program starts it; its main frame, null when it did not
    // start.
    static CMainFrame* StartApplication(CControlHostApp& app);
};
