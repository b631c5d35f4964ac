#include "presenter/qt/CQtTreePeer.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>
#include <map>

#include "platform/controls/CTreeCtrl.h"
#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
constexpr int kHandleRole = Qt::UserRole;
// A tree deeper than this is cut off rather than walked for ever.
constexpr int kMaxDepth = 64;

HTREEITEM NextItem(HWND hTree, UINT nCode, HTREEITEM hItem)
{
    return reinterpret_cast<HTREEITEM>(
        ::SendMessage(hTree, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

UINT StateOf(HWND hTree, HTREEITEM hItem)
{
    TVITEM item;
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
    if (!::SendMessage(hTree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)))
        return 0;
    return item.state;
}

QTreeWidgetItem* FindItem(QTreeWidget& tree, HTREEITEM hItem)
{
    if (!hItem)
        return nullptr;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    {
        if (CQtTreePeer::HandleOf(*it) == hItem)
            return *it;
    }
    return nullptr;
}
// Half the side of an open/close button, drawn as a small box with a plus or a minus.
constexpr int kButtonHalf = 4;

// A tree that draws the platform tree control's dotted lines from each item to its parent's
// line and between siblings, with boxed buttons on items that have children, when its window's
// style asks for lines; without lines it draws Qt's own branches.
class CLinedTreeWidget : public QTreeWidget
{
public:
    CLinedTreeWidget(HWND hWnd, QWidget* pParent) : QTreeWidget(pParent), m_hWnd(hWnd)
    {
        // Qt changes its selection by itself (a press below the last item clears it, a drag
        // moves it); the tree shows the window system's selection, which only the window system
        // changes.
        QObject::connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                         [this] { ShowCaret(); });
    }

    // Makes the window system's caret the current and only selected item.
    void ShowCaret()
    {
        const QSignalBlocker blocker(this);
        QTreeWidgetItem* pCaret = FindItem(*this, NextItem(m_hWnd, TVGN_CARET, nullptr));
        if (currentItem() != pCaret)
            setCurrentItem(pCaret);
        const QList<QTreeWidgetItem*> selected = selectedItems();
        if (pCaret ? selected != QList<QTreeWidgetItem*>{pCaret} : !selected.empty())
        {
            clearSelection();
            if (pCaret)
                pCaret->setSelected(true);
        }
    }

    void SetStyle(DWORD dwStyle)
    {
        if (dwStyle == m_dwStyle)
            return;
        m_dwStyle = dwStyle;
        viewport()->update();
    }

protected:
    // Without the focus the platform's tree shows its selected item in the face colour, and
    // only when its style asks to show the selection always.
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override
    {
        if (hasFocus())
        {
            QTreeWidget::drawRow(pPainter, option, index);
            return;
        }
        QStyleOptionViewItem unfocused(option);
        const bool bShown = (m_dwStyle & TVS_SHOWSELALWAYS) != 0;
        unfocused.palette.setColor(QPalette::Highlight,
                                   palette().color(bShown ? QPalette::Button : QPalette::Base));
        unfocused.palette.setColor(QPalette::HighlightedText,
                                   palette().color(bShown ? QPalette::ButtonText : QPalette::Text));
        QTreeWidget::drawRow(pPainter, unfocused, index);
    }

    void focusInEvent(QFocusEvent* pEvent) override
    {
        QTreeWidget::focusInEvent(pEvent);
        viewport()->update();
    }

    void focusOutEvent(QFocusEvent* pEvent) override
    {
        QTreeWidget::focusOutEvent(pEvent);
        viewport()->update();
    }

    void drawBranches(QPainter* pPainter, const QRect& rect,
                      const QModelIndex& index) const override
    {
        if (!(m_dwStyle & TVS_HASLINES))
        {
            QTreeWidget::drawBranches(pPainter, rect, index);
            return;
        }
        const bool bAtRoot = (m_dwStyle & TVS_LINESATROOT) != 0;
        const int nIndent = indentation();
        const int nMidY = rect.center().y();
        pPainter->save();
        pPainter->setPen(palette().color(QPalette::Mid));
        // The item's own column is the rightmost; its ancestors' columns lie to the left.
        int nLeft = rect.right() + 1 - nIndent;
        QModelIndex column = index;
        for (bool bOwn = true; column.isValid() && nLeft >= rect.left();
             bOwn = false, column = column.parent(), nLeft -= nIndent)
        {
            const bool bRoot = !column.parent().isValid();
            if (bRoot && !bAtRoot)
                break;
            const int nX = nLeft + nIndent / 2;
            const bool bHasNext = column.sibling(column.row() + 1, 0).isValid();
            if (bOwn)
            {
                // The first root item has nothing above it to join.
                const int nTop = bRoot && column.row() == 0 ? nMidY : rect.top();
                DrawDotted(pPainter, {nX, nTop}, {nX, bHasNext ? rect.bottom() : nMidY});
                DrawDotted(pPainter, {nX, nMidY}, {nLeft + nIndent - 1, nMidY});
                if ((m_dwStyle & TVS_HASBUTTONS) && model()->hasChildren(index))
                    DrawButton(pPainter, {nX, nMidY}, isExpanded(index));
            }
            else if (bHasNext)
            {
                DrawDotted(pPainter, {nX, rect.top()}, {nX, rect.bottom()});
            }
        }
        pPainter->restore();
    }

private:
    // Every other pixel, lined up on even coordinates so that rows join without a gap.
    static void DrawDotted(QPainter* pPainter, QPoint from, QPoint to)
    {
        if (from.x() == to.x())
        {
            for (int y = from.y() + (from.y() & 1); y <= to.y(); y += 2)
                pPainter->drawPoint(from.x(), y);
        }
        else
        {
            for (int x = from.x() + (from.x() & 1); x <= to.x(); x += 2)
                pPainter->drawPoint(x, from.y());
        }
    }

    void DrawButton(QPainter* pPainter, QPoint centre, bool bExpanded) const
    {
        const QRect box(centre.x() - kButtonHalf, centre.y() - kButtonHalf, 2 * kButtonHalf,
                        2 * kButtonHalf);
        pPainter->fillRect(box, palette().color(QPalette::Base));
        pPainter->drawRect(box);
        pPainter->setPen(palette().color(QPalette::Text));
        pPainter->drawLine(box.left() + 2, centre.y(), box.right() - 2, centre.y());
        if (!bExpanded)
            pPainter->drawLine(centre.x(), box.top() + 2, centre.x(), box.bottom() - 2);
        pPainter->setPen(palette().color(QPalette::Mid));
    }

    HWND m_hWnd;
    DWORD m_dwStyle = 0;
};
} // namespace

