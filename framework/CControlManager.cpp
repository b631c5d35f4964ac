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
    m_index.Clear();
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
    if (m_index.FindName(pModel->GetName()))
        return;

    CWnd* pWnd = m_pPool->Take(pModel->GetType());
    if (!pWnd)
        pWnd = m_pRegistry->NewWnd(pModel->GetType());
    if (!pWnd)
        return;

    pModel->AttachWnd(pWnd);
    pModel->AttachFont(&m_font);
    m_active.push_back(pModel);
    m_index.SetName(pModel);
    if (!IsWindow(pWnd->m_hWnd))
        pModel->CreateWnd(m_pSurface, NextCtrlId());
    if (pModel->GetCtrlId() != 0)
        m_index.SetId(pModel->GetCtrlId(), pModel);
    pModel->ApplyToWnd();
    ::SetWindowPos(pWnd->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CControlManager::ActivateGroup(const CControlModelList& models)
{
    m_index.Reserve(m_active.size() + models.size());
    // Each model's name is looked up at a place of its own in the table; the places of the next
    // few are read from memory while this one is shown.
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < models.size(); ++i)
    {
        // The name of a model further on is fetched first, as its place depends on it.
        if (i + 2 * kAhead < models.size() && models[i + 2 * kAhead])
            __builtin_prefetch(&models[i + 2 * kAhead]->GetName());
        if (i + kAhead < models.size() && models[i + kAhead])
            m_index.PrefetchName(models[i + kAhead]->GetName());
        ActivateControl(models[i]);
    }
}

void CControlManager::DeactivateAll()
{
    m_index.Clear();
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
    CControlModel* pModel = m_index.FindId(nID);
    return pModel ? pModel->HandleCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

CControlModel* CControlManager::FindActive(const CString& strName) const
{
    return m_index.FindName(strName);
}

CControlModel* CControlManager::FindActive(UINT nID) const
{
    return m_index.FindId(nID);
}
