#include "controls/CListBoxModel.h"

#include "controls/ControlWndSteps.h"
#include "platform/StandardClasses.h"

namespace
{
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_TABSTOP, LBS_NOTIFY: 0x50810001; single selection,
// not sorted.
constexpr DWORD kListBoxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
} // namespace

CListBoxModel::CListBoxModel() : m_nSelectedIndex(-1)
{
    m_strType = "ListBox";
}

CListBoxModel::~CListBoxModel() = default;

bool CListBoxModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!m_pWnd->CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOX, nullptr, kListBoxStyle, rect, pParent, nId,
                          nullptr))
        return false;
    SendFont();
    Fill();
    return true;
}

void CListBoxModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    Fill();
    ApplyVisibility();
}

BOOL CListBoxModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId || nCode != LBN_SELCHANGE)
        return FALSE;
    if (TakeSelection(m_pWnd, kListBoxMessages, m_nSelectedIndex))
        RaiseEvent("ListBox.SelectedIndexChanged");
    return TRUE;
}

void CListBoxModel::AddItem(const CString& strItem)
{
    m_items.push_back(strItem);
    ApplyToWnd();
}

void CListBoxModel::AddItems(const CStringList& items)
{
    for (const CString& strItem : items)
        AddItem(strItem);
    ApplyToWnd();
}

void CListBoxModel::SetSelectedIndex(int nIndex)
{
    if (!IsSelectableIndex(nIndex, m_items))
        return;
    m_nSelectedIndex = nIndex;
    ApplyToWnd();
}

void CListBoxModel::Fill()
{
    if (HasLiveWnd())
        FillList(m_pWnd, m_items, m_nSelectedIndex, kListBoxMessages);
}
