#pragma once

#include "controls/ModelWindowSteps.h"
#include "framework/CControlModel.h"

// What the two list types share: an ordered item list and a selected index, written into the
// window as a whole at every apply, and a selection-change notification that becomes the type's
// event only when the index really changed. Each type makes its own window.
class CListModel : public CControlModel
{
public:
    ~CListModel() override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void AddItem(const CString& strItem);
    void AddItems(const CStringList& items);
    // The same, taking the list itself when the model has no items and no live window yet, as
    // when a file gives them.
    void AddItems(CStringList&& items);
    // Ignored for an index below -1 or not below the number of items.
    void SetSelectedIndex(int nIndex);
    const CStringList& GetItems() const { return m_items; }
    int GetSelectedIndex() const { return m_nSelectedIndex; }

protected:
    CListModel(const CControlTypeName& type, const ListMessages& messages, int nSelChangeCode,
               const char* pszEvent);

    // Clears the window's list, appends every item and selects the model's index.
    void Fill();

    CStringList m_items;
    int m_nSelectedIndex;

private:
    const ListMessages& m_messages;
    const int m_nSelChangeCode;
    const char* const m_pszEvent;
};
