#include "framework/CControlManager.h"

#include "framework/CControlSurface.h"
#include "framework/CControlTypeRegistry.h"
#include "framework/CWindowPool.h"

CControlManager::CControlManager() : m_pPool(new CWindowPool), m_pRegistry(new CControlTypeRegistry)
{
    m_font.CreatePointFont(80, "MS Sans Serif", nullptr);
}

CControlManager::~CControlManager()
{
    m_pSurface = nullptr;
    m_byName.clear();
    m_byId.clear();
    for (CControlModel* pModel : m_active)
    {
        // The model is told first, so that it holds no pointer to the deleted window object
        // for the short time until its own deletion.
        if (CWnd* pWnd = pModel->GetWnd())
        {
            pModel->DetachWnd();
            delete pWnd;
        }
    }
    m_active.clear();
    delete m_pRegistry;
    m_pRegistry = nullptr;
    delete m_pPool;
    m_pPool = nullptr;
    m_font.DeleteObject();
}

void CControlManager::ActivateControl(CControlModel* pModel)
{
    if (!pModel || pModel->GetName().IsEmpty() || pModel->GetType().IsEmpty())
        return;
    if (m_byName.count(pModel->GetName()))
        return;

    CWnd* pWnd = m_pPool->Take(pModel->GetType());
    if (!pWnd)
        pWnd = m_pRegistry->NewWnd(pModel->GetType());
    if (!pWnd)
        return;

    pModel->AttachWnd(pWnd);
    pModel->AttachFont(&m_font);
    m_active.push_back(pModel);
    m_byName[pModel->GetName()] = pModel;
    if (!IsWindow(pWnd->m_hWnd))
        pModel->CreateWnd(m_pSurface, NextCtrlId());
    if (pModel->GetCtrlId() != 0)
        m_byId[pModel->GetCtrlId()] = pModel;
    pModel->ApplyToWnd();
    ::SetWindowPos(pWnd->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CControlManager::ActivateGroup(const CControlModelList& models)
{
    for (CControlModel* pModel : models)
        ActivateControl(pModel);
}

void CControlManager::DeactivateAll()
{
    m_byName.clear();
    m_byId.clear();
    for (CControlModel* pModel : m_active)
        DeactivateControl(pModel);
    m_active.clear();
}

void CControlManager::DeactivateControl(CControlModel* pModel)
{
    CWnd* pWnd = pModel->GetWnd();
    pModel->DetachWnd();
    if (!pWnd)
        return;
    if (pModel->GetType() == "WebBrowser")
        ParkOffScreen(pWnd);
    else
    {
        if (pModel->GetType() == "Button")
            pWnd->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        HideIfVisible(pWnd);
    }
    m_pPool->Put(pModel->GetType(), pWnd);
}

BOOL CControlManager::RouteCmdMsg(UINT nID, int nCode, void* pExtra,
                                  AFX_CMDHANDLERINFO* pHandlerInfo)
{
    auto it = m_byId.find(nID);
    if (it == m_byId.end() || !it->second)
        return FALSE;
    return it->second->HandleCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CControlModel* CControlManager::FindActive(const CString& strName) const
{
    auto it = m_byName.find(strName);
    return it == m_byName.end() ? nullptr : it->second;
}

CControlModel* CControlManager::FindActive(UINT nID) const
{
    auto it = m_byId.find(nID);
    return it == m_byId.end() ? nullptr : it->second;
}
