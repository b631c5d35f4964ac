#include "controls/CCheckableModel.h"

#include "controls/ControlWndSteps.h"

// The caption default is the type name; the loader always replaces it.
CCheckableModel::CCheckableModel(const char* pszType, DWORD dwStyle)
    : m_strText(pszType), m_bChecked(false), m_dwStyle(dwStyle)
{
    m_strType = pszType;
}

CCheckableModel::~CCheckableModel() = default;

bool CCheckableModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!CreateButtonWnd(m_pWnd, m_dwStyle, rect, pParent, nId))
        return false;
    SendFont();
    m_pWnd->SetWindowText(m_strText.c_str());
    SendCheck(m_pWnd, m_bChecked);
    return true;
}

void CCheckableModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    SyncWndText(m_pWnd, m_strText);
    SendCheck(m_pWnd, m_bChecked);
    ApplyVisibility();
}

void CCheckableModel::SetText(const CString& strText)
{
    m_strText = strText;
    ApplyToWnd();
}

void CCheckableModel::SetChecked(bool bChecked)
{
    m_bChecked = bChecked;
    ApplyToWnd();
}
