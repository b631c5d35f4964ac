#pragma once

#include "framework/CActiveModelIndex.h"
#include "framework/CControlModel.h"
#include "platform/core/CFont.h"
#include "platform/core/CString.h"

class CControlSurface;
class CControlTypeRegistry;
class CWindowPool;

// Places the members of a group on the control surface and takes them off again. Windows are
// never destroyed while the surface exists: a control that leaves the surface hands its window
// to the pool, and a control that arrives takes one from the pool before a new one is made.
class CControlManager
{
public:
    CControlManager();
    ~CControlManager();
    CControlManager(const CControlManager&) = delete;
    CControlManager& operator=(const CControlManager&) = delete;

    void SetSurface(CControlSurface* pSurface) { m_pSurface = pSurface; }

    void ActivateControl(CControlModel* pModel);
    // Activates each model in list order, so the first ends on top of the Z-order.
    void ActivateGroup(const CControlModelList& models);
    void DeactivateAll();
    void DeactivateControl(CControlModel* pModel);
    // Hands a routed command or notification to the active model whose window has the ID.
    BOOL RouteCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    UINT NextCtrlId() { return m_nNextCtrlId++; }

    const CControlModelList& GetActive() const { return m_active; }
    CControlModel* FindActive(const CString& strName) const;
    CControlModel* FindActive(UINT nID) const;
    CWindowPool* GetPool() const { return m_pPool; }
    CFont* GetFont() { return &m_font; }

private:
    CControlSurface* m_pSurface = nullptr; // not owned
    UINT m_nNextCtrlId = 10000;
    CFont m_font;
    CWindowPool* m_pPool;              // owned
    CControlTypeRegistry* m_pRegistry; // owned; used only to make window objects
    CControlModelList m_active;        // not owned, in activation order
    // The active models by name (exact and case-sensitive: equal bytes are the same name) and
    // by control ID.
    CActiveModelIndex m_index;
};
