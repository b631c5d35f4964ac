#pragma once

#include <QToolBar>
#include <vector>

#include "presenter/qt/CQtPeer.h"

// The frame's toolbar: one button per command of the toolbar, its picture cut from the image
// strip, its tooltip the part of the command's string after "\n". A button is enabled and
// checked as the update rule decides; pointing at one shows its prompt in the status bar.
class CQtToolBarPeer : public CQtPeer
{
public:
    CQtToolBarPeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    bool HandleEvent(QObject* pWatched, QEvent* pEvent) override;
    void SyncState() override;
    bool HasCommands() const override { return true; }
    void SyncCommands() override;

private:
    QToolBar* Bar() const;
    HWND FrameWindow() const;
    void SetPrompt(UINT nID);

    CQtPresenter* m_pPresenter = nullptr;
    std::vector<UINT> m_buttons;
};
