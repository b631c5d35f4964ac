#pragma once

#include "platform/core/CWnd.h"

// A dialog from a template of the resources: modeless (Create) or modal (DoModal). Its keys
// (Enter, Escape, Tab) are taken in PreTranslateMessage; IDOK and IDCANCEL, by key or by button,
// end up in OnOK and OnCancel.
class CDialog : public CWnd
{
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Modeless: the dialog window of the template with its controls, then WM_INITDIALOG. A
    // child dialog (WS_CHILD in the template) lies in pParentWnd; any other is owned by it.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modal: a pop-up owned by the parent's top-level window (else the application's main
    // window, else the window that has the focus), which is disabled while the dialog runs.
    // Returns the EndDialog result, -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);

    UINT GetTemplateID() const { return m_nIDTemplate; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    HWND ModalOwner() const;
    static void CenterOnOwner(HWND hDlg);
    int m_nModalResult = -1;
};
