#pragma once

#include "controls/CCaptionModel.h"

// "Button": a push button that raises "Button.Click".
class CButtonModel : public CCaptionModel
{
public:
    CButtonModel();
    ~CButtonModel() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
