/*
 * Carries one string between the model and an edit window: creation and each apply write it out,
 * and a lost focus or released Enter reads it back before the event is raised. An apply in between
 * overwrites typed text that has not been read back.
 */
#include "controls/CTextBoxModel.h"

#include "controls/CTextBoxEdit.h"

namespace
{
constexpr DWORD kTextBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL; // 0x50010080
}

CTextBoxModel::CTextBoxModel() : CControlModel(TypeNameOf<"TextBox">()) {}

CTextBoxModel::~CTextBoxModel() = default;

bool CTextBoxModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    CEdit* pEdit = dynamic_cast<CEdit*>(m_pWnd);
    // A plain CEdit passes this cast too, but the Enter event depends on the code that
    // CTextBoxEdit posts.
    if (!pEdit || !pEdit->Create(kTextBoxStyle, rect, pParent, nId))
        return false;
    SendFont();
    m_pWnd->SendMessage(EM_SETREADONLY, m_bReadOnly ? 1 : 0, 0);
    m_pWnd->SetWindowText(m_strText.c_str());
    return true;
}

void CTextBoxModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    m_pWnd->SendMessage(EM_SETREADONLY, m_bReadOnly ? 1 : 0, 0);
    m_pWnd->SetWindowText(m_strText.c_str());
    ApplyVisibility();
}

BOOL CTextBoxModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    const char* pszEvent = nullptr;
    if (nCode == EN_KILLFOCUS)
        pszEvent = "TextBox.LostFocus";
    else if (nCode == EN_ENTERKEYPRESS)
        pszEvent = "TextBox.EnterKeyPress";
    else
        return FALSE;
    // The typed text reaches the model only now, before the listeners hear of it.
    m_pWnd->GetWindowText(m_strText);
    RaiseEvent(pszEvent);
    return TRUE;
}

void CTextBoxModel::SetText(std::string_view strText)
{
    // Stored before the apply, which reads the member; without a live window the text waits here
    // until CreateWnd writes it.
    m_strText.assign(strText);
    ApplyToWnd();
}
