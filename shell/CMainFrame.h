#pragma once

#include "platform/frames/CMDIFrameWnd.h"
#include "platform/frames/CStatusBar.h"
#include "platform/frames/CToolBar.h"

class CControlHostApp;

// The multiple-document main frame with its toolbar and status bar. Only the application makes
// one (it is not made through its run-time class); it deletes itself when its window goes.
class CMainFrame : public CMDIFrameWnd
{
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CToolBar& GetToolBar() { return m_wndToolBar; }
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

private:
    friend class CControlHostApp;
    CMainFrame();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
};
