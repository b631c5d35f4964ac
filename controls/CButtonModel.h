#pragma once

#include "framework/CControlModel.h"

// "Button": a push button that raises "Button.Click".
class CButtonModel : public CControlModel
{
public:
    CButtonModel();
    ~CButtonModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetText(const CString& strText);
    const CString& GetText() const { return m_strText; }

protected:
    CString m_strText;
};
