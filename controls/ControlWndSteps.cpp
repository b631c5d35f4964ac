/*
 * Writes items and selection to a list window and reads the selection back, taking the message
 * numbers from the caller's table.
 */
#include "controls/ControlWndSteps.h"

void FillList(CWnd* pWnd, const CStringList& items, int nSelectedIndex,
              const ListMessages& messages)
{
    pWnd->SendMessage(messages.nResetContent);
    // Index -1 appends, so each item's index in the window matches its index in items.
    for (const CString& strItem : items)
        pWnd->SendMessage(messages.nInsertString, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(strItem.c_str()));
    pWnd->SendMessage(messages.nSetCurSel, static_cast<WPARAM>(nSelectedIndex), 0);
}

bool TakeSelection(CWnd* pWnd, const ListMessages& messages, int& nSelectedIndex)
{
    const int nSelected = static_cast<int>(pWnd->SendMessage(messages.nGetCurSel));
    if (nSelected == nSelectedIndex)
        return false;
    nSelectedIndex = nSelected;
    return true;
}

bool IsSelectableIndex(int nIndex, const CStringList& items)
{
    // With three items, -1 to 2 pass and 3 fails; an empty list accepts only -1.
    return nIndex >= -1 && nIndex < static_cast<int>(items.size());
}
