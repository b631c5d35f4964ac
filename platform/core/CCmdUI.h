#pragma once

#include "platform/core/WinDefs.h"

class CCmdTarget;

// The state of one command (a menu item or a toolbar button) as the command targets decide it.
class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bEnableChanged = false;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Asks the target for the command's state. A target that has no update handler but a
    // handler for the command leaves it enabled; with no handler on the route, and
    // bDisableIfNoHandler, the command is disabled.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// Whether a command routed to the target would run: the update rule above.
bool IsCommandEnabled(CCmdTarget* pTarget, UINT nID, int* pnCheck = nullptr);
