/*
 * Copies the window's check state into the model after a click. BS_AUTOCHECKBOX has the window
 * toggle itself before it notifies, so the handler only reads the mark.
 */
#include "controls/CCheckBoxModel.h"

namespace
{
constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX; // 0x50010003
}

CCheckBoxModel::CCheckBoxModel() : CCheckableModel(TypeNameOf<"CheckBox">(), kCheckBoxStyle) {}

CCheckBoxModel::~CCheckBoxModel() = default;

BOOL CCheckBoxModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    if (nCode != BN_CLICKED)
        return FALSE;
    // Every click is reported, without comparing with what the model held.
    m_bChecked = m_pWnd->SendMessage(BM_GETCHECK) > 0;
    // Raised after the update, so IsChecked already gives the new state.
    RaiseEvent("CheckBox.CheckedChanged");
    return TRUE;
}
