#pragma once

#include <QMdiArea>

#include "presenter/qt/CQtPeer.h"

// The MDI client: a QMdiArea whose sub-windows are the child frames. Activation goes both
// ways: the window system's active child is the active sub-window, and a sub-window that a
// person activates becomes the window system's active child.
class CQtMdiClientPeer : public CQtPeer
{
public:
    CQtMdiClientPeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    bool TakesMousePresses() const override { return false; }
    void SyncState() override;

    // The child frame's window of a sub-window, null for none.
    static HWND ChildFrameOf(const QMdiSubWindow* pSub);
    static void SetChildFrameOf(QMdiSubWindow& sub, HWND hChild);

private:
    QMdiArea* Area() const;
    CQtPresenter* m_pPresenter = nullptr;
};
