#pragma once

#include "controls/CCheckableModel.h"

// "CheckBox": an automatic check box that raises "CheckBox.CheckedChanged" on every click.
class CCheckBoxModel : public CCheckableModel
{
public:
    CCheckBoxModel();
    ~CCheckBoxModel() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
