/*
 * Shows an up-down control as two tool buttons in one box layout and turns their clicks into
 * spins. Connect ties each button to its EArrow value and hands the spin to the presenter.
 * SyncStyle changes the layout's direction and the arrow shapes together.
 */
#include "presenter/qt/CQtUpDownPeer.h"

#include <QBoxLayout>

#include "platform/core/CInput.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
QToolButton* MakeArrow(QWidget* pParent)
{
    auto* pButton = new QToolButton(pParent);
    // Auto-repeat emits clicked again while the button is held, which makes each repeat a spin.
    pButton->setAutoRepeat(true);
    // Pressing an arrow leaves the keyboard focus where it was.
    pButton->setFocusPolicy(Qt::NoFocus);
    pButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pButton->setIconSize(QSize(8, 8));
    return pButton;
}
} // namespace

CQtUpDownPeer::CQtUpDownPeer(HWND hWnd, QWidget* pParent) : CQtPeer(hWnd, new QWidget(pParent))
{
    m_pUp = MakeArrow(m_pWidget);
    m_pDown = MakeArrow(m_pWidget);
    auto* pLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_pWidget);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    // Added first, so it lies on top when stacked and at the right with RightToLeft.
    pLayout->addWidget(m_pUp);
    pLayout->addWidget(m_pDown);
    // Comes last because it needs the layout and both buttons.
    SyncStyle();
}

std::vector<QObject*> CQtUpDownPeer::InputObjects() const
{
    // The buttons cover the widget, so mouse input lands on them.
    return {m_pWidget.data(), m_pUp.data(), m_pDown.data()};
}

void CQtUpDownPeer::Connect(CQtPresenter& presenter)
{
    const HWND hWnd = m_hWnd;
    for (const auto& [pButton, arrow] :
         {std::pair{m_pUp.data(), EArrow::Up}, std::pair{m_pDown.data(), EArrow::Down}})
    {
        const EArrow spin = arrow;
        QObject::connect(pButton, &QToolButton::clicked, pButton,
                         [&presenter, hWnd, spin]
                         { presenter.Deliver(hWnd, [hWnd, spin] { CInput::Spin(hWnd, spin); }); });
    }
}

void CQtUpDownPeer::SyncStyle()
{
    if (!m_pWidget)
        return;
    const bool bHorizontal = (::GetWindowStyle(m_hWnd) & UDS_HORZ) != 0;
    // Side by side, the right arrow counts up, as the down arrow is the left one.
    static_cast<QBoxLayout*>(m_pWidget->layout())
        ->setDirection(bHorizontal ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
    m_pUp->setArrowType(bHorizontal ? Qt::RightArrow : Qt::UpArrow);
    m_pDown->setArrowType(bHorizontal ? Qt::LeftArrow : Qt::DownArrow);
}
