/*
 * Creates a captioned control's window and writes the model's state to it. SetText stores the
 * caption before calling ApplyToWnd, which does nothing without a live window, so an early caption
 * waits in m_strText for CreateWnd.
 */
#include "controls/CCaptionModel.h"

#include "controls/ModelWindowSteps.h"

CCaptionModel::CCaptionModel(const CControlTypeName& type, DWORD dwStyle)
    : CControlModel(type), m_strText(type.Get()), m_dwStyle(dwStyle)
{
}

CCaptionModel::~CCaptionModel() = default;

bool CCaptionModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    // Derived handlers match notifications against this id; it stays set even if creation fails
    // below.
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!CreateCaptionWnd(pParent, rect, nId))
        return false;
    SendFont();
    m_pWnd->SetWindowText(m_strText.c_str());
    ApplyMark();
    return true;
}

void CCaptionModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    SyncWndText(m_pWnd, m_strText);
    ApplyMark();
    ApplyVisibility();
}

BOOL CCaptionModel::HandleCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*)
{
    return FALSE;
}

void CCaptionModel::SetText(std::string_view strText)
{
    m_strText.assign(strText);
    ApplyToWnd();
}

bool CCaptionModel::CreateCaptionWnd(CWnd* pParent, const RECT& rect, UINT nId)
{
    return CreateButtonWnd(m_pWnd, m_dwStyle, rect, pParent, nId);
}
