#pragma once

#include <string_view>

#include "framework/CControlModel.h"

// "TextBox": a single-line edit. What the person types reaches the model only when the edit
// loses the focus ("TextBox.LostFocus") or Enter is released in it ("TextBox.EnterKeyPress").
class CTextBoxModel : public CControlModel
{
public:
    CTextBoxModel();
    ~CTextBoxModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetText(std::string_view strText);
    const CString& GetText() const { return m_strText; }

protected:
    CString m_strText;
};
