#pragma once

#include <QLabel>
#include <QPointer>
#include <vector>

#include "presenter/qt/CQtPeer.h"

// The frame's status bar: the message pane ("Ready", or the prompt of the command pointed at)
// and one sunken pane per indicator.
class CQtStatusBarPeer : public CQtPeer
{
public:
    CQtStatusBarPeer(HWND hWnd, QWidget* pParent);

    void SyncText() override;
    void SyncState() override;

    QString MessageText() const;
    QStringList IndicatorTexts() const;

private:
    QPointer<QLabel> m_pMessage;
    std::vector<QPointer<QLabel>> m_indicators;
};
