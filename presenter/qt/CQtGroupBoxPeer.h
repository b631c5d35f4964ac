#pragma once

#include <QGroupBox>

#include "presenter/qt/CQtPeer.h"

// A group box frames its sibling controls; it is no parent of theirs, and mouse presses on it
// reach whatever lies beneath, as a group box lets them through on a real window system.
class CQtGroupBoxPeer : public CQtPeer
{
public:
    CQtGroupBoxPeer(HWND hWnd, QWidget* pParent);

    bool TakesMousePresses() const override { return false; }
    void SyncText() override;
};
