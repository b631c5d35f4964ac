#pragma once

#include <QListWidget>

#include "presenter/qt/CQtPeer.h"

// A single-selection list box. Only a row the person presses becomes a choice; the rows shown
// are set with the widget's signals blocked, and bringing them in line scrolls the list only
// where the window's selection moved, as the platform's list box scrolls a selected row into
// view and nothing else. Sideways the list scrolls over its horizontal extent, as the platform's
// does: with WS_HSCROLL and an extent wider than the list, the bar shows and reaches the extent,
// whatever the lines' widths.
class CQtListBoxPeer : public CQtPeer
{
public:
    CQtListBoxPeer(HWND hWnd, QWidget* pParent);

    std::vector<QObject*> InputObjects() const override;
    void Connect(CQtPresenter& presenter) override;
    void SyncState() override;
    void SyncStyle() override;

private:
    QListWidget* List() const;
    void SyncItems();
    void SyncSelection();
    void SyncExtent();
};
