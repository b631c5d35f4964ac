#pragma once

#include "controls/CListModel.h"

// "ComboBox": a drop-down list; raises "ComboBox.SelectedIndexChanged" when a person picks another
// item.
class CComboBoxModel : public CListModel
{
public:
    CComboBoxModel();
    ~CComboBoxModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
};
