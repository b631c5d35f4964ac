#pragma once

#include "controls/CCaptionModel.h"

// "Label": static text; it raises no events.
class CLabelModel : public CCaptionModel
{
public:
    CLabelModel();
    ~CLabelModel() override;

protected:
    bool CreateCaptionWnd(CWnd* pParent, const RECT& rect, UINT nId) override;
};
