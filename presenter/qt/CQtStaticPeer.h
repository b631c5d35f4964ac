#pragma once

#include <QLabel>

#include "presenter/qt/CQtPeer.h"

// A static control: its text from the top-left corner down, or with SS_ICON the icon that
// its text names.
class CQtStaticPeer : public CQtPeer
{
public:
    CQtStaticPeer(HWND hWnd, QWidget* pParent);

    void SyncText() override;
    void SyncStyle() override;
};
