#pragma once

#include "controls/CCaptionModel.h"

// What the check box and the radio button share: a check mark beside the caption, sent to the
// window at creation and at every apply. Each type handles its own clicks.
class CCheckableModel : public CCaptionModel
{
public:
    ~CCheckableModel() override;

    void SetChecked(bool bChecked);
    bool IsChecked() const { return m_bChecked; }

protected:
    CCheckableModel(const CControlTypeName& type, DWORD dwStyle);
    void ApplyMark() override;

    bool m_bChecked;
};
