#include "presenter/qt/CQtListBoxPeer.h"

#include <algorithm>

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
QStringList ItemsOf(HWND hList)
{
    QStringList items;
    const LRESULT count = ::SendMessage(hList, LB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
    {
        const LRESULT n = ::SendMessage(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
        const LRESULT copied = ::SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                                             reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied > 0 && copied <= n ? static_cast<size_t>(copied) : 0);
        items.push_back(QString::fromStdString(text));
    }
    return items;
}

// A list widget whose sideways scrolling is the window's horizontal extent, not the width of
// its widest line. The bar is on exactly while the window scrolls sideways (WS_HSCROLL) and the
// extent is wider than the rows; Qt would decide by the lines, and a range set against its
// decision would have the two take turns showing and hiding the bar for ever.
class CExtentListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;

    void SetHorizontalExtent(bool bScrolls, int nExtent)
    {
        if (bScrolls == m_bScrolls && nExtent == m_nExtent)
            return;
        m_bScrolls = bScrolls;
        m_nExtent = nExtent;
        updateGeometries();
    }

protected:
    void updateGeometries() override
    {
        QScrollBar* pBar = horizontalScrollBar();
        // Qt's own pass sets the range from the lines and may pull the position back into it;
        // the position the person scrolled to is kept within the extent's range.
        const int nValue = pBar->value();
        if (!m_bLaying)
        {
            // Switching the bar lays the list out again, which comes back here.
            m_bLaying = true;
            const Qt::ScrollBarPolicy policy = m_bScrolls && m_nExtent > viewport()->width()
                                                   ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff;
            if (horizontalScrollBarPolicy() != policy)
                setHorizontalScrollBarPolicy(policy);
            m_bLaying = false;
        }
        QListWidget::updateGeometries();
        const int nWidth = viewport()->width();
        const int nMaximum = m_bScrolls ? std::max(0, m_nExtent - nWidth) : 0;
        if (pBar->minimum() != 0 || pBar->maximum() != nMaximum)
            pBar->setRange(0, nMaximum);
        pBar->setPageStep(std::max(1, nWidth));
        if (pBar->value() != std::min(nValue, nMaximum))
            pBar->setValue(nValue);
    }

private:
    bool m_bScrolls = false;
    int m_nExtent = 0;
    bool m_bLaying = false;
};
} // namespace

CQtListBoxPeer::CQtListBoxPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new CExtentListWidget(pParent))
{
    List()->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sideways by pixels, over the extent; lines are cut where the view ends, not elided.
    List()->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    List()->setTextElideMode(Qt::ElideNone);
    List()->viewport()->setFocusPolicy(Qt::NoFocus);
}

QListWidget* CQtListBoxPeer::List() const
{
    return static_cast<QListWidget*>(m_pWidget.data());
}

std::vector<QObject*> CQtListBoxPeer::InputObjects() const
{
    return {m_pWidget.data(), List()->viewport()};
}

void CQtListBoxPeer::Connect(CQtPresenter& presenter)
{
    // Only a press on a row is a person's choice: currentRowChanged also reports the rows Qt
    // picks by itself (the first row when the list gains the focus). Keys go to the window
    // system, which moves the selection itself.
    const HWND hWnd = m_hWnd;
    QObject::connect(List(), &QListWidget::pressed, List(),
                     [&presenter, hWnd](const QModelIndex& index)
                     {
                         const int nRow = index.row();
                         if (index.isValid())
                             presenter.Deliver(hWnd, [hWnd, nRow] { CInput::Choose(hWnd, nRow); });
                     });
}

void CQtListBoxPeer::SyncStyle()
{
    SyncExtent();
}

void CQtListBoxPeer::SyncExtent()
{
    if (!m_pWidget)
        return;
    // Without WS_HSCROLL the platform's list has no bar to scroll sideways with, and does not.
    static_cast<CExtentListWidget*>(List())->SetHorizontalExtent(
        (::GetWindowStyle(m_hWnd) & WS_HSCROLL) != 0,
        static_cast<int>(::SendMessage(m_hWnd, LB_GETHORIZONTALEXTENT)));
}

void CQtListBoxPeer::SyncState()
{
    if (!m_pWidget)
        return;
    const QSignalBlocker blocker(m_pWidget);
    SyncItems();
    SyncSelection();
    SyncExtent();
}

void CQtListBoxPeer::SyncItems()
{
    const QStringList items = ItemsOf(m_hWnd);
    const int nShown = List()->count();
    bool bAppended = nShown <= items.size();
    for (int i = 0; bAppended && i < nShown; ++i)
        bAppended = List()->item(i)->text() == items[i];
    if (bAppended)
    {
        // Lines added at the end (the event list's way) go below what the person sees.
        if (nShown < items.size())
            List()->addItems(items.mid(nShown));
        return;
    }
    // Rows changed in place: the list is filled again where the person had scrolled it to.
    QScrollBar* pVertical = List()->verticalScrollBar();
    QScrollBar* pHorizontal = List()->horizontalScrollBar();
    const int nTop = pVertical->value();
    const int nLeft = pHorizontal->value();
    List()->clear();
    List()->addItems(items);
    List()->doItemsLayout();
    pVertical->setValue(nTop);
    pHorizontal->setValue(nLeft);
}

void CQtListBoxPeer::SyncSelection()
{
    const int nSel = static_cast<int>(::SendMessage(m_hWnd, LB_GETCURSEL));
    if (nSel >= 0 && nSel < List()->count())
    {
        // Making the row current scrolls it into view, as a moved selection does on the
        // platform; the row that is current already is only marked, where the list stands.
        if (List()->currentRow() != nSel || !List()->item(nSel)->isSelected())
            List()->setCurrentRow(nSel);
        return;
    }
    if (List()->currentRow() != -1)
        List()->setCurrentRow(-1);
    List()->clearSelection();
}
