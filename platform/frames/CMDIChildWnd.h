#pragma once

#include "platform/frames/CFrameWnd.h"

class CMDIFrameWnd;

// A child frame inside the MDI client of a CMDIFrameWnd. Its first title is the second part
// of its resource string; while it is active, the main frame shows its shared menu. A mouse
// press anywhere inside it activates it.
class CMDIChildWnd : public CFrameWnd
{
public:
    CMDIChildWnd() = default;
    ~CMDIChildWnd() override;

    // The menu the main frame shows while this child is active (not owned).
    HMENU m_hMenuShared = nullptr;

    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW |
                                          FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void SetHandles(HMENU hMenu, HACCEL hAccel);

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    bool IsActive() const;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CString InitialTitle(const CString& strResource) const override;
    bool IsRoutedByParentFrame() const override;
    BOOL CreateFrameWindow(DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext) override;
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) override;
    // WM_MDIACTIVATE: this child is being activated (bActivate) or deactivated.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
};
