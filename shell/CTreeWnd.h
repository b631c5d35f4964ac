#pragma once

#include <map>

#include "framework/CControlGroup.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/core/CWnd.h"

// The group tree pane: a tree control inside a frame painted in the dialog face colour, one
// item per group of the opened file. When the person selects another item it posts
// WM_GROUPCHANGED to its owner.
class CTreeWnd : public CWnd
{
public:
    CTreeWnd();
    ~CTreeWnd() override;

    // Inserts a top-level group with all its sub-groups, collapsed, and makes sure the first
    // top-level item ever inserted is the selected one. Nothing before the tree control exists.
    void InsertGroup(CControlGroup* pGroup);
    // The group of the item last seen selected; null when there is none.
    CControlGroup* GetSelectedGroup() const;
    CControlGroup* FindGroup(HTREEITEM hItem) const;
    // The window that hears WM_GROUPCHANGED; only its handle is used.
    void SetOwner(CWnd* pOwner);

    CTreeCtrl* GetTreeCtrl() const { return m_pTreeCtrl; }
    void GetInnerRect(LPRECT pRect) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PostNcDestroy() override;

private:
    // Handles are compared as the numbers they are.
    struct ItemLess
    {
        bool operator()(HTREEITEM a, HTREEITEM b) const { return HandleValue(a) < HandleValue(b); }
    };

    void InsertGroupItem(HTREEITEM hParent, CControlGroup* pGroup);
    void OnSelChanged();

    CTreeCtrl* m_pTreeCtrl;
    HTREEITEM m_hSelectedItem;
    HTREEITEM m_hFirstRootItem;
    int m_nBorder;
    std::map<HTREEITEM, CControlGroup*, ItemLess> m_itemToGroup; // groups not owned
    CWnd* m_pOwner;                                              // not owned
};
