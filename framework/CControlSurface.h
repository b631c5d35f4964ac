#pragma once

#include "framework/CControlManager.h"
#include "platform/dialogs/CDialog.h"

// The child dialog on which the controls of the selected group live as real windows. It owns
// its control manager and deletes itself when its window is destroyed.
class CControlSurface : public CDialog
{
public:
    // Creates the dialog window from template 130 at once, as a child of pParent.
    explicit CControlSurface(CWnd* pParent);
    ~CControlSurface() override;

    void ActivateGroup(const CControlModelList& models);
    void DeactivateAll();
    CControlManager* GetManager() const { return m_pManager; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnInitDialog() override;

protected:
    // Enter and Escape in a control neither close nor hide the surface.
    void OnOK() override;
    void OnCancel() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PostNcDestroy() override;

private:
    CControlManager* m_pManager; // owned
};
