#include "controls/CComboBoxModel.h"

#include "controls/ControlWndSteps.h"
#include "platform/CComboBox.h"

namespace
{
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_VSCROLL, WS_TABSTOP, CBS_DROPDOWNLIST: 0x50A10003.
constexpr DWORD kComboBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
} // namespace

CComboBoxModel::CComboBoxModel() : m_nSelectedIndex(-1)
{
    m_strType = "ComboBox";
}

CComboBoxModel::~CComboBoxModel() = default;

bool CComboBoxModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    CComboBox* pCombo = dynamic_cast<CComboBox*>(m_pWnd);
    // The rectangle holds the closed box and its drop-down list.
    if (!pCombo || !pCombo->Create(kComboBoxStyle, rect, pParent, nId))
        return false;
    SendFont();
    Fill();
    return true;
}

void CComboBoxModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    Fill();
    ApplyVisibility();
}

BOOL CComboBoxModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId || nCode != CBN_SELCHANGE)
        return FALSE;
    if (TakeSelection(m_pWnd, kComboBoxMessages, m_nSelectedIndex))
        RaiseEvent("ComboBox.SelectedIndexChanged");
    return TRUE;
}

void CComboBoxModel::AddItem(const CString& strItem)
{
    m_items.push_back(strItem);
    ApplyToWnd();
}

void CComboBoxModel::AddItems(const CStringList& items)
{
    for (const CString& strItem : items)
        AddItem(strItem);
    ApplyToWnd();
}

void CComboBoxModel::SetSelectedIndex(int nIndex)
{
    if (!IsSelectableIndex(nIndex, m_items))
        return;
    m_nSelectedIndex = nIndex;
    ApplyToWnd();
}

void CComboBoxModel::Fill()
{
    if (HasLiveWnd())
        FillList(m_pWnd, m_items, m_nSelectedIndex, kComboBoxMessages);
}