CQtTreePeer::CQtTreePeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new CLinedTreeWidget(hWnd, pParent))
{
    static_cast<CLinedTreeWidget*>(m_pWidget.data())->SetStyle(::GetWindowStyle(hWnd));
    Tree()->setHeaderHidden(true);
    Tree()->setColumnCount(1);
    Tree()->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree()->setExpandsOnDoubleClick(false);
    Tree()->viewport()->setFocusPolicy(Qt::NoFocus);
}

QTreeWidget* CQtTreePeer::Tree() const
{
    return static_cast<QTreeWidget*>(m_pWidget.data());
}

std::vector<QObject*> CQtTreePeer::InputObjects() const
{
    return {m_pWidget.data(), Tree()->viewport()};
}

HTREEITEM CQtTreePeer::HandleOf(const QTreeWidgetItem* pItem)
{
    return pItem ? HandleFromValue<HTREEITEM>(pItem->data(0, kHandleRole).value<qulonglong>())
                 : nullptr;
}

QTreeWidgetItem* CQtTreePeer::ItemOf(HTREEITEM hItem) const
{
    return m_pWidget ? FindItem(*Tree(), hItem) : nullptr;
}

void CQtTreePeer::Connect(CQtPresenter& presenter)
{
    const HWND hWnd = m_hWnd;
    // Only a press on an item is a person's choice; Qt's own current-item changes are not.
    QObject::connect(Tree(), &QTreeWidget::itemPressed, Tree(),
                     [&presenter, hWnd](QTreeWidgetItem* pItem, int)
                     {
                         const HTREEITEM hItem = HandleOf(pItem);
                         if (hItem)
                             presenter.Deliver(hWnd, [hWnd, hItem]
                                               { CInput::SelectTreeItem(hWnd, hItem); });
                     });
    for (const auto& [pSignal, nCode] : {std::pair{&QTreeWidget::itemExpanded, TVE_EXPAND},
                                         std::pair{&QTreeWidget::itemCollapsed, TVE_COLLAPSE}})
    {
        const UINT nExpand = nCode;
        QObject::connect(Tree(), pSignal, Tree(),
                         [&presenter, hWnd, nExpand](QTreeWidgetItem* pItem)
                         {
                             const HTREEITEM hItem = HandleOf(pItem);
                             presenter.Deliver(hWnd,
                                               [hWnd, hItem, nExpand] {
                                                   ::SendMessage(hWnd, TVM_EXPAND, nExpand,
                                                                 reinterpret_cast<LPARAM>(hItem));
                                               });
                         });
    }
}

