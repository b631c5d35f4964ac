#pragma once

#include "presenter/qt/CQtPeer.h"

// An IP address control: a frame like a line edit's, with a dot between each two fields. The
// four fields are the control's own edit windows, each shown by its edit peer, which reports a
// person's edit of a field as an edit of that field of the address.
class CQtIpAddressPeer : public CQtPeer
{
public:
    CQtIpAddressPeer(HWND hWnd, QWidget* pParent);

    void SyncState() override;
    bool TakesMousePresses() const override { return false; }

    // The field (0 to 3) of the address control that hEdit is, -1 when it is none.
    static int FieldOf(HWND hIpAddress, HWND hEdit);
};
