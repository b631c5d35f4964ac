#pragma once

#include "platform/core/CString.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinDefs.h"

// Steps that several control models take with their windows in the same way. Each works on a
// live window that the model passes in; the model keeps its own state and raises its own events.

// Creates the window object as a button of the style; false when it is not a button or the
// window cannot be made.
bool CreateButtonWnd(CWnd* pWnd, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId);

// Sets the window text only when it differs, so an apply that changes nothing sends no text.
void SyncWndText(CWnd* pWnd, const CString& strText);

// BM_SETCHECK with the model's mark.
void SendCheck(CWnd* pWnd, bool bChecked);

// The messages a list model sends to its window: a combo box and a list box take the same steps
// under different message numbers.
struct ListMessages
{
    UINT nResetContent;
    UINT nInsertString;
    UINT nSetCurSel;
    UINT nGetCurSel;
};

inline constexpr ListMessages kComboBoxMessages{CB_RESETCONTENT, CB_INSERTSTRING, CB_SETCURSEL,
                                                CB_GETCURSEL};
inline constexpr ListMessages kListBoxMessages{LB_RESETCONTENT, LB_INSERTSTRING, LB_SETCURSEL,
                                               LB_GETCURSEL};

// Clears the window's list, appends every item and selects nSelectedIndex. The window gets the
// whole list every time, so a pooled window keeps nothing of its past.
void FillList(CWnd* pWnd, const CStringList& items, int nSelectedIndex,
              const ListMessages& messages);

// Reads the window's selection into nSelectedIndex; true when it moved.
bool TakeSelection(CWnd* pWnd, const ListMessages& messages, int& nSelectedIndex);

// -1 (nothing selected) or the index of an item.
bool IsSelectableIndex(int nIndex, const CStringList& items);
