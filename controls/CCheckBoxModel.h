#pragma once

#include "framework/CControlModel.h"

// "CheckBox": an automatic check box that raises "CheckBox.CheckedChanged" on every click.
class CCheckBoxModel : public CControlModel
{
public:
    CCheckBoxModel();
    ~CCheckBoxModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetText(const CString& strText);
    void SetChecked(bool bChecked);
    const CString& GetText() const { return m_strText; }
    bool IsChecked() const { return m_bChecked; }

protected:
    CString m_strText;
    bool m_bChecked;
};
