#pragma once

#include "controls/CCheckableModel.h"

// "RadioButton": a plain radio button whose mark only the model sets. Radio groups are made of
// links: a managing radio hears its members' events and clears the others when one is checked.
class CRadioButtonModel : public CCheckableModel
{
public:
    CRadioButtonModel();
    void OnControlEvent(CControlEvent* pEvent) override;
    ~CRadioButtonModel() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Clears every checked linked radio whose name is not strName, each raising its event.
    void ClearOtherRadios(const CString& strName);
};