std::vector<CQtTreePeer::ItemRecord> CQtTreePeer::ReadItems() const
{
    std::vector<ItemRecord> items;
    // Depth first, parents before their children, siblings in order.
    std::vector<std::pair<HTREEITEM, int>> stack;
    for (HTREEITEM h = NextItem(m_hWnd, TVGN_ROOT, nullptr); h; h = NextItem(m_hWnd, TVGN_NEXT, h))
        stack.emplace_back(h, 0);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty())
    {
        const auto [hItem, nDepth] = stack.back();
        stack.pop_back();
        CString strText;
        ::SendMessage(m_hWnd, TVM_BC_GETITEMTEXT, reinterpret_cast<WPARAM>(hItem),
                      reinterpret_cast<LPARAM>(&strText));
        items.push_back(
            {hItem, NextItem(m_hWnd, TVGN_PARENT, hItem), QString::fromStdString(strText)});
        if (nDepth >= kMaxDepth)
            continue;
        std::vector<std::pair<HTREEITEM, int>> children;
        for (HTREEITEM h = NextItem(m_hWnd, TVGN_CHILD, hItem); h;
             h = NextItem(m_hWnd, TVGN_NEXT, h))
            children.emplace_back(h, nDepth + 1);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return items;
}

void CQtTreePeer::SyncState()
{
    if (!m_pWidget)
        return;
    const QSignalBlocker blocker(m_pWidget);
    static_cast<CLinedTreeWidget*>(m_pWidget.data())->SetStyle(::GetWindowStyle(m_hWnd));
    std::vector<ItemRecord> items = ReadItems();
    if (items != m_shown)
    {
        Tree()->clear();
        std::map<std::uintptr_t, QTreeWidgetItem*> made;
        for (const ItemRecord& record : items)
        {
            auto parent = made.find(HandleValue(record.hParent));
            QTreeWidgetItem* pItem = parent == made.end() ? new QTreeWidgetItem(Tree())
                                                          : new QTreeWidgetItem(parent->second);
            pItem->setText(0, record.strText);
            pItem->setData(0, kHandleRole,
                           QVariant::fromValue<qulonglong>(HandleValue(record.hItem)));
            made[HandleValue(record.hItem)] = pItem;
        }
        m_shown = std::move(items);
    }
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
    {
        const bool bExpanded = (StateOf(m_hWnd, HandleOf(*it)) & TVIS_EXPANDED) != 0;
        if ((*it)->isExpanded() != bExpanded)
            (*it)->setExpanded(bExpanded);
    }
    static_cast<CLinedTreeWidget*>(m_pWidget.data())->ShowCaret();
    const auto hVisible =
        reinterpret_cast<HTREEITEM>(::SendMessage(m_hWnd, TVM_BC_GETVISIBLEREQUEST));
    // Scrolled to once per request, so the person's own scrolling stands.
    if (hVisible != m_hShownVisible)
    {
        m_hShownVisible = hVisible;
        if (QTreeWidgetItem* pVisible = ItemOf(hVisible))
            Tree()->scrollToItem(pVisible);
    }
}
