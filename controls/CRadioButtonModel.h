#pragma once

#include "framework/CControlModel.h"

// "RadioButton": a plain radio button whose mark only the model sets. Radio groups are made of
// links: a managing radio hears its members' events and clears the others when one is checked.
class CRadioButtonModel : public CControlModel
{
public:
    CRadioButtonModel();
    void OnControlEvent(CControlEvent* pEvent) override;
    ~CRadioButtonModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetText(const CString& strText);
    void SetChecked(bool bChecked);
    const CString& GetText() const { return m_strText; }
    bool IsChecked() const { return m_bChecked; }

    // Clears every checked linked radio whose name is not strName, each raising its event.
    void ClearOtherRadios(const CString& strName);

protected:
    CString m_strText;
    bool m_bChecked;
};
