/*
 * Holds the window side of buttons, captions, check marks and lists; apart from the selection that
 * TakeSelection updates by reference, it keeps and changes no model state.
 */
#include "controls/ModelWindowSteps.h"

#include "platform/controls/CButton.h"

bool CreateButtonWnd(CWnd* pWnd, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId)
{
    CButton* pButton = dynamic_cast<CButton*>(pWnd);
    return pButton && pButton->Create(nullptr, dwStyle, rect, pParent, nId);
}

void SyncWndText(CWnd* pWnd, const CString& strText)
{
    CString strShown;
    pWnd->GetWindowText(strShown);
    if (strShown != strText)
        pWnd->SetWindowText(strText.c_str());
}

void SendCheck(CWnd* pWnd, bool bChecked)
{
    pWnd->SendMessage(BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void FillList(CWnd* pWnd, const CStringList& items, int nSelectedIndex,
              const ListMessages& messages)
{
    pWnd->SendMessage(messages.nResetContent);
    for (const CString& strItem : items)
        pWnd->SendMessage(messages.nInsertString, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(strItem.c_str()));
    // Sent last, since an index needs its item in place; -1 clears the selection. Selecting by
    // message sends no selection-change notification, so a refill raises no event.
    pWnd->SendMessage(messages.nSetCurSel, static_cast<WPARAM>(nSelectedIndex), 0);
}

bool TakeSelection(CWnd* pWnd, const ListMessages& messages, int& nSelectedIndex)
{
    // With nothing selected, the window answers -1 (LB_ERR or CB_ERR), which is also the model's
    // value for no selection.
    const int nSelected = static_cast<int>(pWnd->SendMessage(messages.nGetCurSel));
    if (nSelected == nSelectedIndex)
        return false;
    nSelectedIndex = nSelected;
    return true;
}

bool IsSelectableIndex(int nIndex, const CStringList& items)
{
    // The size is cast to int because -1 compared with an unsigned size would turn into a huge
    // number and be refused.
    return nIndex >= -1 && nIndex < static_cast<int>(items.size());
}
