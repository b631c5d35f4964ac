#pragma once

#include <QLineEdit>

#include "presenter/qt/CQtPeer.h"

// A single-line edit. The line edit does the typing itself (cursor, selection, clipboard) and
// reports the whole new text; the window system decides what the text becomes, and the line
// edit shows that.
class CQtEditPeer : public CQtPeer
{
public:
    CQtEditPeer(HWND hWnd, QWidget* pParent);

    void Connect(CQtPresenter& presenter) override;
    bool KeepsKey(UINT nVirtKey) const override;
    bool HasOwnContextMenu() const override { return true; }
    void SyncText() override;
    void SyncState() override;
    void SyncStyle() override;

private:
    QLineEdit* LineEdit() const;
};
