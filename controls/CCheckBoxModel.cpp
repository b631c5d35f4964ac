#include "controls/CCheckBoxModel.h"

#include "controls/ControlWndSteps.h"

namespace
{
constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX; // 0x50010003
}

CCheckBoxModel::CCheckBoxModel() : m_strText("CheckBox"), m_bChecked(false)
{
    m_strType = "CheckBox";
}

CCheckBoxModel::~CCheckBoxModel() = default;

bool CCheckBoxModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!CreateButtonWnd(m_pWnd, kCheckBoxStyle, rect, pParent, nId))
        return false;
    SendFont();
    m_pWnd->SetWindowText(m_strText.c_str());
    SendCheck(m_pWnd, m_bChecked);
    return true;
}

void CCheckBoxModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    SyncWndText(m_pWnd, m_strText);
    SendCheck(m_pWnd, m_bChecked);
    ApplyVisibility();
}

BOOL CCheckBoxModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    if (nCode != BN_CLICKED)
        return FALSE;
    // Every click is reported, without comparing with what the model held.
    m_bChecked = m_pWnd->SendMessage(BM_GETCHECK) > 0;
    RaiseEvent("CheckBox.CheckedChanged");
    return TRUE;
}

void CCheckBoxModel::SetText(const CString& strText)
{
    m_strText = strText;
    ApplyToWnd();
}

void CCheckBoxModel::SetChecked(bool bChecked)
{
    m_bChecked = bChecked;
    ApplyToWnd();
}
