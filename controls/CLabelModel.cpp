#include "controls/CLabelModel.h"

#include "controls/ControlWndSteps.h"
#include "platform/CStatic.h"

namespace
{
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT; // 0x50000000
}

CLabelModel::CLabelModel() : m_strText("Label")
{
    m_strType = "Label";
}

CLabelModel::~CLabelModel() = default;

bool CLabelModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    CStatic* pStatic = dynamic_cast<CStatic*>(m_pWnd);
    if (!pStatic || !pStatic->Create(nullptr, kLabelStyle, rect, pParent, nId))
        return false;
    SendFont();
    m_pWnd->SetWindowText(m_strText.c_str());
    return true;
}

void CLabelModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    SyncWndText(m_pWnd, m_strText);
    ApplyVisibility();
}

BOOL CLabelModel::HandleCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*)
{
    return FALSE;
}

void CLabelModel::SetText(const CString& strText)
{
    m_strText = strText;
    ApplyToWnd();
}
