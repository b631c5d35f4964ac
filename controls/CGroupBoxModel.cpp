#include "controls/CGroupBoxModel.h"

#include "platform/CButton.h"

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
    CButton* pButton = dynamic_cast<CButton*>(m_pWnd);
    if (!pButton || !pButton->Create(nullptr, kGroupBoxStyle, rect, pParent, nId))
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
    CString strCaption;
    m_pWnd->GetWindowText(strCaption);
    if (strCaption != m_strText)
        m_pWnd->SetWindowText(m_strText.c_str());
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
