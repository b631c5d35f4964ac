#pragma once

#include "controls/CRangeModel.h"

// "SpinButton": an up-down control without a buddy; every notification raises
// "SpinButton.Click", with the model holding the position the control shows after it.
class CSpinButtonModel : public CRangeModel
{
public:
    CSpinButtonModel();
    ~CSpinButtonModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // The range and the position, each cut to 16 bits as the control keeps them.
    void PushRangeAndValue();

private:
    // Where the control's position stands once the notification has had its effect.
    int PositionAfter(int nCode, void* pExtra) const;
};
