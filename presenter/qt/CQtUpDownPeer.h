#pragma once

#include <QPointer>
#include <QToolButton>

#include "presenter/qt/CQtPeer.h"

// An up-down control: two arrow buttons, stacked (or side by side with UDS_HORZ). An arrow a
// person presses is one spin; holding it repeats. The position is the window system's (and its
// buddy's text, when it has one), so the widget shows nothing else.
class CQtUpDownPeer : public CQtPeer
{
public:
    CQtUpDownPeer(HWND hWnd, QWidget* pParent);

    std::vector<QObject*> InputObjects() const override;
    void Connect(CQtPresenter& presenter) override;
    void SyncStyle() override;

    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

private:
    QPointer<QToolButton> m_pUp;
    QPointer<QToolButton> m_pDown;
};
