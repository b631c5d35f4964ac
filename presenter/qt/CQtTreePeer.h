#pragma once

#include <QTreeWidget>
#include <vector>

#include "presenter/qt/CQtPeer.h"

// A tree view. Its items are read from the window system with the tree's own messages (root,
// child and next sibling, the item's text and state); the caret, the open items and the item
// asked to be made visible follow. A person's press on an item selects it; opening or closing
// an item by its arrow opens or closes it in the window system too.
class CQtTreePeer : public CQtPeer
{
public:
    CQtTreePeer(HWND hWnd, QWidget* pParent);

    std::vector<QObject*> InputObjects() const override;
    void Connect(CQtPresenter& presenter) override;
    void SyncState() override;

    // The widget's item of a tree item, null for none.
    QTreeWidgetItem* ItemOf(HTREEITEM hItem) const;
    static HTREEITEM HandleOf(const QTreeWidgetItem* pItem);

private:
    struct ItemRecord
    {
        HTREEITEM hItem;
        HTREEITEM hParent;
        QString strText;
        bool operator==(const ItemRecord&) const = default;
    };
    QTreeWidget* Tree() const;
    std::vector<ItemRecord> ReadItems() const;

    std::vector<ItemRecord> m_shown;
    HTREEITEM m_hShownVisible = nullptr;
};
