#pragma once

#include <QListWidget>

#include "presenter/qt/CQtPeer.h"

// A single-selection list box. Only a row the person presses becomes a choice; the rows shown
// are set with the widget's signals blocked.
class CQtListBoxPeer : public CQtPeer
{
public:
    CQtListBoxPeer(HWND hWnd, QWidget* pParent);

    std::vector<QObject*> InputObjects() const override;
    void Connect(CQtPresenter& presenter) override;
    void SyncState() override;

private:
    QListWidget* List() const;
};
