/*
 * Routes a command through a target's OnCmdMsg to find its state. IsCommandEnabled runs DoUpdate
 * on a fresh CCmdUI, which handlers change through Enable and SetCheck.
 */
#include "platform/core/CCmdUI.h"

#include "platform/core/CWnd.h"

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn;
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    m_bEnableChanged = false;
    if (!pTarget)
    {
        Enable(FALSE);
        return;
    }
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr) && m_bEnableChanged)
        return;
    // An update handler that only set the check mark leaves m_bEnableChanged false, so the command
    // route still decides.
    if (bDisableIfNoHandler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info;
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info) ? TRUE : FALSE);
    }
}

bool IsCommandEnabled(CCmdTarget* pTarget, UINT nID, int* pnCheck)
{
    CCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(pTarget, TRUE);
    if (pnCheck)
        *pnCheck = state.m_nCheck;
    return state.m_bEnabled != FALSE;
}
