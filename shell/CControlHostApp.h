#pragma once

#include "platform/core/CString.h"
#include "platform/frames/CWinApp.h"

class CChildFrame;

// The application: it starts the main frame and handles "Open" and "About". The program makes
// one instance for its whole run; a test may make one after another, each after the last is
// gone. Its destructor takes down a main frame that is still open, so no window outlives it.
class CControlHostApp : public CWinApp
{
public:
    CControlHostApp();
    ~CControlHostApp() override;

    // Registers the program's resources, then makes and shows the main frame. FALSE when the
    // main frame could not be made.
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Asks for a file and opens it in a new child frame.
    void OnFileOpen();
    void OnAppAbout();
    // Opens the file at strPath in a new child frame titled strFileName, whether or not it
    // loads; null when no child frame could be made.
    CChildFrame* OpenDefinition(const CString& strPath, const CString& strFileName);

    HMENU GetMDIMenu() const { return m_hMDIMenu; }
    HACCEL GetMDIAccel() const { return m_hMDIAccel; }

protected:
    // Menu 129, shared by every child frame.
    HMENU m_hMDIMenu;
    // Always empty: the program has no accelerator table 129, so every key goes to the main
    // frame's table.
    HACCEL m_hMDIAccel;
};
