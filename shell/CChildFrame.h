#pragma once

#include "platform/frames/CMDIChildWnd.h"
#include "shell/CChildView.h"

// The child frame of one opened file. It holds its view by value, routes every command to the
// view first, and closes itself on "Close". Made by the main frame through its run-time class;
// it deletes itself when its window is destroyed.
class CChildFrame : public CMDIChildWnd
{
public:
    CChildFrame();
    ~CChildFrame() override;

    CChildView* GetView() { return &m_wndView; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnFrameCmdMsg(UINT nID, int nCode, void* pExtra,
                       AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnFileClose();

private:
    CChildView m_wndView;
};
