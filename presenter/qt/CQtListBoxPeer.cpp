#include "presenter/qt/CQtListBoxPeer.h"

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
} // namespace

CQtListBoxPeer::CQtListBoxPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QListWidget(pParent))
{
    List()->setSelectionMode(QAbstractItemView::SingleSelection);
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

void CQtListBoxPeer::SyncState()
{
    if (!m_pWidget)
        return;
    const QSignalBlocker blocker(m_pWidget);
    const QStringList items = ItemsOf(m_hWnd);
    bool bSame = List()->count() == items.size();
    for (int i = 0; bSame && i < items.size(); ++i)
        bSame = List()->item(i)->text() == items[i];
    if (!bSame)
    {
        List()->clear();
        List()->addItems(items);
    }
    const int nSel = static_cast<int>(::SendMessage(m_hWnd, LB_GETCURSEL));
    if (nSel >= 0 && nSel < List()->count())
        List()->setCurrentRow(nSel);
    else
    {
        List()->setCurrentRow(-1);
        List()->clearSelection();
    }
}
