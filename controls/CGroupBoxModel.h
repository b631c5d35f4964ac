#pragma once

#include "controls/CCaptionModel.h"

// "GroupBox": a captioned frame; it raises no events and is not a tab stop.
class CGroupBoxModel : public CCaptionModel
{
public:
    CGroupBoxModel();
    ~CGroupBoxModel() override;

protected:
    bool CreateCaptionWnd(CWnd* pParent, const RECT& rect, UINT nId) override;
};
