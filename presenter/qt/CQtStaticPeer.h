#pragma once

#include <QLabel>

#include "presenter/qt/CQtPeer.h"

class CQtStaticPeer : public CQtPeer
{
public:
    CQtStaticPeer(HWND hWnd, QWidget* pParent);

    void SyncText() override;
};
