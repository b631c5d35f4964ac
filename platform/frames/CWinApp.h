#pragma once

#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

// The one application object of the program: it owns the start-up sequence, knows the main
// window and is the last target of every command route.
//
// The program derives its own class from it and makes one global instance; the newest living
// instance is the application. Start-up runs InitApplication, then InitInstance, then Run
// (AfxWinMain does the three in order). A presenter that drives its own event loop calls
// InitApplication and InitInstance itself, pumps the window system, and watches IsRunning().
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(LPCTSTR pszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // The main window; the frame clears it when its window is destroyed.
    CWnd* m_pMainWnd = nullptr;
    // How the main window is first shown.
    int m_nCmdShow = SW_SHOWNORMAL;
    // The application's title (string AFX_IDS_APP_TITLE unless the constructor was given one).
    LPCTSTR m_pszAppName = nullptr;
    // The registry key named by SetRegistryKey, null until then. Nothing is ever stored under
    // it: the program keeps no settings.
    LPCTSTR m_pszRegistryKey = nullptr;

    // Reads the application title from the string table when no name was given.
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    // Handles what is queued until the main window is gone; returns ExitInstance's code once
    // the program has ended, 0 while it still runs (a presenter's loop takes over then).
    virtual int Run();
    virtual int ExitInstance();

    // True from a successful start until the main window is gone or the program quit.
    bool IsRunning() const;
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    void SetRegistryKey(LPCTSTR pszRegistryKey);
    void SetRegistryKey(UINT nIdRegistryKey);
    // Kept for the program's start-up sequence; the look of the controls needs no switching.
    BOOL Enable3dControls() { return TRUE; }

    // The application's own commands: Exit. A program's subclass handles its commands first
    // and passes the rest on to this one.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Exit: closes the main window, which ends the program.
    void OnAppExit();

private:
    friend int AfxWinMain();
    CString m_strAppName;
    CString m_strRegistryKey;
    bool m_bExited = false;
};

// The application's thread object is the application itself: the program has one thread.
using CWinThread = CWinApp;

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The application's main window, null when there is no application or no main window.
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// The program's own resources are the resource tables; the instance handle only names them.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The start-up sequence of the application object: InitApplication, InitInstance, then Run.
// A failed InitInstance destroys a main window it left behind and ends with ExitInstance.
int AfxWinMain();
