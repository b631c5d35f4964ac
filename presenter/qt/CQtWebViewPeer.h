#pragma once

#include <QLabel>

#include "presenter/qt/CQtPeer.h"

// A web view without a web engine: it shows the address it was asked for and reports each
// navigation finished at that address (the home page's for the home page), once Qt is back in
// its loop, as an engine would.
class CQtWebViewPeer : public CQtPeer
{
public:
    CQtWebViewPeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    void SyncNavigation() override;

private:
    CQtPresenter* m_pPresenter = nullptr;
    int m_nRequestsSeen = 0;
};
