#include "controls/CButtonModel.h"

#include "controls/ControlWndSteps.h"

namespace
{
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON; // 0x50010000
}

CButtonModel::CButtonModel() : m_strText("Button")
{
    m_strType = "Button";
}

CButtonModel::~CButtonModel() = default;

bool CButtonModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!CreateButtonWnd(m_pWnd, kButtonStyle, rect, pParent, nId))
        return false;
    SendFont();
    m_pWnd->SetWindowText(m_strText.c_str());
    return true;
}

void CButtonModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    SyncWndText(m_pWnd, m_strText);
    ApplyVisibility();
}

BOOL CButtonModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    if (nCode != BN_CLICKED)
        return FALSE;
    RaiseEvent("Button.Click");
    return TRUE;
}

void CButtonModel::SetText(const CString& strText)
{
    m_strText = strText;
    ApplyToWnd();
}
