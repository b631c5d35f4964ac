#pragma once

#include <QSlider>

#include "presenter/qt/CQtPeer.h"

// A trackbar: its range, position, orientation and ticks (none with TBS_NOTICKS, one per tick
// frequency with TBS_AUTOTICKS, else at the two ends). A person's drag or click moves it.
class CQtTrackbarPeer : public CQtPeer
{
public:
    CQtTrackbarPeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    void SyncState() override;
    void SyncStyle() override;

private:
    QSlider* Slider() const;
};
