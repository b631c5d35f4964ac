/*
 * Runs the program from start-up to exit around one global application pointer, which the
 * constructor sets and the free Afx functions read. AfxWinMain initialises the application and
 * then calls Run, which handles messages until the main window is gone or a quit is requested. The
 * exit command only closes the main window; the program's end follows from IsRunning turning
 * false.
 */
#include "platform/frames/CWinApp.h"

#include "platform/core/CWindowSystem.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/Resources.h"
#include "platform/frames/WindowClasses.h"

namespace
{
CWinApp* g_pApp = nullptr;
} // namespace

CWinApp::CWinApp(LPCTSTR pszAppName)
{
    // The application object comes first in a program: its windows find their classes.
    RegisterWindowClasses();
    if (pszAppName)
    {
        m_strAppName = pszAppName;
        // The public pointer refers to the buffer of m_strAppName, so it must be taken again
        // whenever that string changes.
        m_pszAppName = m_strAppName.c_str();
    }
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // An older object that dies must not unset a newer one that has taken its place.
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitApplication()
{
    if (!m_pszAppName)
    {
        // If the title string is missing, the name becomes an empty string instead of staying
        // null.
        CResources::Instance().LoadString(AFX_IDS_APP_TITLE, m_strAppName);
        m_pszAppName = m_strAppName.c_str();
    }
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

bool CWinApp::IsRunning() const
{
    return !m_bExited && m_pMainWnd && IsWindow(m_pMainWnd->GetSafeHwnd());
}

int CWinApp::Run()
{
    CWindowSystem& system = CWindowSystem::Instance();
    // Without a live main window the loop is skipped and the program ends at once through
    // ExitInstance.
    if (IsRunning())
    {
        system.RunMessageLoop([this] { return !IsRunning(); });
        // A quit asked for while the loop ran ends the program even with the window open.
        if (IsRunning() && !system.QuitRequested())
            return 0;
    }
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    // From here on IsRunning is false, even if the main window is still open.
    m_bExited = true;
    return 0;
}

void CWinApp::SetRegistryKey(LPCTSTR pszRegistryKey)
{
    m_strRegistryKey = pszRegistryKey ? pszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey.c_str();
}

void CWinApp::SetRegistryKey(UINT nIdRegistryKey)
{
    CString strKey;
    CResources::Instance().LoadString(nIdRegistryKey, strKey);
    SetRegistryKey(strKey.c_str());
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode != CN_COMMAND || nID != ID_APP_EXIT)
        return FALSE;
    // With pHandlerInfo the caller only asks who would handle the command: the target is filled in
    // and nothing is run.
    if (pHandlerInfo)
    {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    OnAppExit();
    return TRUE;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && IsWindow(m_pMainWnd->GetSafeHwnd()))
        m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWinThread* AfxGetThread()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_pApp ? g_pApp->m_pszAppName : nullptr;
}

HINSTANCE AfxGetInstanceHandle()
{
    return HandleFromValue<HINSTANCE>(0x400000);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

int AfxWinMain()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    if (!pApp->InitApplication() || !pApp->InitInstance())
    {
        // A main window that a failed start-up left behind is taken down with it.
        if (pApp->m_pMainWnd && IsWindow(pApp->m_pMainWnd->GetSafeHwnd()))
            pApp->m_pMainWnd->DestroyWindow();
        // The exit code is dropped here: a failed start always ends with -1.
        pApp->ExitInstance();
        return -1;
    }
    return pApp->Run();
}
