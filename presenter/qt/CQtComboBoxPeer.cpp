/*
 * Mirrors a drop-down combo box window in a QComboBox. SyncState reads the items and the selection
 * with CB_ messages and writes them to the widget, while a person's pick goes through the
 * presenter to CInput::Choose. SyncGeometry trims the height the window system gives to that of
 * the closed box.
 */
#include "presenter/qt/CQtComboBoxPeer.h"

#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/controls/CComboBox.h"
#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/QtSharedStyle.h"

namespace
{
QStringList ItemsOf(HWND hCombo)
{
    QStringList items;
    const LRESULT count = ::SendMessage(hCombo, CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i)
    {
        const LRESULT n = ::SendMessage(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        // One more than the length, for the null that CB_GETLBTEXT writes: a text of 5 gets 6. An
        // empty text or an error still gets room for the null.
        std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
        const LRESULT copied = ::SendMessage(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                             reinterpret_cast<LPARAM>(text.data()));
        // Drops the null again. A failed read leaves an empty item rather than none, so that the
        // widget's indexes still match the window's.
        text.resize(copied > 0 && copied <= n ? static_cast<size_t>(copied) : 0);
        items.push_back(QString::fromStdString(text));
    }
    return items;
}

// The platform's list drops down below the box; Qt's own style may lay it over the box, centred
// on the selected item.
class CDropDownStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

} // namespace

CQtComboBoxPeer::CQtComboBoxPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QComboBox(pParent))
{
    Combo()->setStyle(SharedStyle<CDropDownStyle>());
}

QComboBox* CQtComboBoxPeer::Combo() const
{
    return static_cast<QComboBox*>(m_pWidget.data());
}

void CQtComboBoxPeer::Connect(CQtPresenter& presenter)
{
    // activated is a person's pick only; currentIndexChanged also reports the program's.
    const HWND hWnd = m_hWnd;
    QObject::connect(Combo(), &QComboBox::activated, Combo(),
                     [&presenter, hWnd](int nIndex)
                     {
                         if (nIndex >= 0)
                             presenter.Deliver(hWnd,
                                               [hWnd, nIndex] { CInput::Choose(hWnd, nIndex); });
                     });
}

void CQtComboBoxPeer::SyncGeometry()
{
    CQtPeer::SyncGeometry();
    if (!m_pWidget)
        return;
    const int nClosed = Combo()->sizeHint().height();
    // Only ever shrinks: a window 120 high with a closed height of 24 becomes 24, while one of 20
    // stays 20.
    if (m_pWidget->height() > nClosed)
        m_pWidget->resize(m_pWidget->width(), nClosed);
}

void CQtComboBoxPeer::SyncState()
{
    if (!m_pWidget)
        return;
    // Clearing, filling and selecting would each report an index change that no person made.
    const QSignalBlocker blocker(m_pWidget);
    const QStringList items = ItemsOf(m_hWnd);
    bool bSame = Combo()->count() == items.size();
    for (int i = 0; bSame && i < items.size(); ++i)
        bSame = Combo()->itemText(i) == items[i];
    // Filling the list anew throws away the widget's items and current index, so it happens only
    // when the count or a text differs.
    if (!bSame)
    {
        Combo()->clear();
        Combo()->addItems(items);
    }
    const int nSel = static_cast<int>(::SendMessage(m_hWnd, CB_GETCURSEL));
    // CB_GETCURSEL answers -1 when nothing is selected; that, or an index past the end, shows an
    // empty box.
    Combo()->setCurrentIndex(nSel >= 0 && nSel < Combo()->count() ? nSel : -1);
}
