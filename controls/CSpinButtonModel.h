#pragma once

#include "framework/CControlModel.h"

// "SpinButton": an up-down control without a buddy; every notification raises
// "SpinButton.Click" with the position the control reports at that moment.
class CSpinButtonModel : public CControlModel
{
public:
    CSpinButtonModel();
    ~CSpinButtonModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetMinimum(int nMinimum);
    void SetMaximum(int nMaximum);
    void SetValue(int nValue);
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int GetValue() const { return m_nValue; }

protected:
    // The range and the position, each cut to 16 bits as the control keeps them.
    void PushRangeAndValue();

    int m_nMinimum;
    int m_nMaximum;
    int m_nValue;
};
