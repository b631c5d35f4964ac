#pragma once

#include <QAbstractButton>

#include "presenter/qt/CQtPeer.h"

// A push button, check box or radio button. A press anywhere on the window is the window
// system's, as on the platform: it activates, takes the focus and pushes the button, and the
// release over it clicks. Qt would toggle a check box or radio button by itself, and only on its
// mark and text, so the widget never sees the mouse; its pushed look and its mark are read back
// from the window system, and a button whose class does not check itself stays as it is.
class CQtButtonPeer : public CQtPeer
{
public:
    CQtButtonPeer(HWND hWnd, QAbstractButton* pButton);

    void Connect(CQtPresenter& presenter) override;
    bool WidgetSeesMousePresses() const override { return false; }
    void SyncText() override;
    void SyncState() override;
    void SyncStyle() override;

private:
    QAbstractButton* Button() const;
};
