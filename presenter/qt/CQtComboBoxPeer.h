#pragma once

#include <QComboBox>

#include "presenter/qt/CQtPeer.h"

// A drop-down list combo box. The window's height includes its drop-down list; the widget shows
// the closed box at the top of it and opens its own list. A person's pick is a choice.
class CQtComboBoxPeer : public CQtPeer
{
public:
    CQtComboBoxPeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    void SyncGeometry() override;
    void SyncState() override;

private:
    QComboBox* Combo() const;
};
