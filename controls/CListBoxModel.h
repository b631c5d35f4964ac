#pragma once

#include "controls/CListModel.h"

// "ListBox": a single-selection list; raises "ListBox.SelectedIndexChanged" when a person picks
// another item.
class CListBoxModel : public CListModel
{
public:
    CListBoxModel();
    ~CListBoxModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
};
