#include "controls/CGroupBoxModel.h"

#include "controls/ControlWndSteps.h"

namespace
{
constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX; // 0x50000007
}

CGroupBoxModel::CGroupBoxModel() : m_strText("GroupBox")
{
    m_strType = "GroupBox";
}

CGroupBoxModel::~CGroupBoxModel() = default;

bool CGroupBoxModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!CreateButtonWnd(m_pWnd, kGroupBoxStyle, rect, pParent, nId))
        return false;
    // The frame must not paint over the controls that lie inside it.
    m_pWnd->ModifyStyleEx(0, WS_EX_TRANSPARENT, 0);
    SendFont();
    m_pWnd->SetWindowText(m_strText.c_str());
    return true;
}

void CGroupBoxModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    SyncWndText(m_pWnd, m_strText);
    ApplyVisibility();
}

BOOL CGroupBoxModel::HandleCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*)
{
    return FALSE;
}

void CGroupBoxModel::SetText(const CString& strText)
{
    m_strText = strText;
    ApplyToWnd();
}
