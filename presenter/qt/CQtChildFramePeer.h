#pragma once

#include <QMdiSubWindow>
#include <QPointer>

#include "presenter/qt/CQtPeer.h"

// A child frame in the MDI client: a QMdiSubWindow whose inner widget is the frame's client
// area. Qt draws the sub-window's own title bar and edges, so the sub-window is placed with
// its inner widget on the window system's client rectangle; a person who moves or resizes it
// moves or resizes the child frame.
class CQtChildFramePeer : public CQtPeer
{
public:
    CQtChildFramePeer(HWND hWnd, QWidget* pParent);

    QWidget* ClientWidget() const override { return m_pClient; }
    std::vector<QObject*> InputObjects() const override;
    bool ReportsGeometry(QObject* pWatched) const override;
    bool WindowRectOfWidget(RECT& rcWindow) const override;
    // A press on the title bar or an edge is a press on the child frame, which activates it.
    bool TakesMousePresses() const override { return true; }
    // A person who maximizes or restores the sub-window maximizes or restores the child frame.
    void Connect(CQtPresenter& presenter) override;

    void SyncGeometry() override;
    void SyncStyle() override { SyncGeometry(); }
    void SyncText() override;

private:
    QMdiSubWindow* Sub() const;
    // Qt's frame around the inner widget.
    QMargins FrameMargins() const;

    QPointer<QWidget> m_pClient;
};
