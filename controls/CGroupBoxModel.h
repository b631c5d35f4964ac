#pragma once

#include "framework/CControlModel.h"

// "GroupBox": a captioned frame; it raises no events and is not a tab stop.
class CGroupBoxModel : public CControlModel
{
public:
    CGroupBoxModel();
    ~CGroupBoxModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetText(const CString& strText);
    const CString& GetText() const { return m_strText; }

protected:
    CString m_strText;
};
