#include "controls/CComboBoxModel.h"

#include "controls/ModelWindowSteps.h"
#include "platform/controls/CComboBox.h"

namespace
{
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_VSCROLL, WS_TABSTOP, CBS_DROPDOWNLIST: 0x50A10003.
constexpr DWORD kComboBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
} // namespace

CComboBoxModel::CComboBoxModel()
    : CListModel(TypeNameOf<"ComboBox">(), kComboBoxMessages, CBN_SELCHANGE,
                 "ComboBox.SelectedIndexChanged")
{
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
