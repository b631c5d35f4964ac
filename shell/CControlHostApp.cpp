#include "shell/CControlHostApp.h"

#include "platform/frames/AfxRes.h"
#include "platform/dialogs/CFileDialog.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/frames/CMenu.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/controls/HostedControls.h"
#include "resources/ProgramResources.h"
#include "shell/CAboutDlg.h"
#include "shell/CChildFrame.h"
#include "shell/CMainFrame.h"

namespace
{
// WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE: the caption names the active child frame.
constexpr DWORD kMainFrameStyle = 0x00CF8000;
constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";
constexpr const char* kFileFilter = "XML files (*.xml)|*.xml|All files (*.*)|*.*||";
} // namespace

CControlHostApp::CControlHostApp() : m_hMDIMenu(nullptr), m_hMDIAccel(nullptr) {}

CControlHostApp::~CControlHostApp()
{
    // Child frames show the shared menu, so they go before it.
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd()))
        m_pMainWnd->DestroyWindow();
    if (m_hMDIMenu)
        ::DestroyMenu(m_hMDIMenu);
    m_hMDIMenu = nullptr;
}

BOOL CControlHostApp::InitInstance()
{
    RegisterProgramResources();
    // The WebBrowser control type is a hosted control.
    AfxEnableControlContainer();
    Enable3dControls();
    // Named only: the program reads and writes no settings.
    SetRegistryKey(kRegistryKey);

    CMainFrame* pFrame = new CMainFrame;
    m_pMainWnd = pFrame;
    // A frame that fails to load has ended itself (and cleared the main window).
    if (!pFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle, nullptr, nullptr))
        return FALSE;

    m_hMDIMenu = ::LoadMenu(IDR_BRINDLECOVETYPE);
    m_hMDIAccel = ::LoadAccelerators(AfxGetResourceHandle(), IDR_BRINDLECOVETYPE);

    pFrame->ShowWindow(m_nCmdShow);
    pFrame->UpdateWindow();
    return TRUE;
}

BOOL CControlHostApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && (nID == ID_FILE_OPEN || nID == ID_APP_ABOUT))
    {
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (nID == ID_FILE_OPEN)
            OnFileOpen();
        else
            OnAppAbout();
        return TRUE;
    }
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CControlHostApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

void CControlHostApp::OnFileOpen()
{
    CFileDialog dlg(TRUE, "xml", "*.xml", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kFileFilter,
                    nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    OpenDefinition(dlg.GetPathName(), dlg.GetFileName());
}

CChildFrame* CControlHostApp::OpenDefinition(const CString& strPath, const CString& strFileName)
{
    auto* pMainFrame = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
    if (!pMainFrame || !::IsWindow(pMainFrame->GetSafeHwnd()))
        return nullptr;
    // Titled "Brindlecove" (the second part of string 129) until the file name is set below.
    CMDIChildWnd* pNew = pMainFrame->CreateNewChild(RUNTIME_CLASS(CChildFrame), IDR_BRINDLECOVETYPE,
                                                    m_hMDIMenu, m_hMDIAccel);
    auto* pChild = dynamic_cast<CChildFrame*>(pNew);
    if (!pChild || !::IsWindow(pChild->GetSafeHwnd()))
        return nullptr;
    const HWND hChild = pChild->GetSafeHwnd();
    CChildView* pView = pChild->GetView();
    if (::IsWindow(pView->GetSafeHwnd()))
        pView->LoadDefinition(strPath);
    // Loading runs the file's first group; should that ever close the frame, its object is
    // gone with it.
    if (!::IsWindow(hChild))
        return nullptr;
    // Also after a failed load: the empty frame is titled with the file it was asked to show.
    pChild->SetTitle(strFileName.c_str());
    pChild->SetWindowText(strFileName.c_str());
    return pChild;
}
