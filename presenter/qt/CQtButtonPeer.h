#pragma once

#include <QAbstractButton>

#include "presenter/qt/CQtPeer.h"

// A push button, check box or radio button. Qt would toggle a check box or radio button on a
// click by itself; the click goes to the window system instead, and the mark is read back from
// it, so a button whose class does not check itself stays as the window system has it.
class CQtButtonPeer : public CQtPeer
{
public:
    CQtButtonPeer(HWND hWnd, QAbstractButton* pButton);

    void Connect(CQtPresenter& presenter) override;
    bool TakesMousePresses() const override { return false; }
    void SyncText() override;
    void SyncState() override;
    void SyncStyle() override;

private:
    QAbstractButton* Button() const;
};
