#pragma once

#include "presenter/qt/CQtPeer.h"

// A window of a class without a widget of its own (panes, views, the control window): a widget
// that draws the window's edges and replays what the window drew in its last paint pass.
class CQtPlainPeer : public CQtPeer
{
public:
    CQtPlainPeer(HWND hWnd, QWidget* pParent);

    void SyncGeometry() override;
    void SyncPaint() override;
    void SyncStyle() override;

private:
    bool m_bFixedSize = false;
};
