#pragma once

#include "platform/core/CString.h"
#include "platform/core/CWnd.h"

class CControlWnd;

// The window that fills a child frame's client area. Its one child is the control window of
// the opened file, kept sized to the whole client area; it offers the context menu with
// "Show CWnd Count" and "Clear Event List".
class CChildView : public CWnd
{
public:
    CChildView();
    ~CChildView() override;

    // Passes the path on to the control window; nothing while there is none.
    void LoadDefinition(const CString& strPath);
    // The control window while its window exists, else null.
    CControlWnd* GetControlWnd() const;

    // Commands 32771 and 32772.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;

    void OnShowCWndCount();
    void OnClearEventList();

private:
    // Not owned: the control window deletes itself with its window.
    CControlWnd* m_pControlWnd;
};

// The number of windows from pRoot down, pRoot included, hidden ones too; 0 for a null root or
// one without a window.
int CountWindows(CWnd* pRoot);
