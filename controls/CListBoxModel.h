#pragma once

#include "framework/CControlModel.h"

// "ListBox": a single-selection list; raises "ListBox.SelectedIndexChanged" when a person picks
// another item.
class CListBoxModel : public CControlModel
{
public:
    CListBoxModel();
    ~CListBoxModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void AddItem(const CString& strItem);
    void AddItems(const CStringList& items);
    // Ignored for an index below -1 or not below the number of items.
    void SetSelectedIndex(int nIndex);
    const CStringList& GetItems() const { return m_items; }
    int GetSelectedIndex() const { return m_nSelectedIndex; }

protected:
    // Clears the window's list, appends every item and selects the model's index.
    void Fill();

    CStringList m_items;
    int m_nSelectedIndex;
};
