/*
 * Hosts the shown controls in a dialog, leaving their activation to the control manager and
 * offering it each routed command first.
 */
#include "framework/CControlSurface.h"

#include "resources/ProgramResources.h"

CControlSurface::CControlSurface(CWnd* pParent)
    : CDialog(IDD_CONTROL_SURFACE, pParent), m_pManager(new CControlManager)
{
    m_pManager->SetSurface(this);
    Create(IDD_CONTROL_SURFACE, pParent);
}

CControlSurface::~CControlSurface()
{
    m_pManager->SetSurface(nullptr);
    delete m_pManager;
    m_pManager = nullptr;
}

void CControlSurface::ActivateGroup(const CControlModelList& models)
{
    m_pManager->ActivateGroup(models);
}

void CControlSurface::DeactivateAll()
{
    m_pManager->DeactivateAll();
}

BOOL CControlSurface::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // An ID without an active model, or a command its model leaves unhandled, falls through to the
    // dialog.
    if (m_pManager && m_pManager->RouteCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CControlSurface::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CControlSurface::OnOK() {}

void CControlSurface::OnCancel() {}

void CControlSurface::OnSize(UINT, int, int)
{
    Default();
}

void CControlSurface::PostNcDestroy()
{
    // The window is gone by now; the surface must come from new, and nothing may touch it
    // afterwards.
    delete this;
}
