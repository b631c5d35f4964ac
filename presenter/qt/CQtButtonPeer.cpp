/*
 * Makes a Qt button show what the window system holds for its window: text, pushed look, mark and
 * style are read from the window and written to the widget. The one path back is a click that Qt
 * makes itself, which Connect passes through the presenter to CInput::Click. SyncState then writes
 * whatever mark the window has over the one Qt toggled.
 */
#include "presenter/qt/CQtButtonPeer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/controls/CButton.h"
#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
constexpr LRESULT kIndeterminate = 2;

bool IsThreeState(DWORD dwStyle)
{
    // The type is a number in the low bits, not a set of flags: BS_AUTOCHECKBOX (3) and BS_3STATE
    // (5) share a bit, so it is masked and compared whole.
    const DWORD type = dwStyle & BS_TYPEMASK;
    return type == BS_3STATE || type == BS_AUTO3STATE;
}
} // namespace

CQtButtonPeer::CQtButtonPeer(HWND hWnd, QAbstractButton* pButton) : CQtPeer(hWnd, pButton)
{
    // An auto-exclusive radio button that is checked refuses setChecked(false), so SyncState could
    // not clear it.
    if (auto* pRadio = qobject_cast<QRadioButton*>(pButton))
        pRadio->setAutoExclusive(false);
}

QAbstractButton* CQtButtonPeer::Button() const
{
    return static_cast<QAbstractButton*>(m_pWidget.data());
}

void CQtButtonPeer::Connect(CQtPresenter& presenter)
{
    // The mouse goes to the window system; a click Qt makes itself (QAbstractButton::click)
    // is one as well.
    const HWND hWnd = m_hWnd;
    QObject::connect(Button(), &QAbstractButton::clicked, Button(),
                     [&presenter, hWnd]
                     { presenter.Deliver(hWnd, [hWnd] { CInput::Click(hWnd); }); });
}

void CQtButtonPeer::SyncText()
{
    if (m_pWidget)
        Button()->setText(QString::fromStdString(::GetWindowText(m_hWnd)));
}

void CQtButtonPeer::SyncState()
{
    if (!m_pWidget)
        return;
    const QSignalBlocker blocker(m_pWidget);
    // Held down by the mouse or the Space key, as the window system has it.
    Button()->setDown((::SendMessage(m_hWnd, BM_GETSTATE) & BST_PUSHED) != 0);
    if (!Button()->isCheckable())
        return;
    const LRESULT check = ::SendMessage(m_hWnd, BM_GETCHECK);
    // setCheckState with PartiallyChecked would switch the box to three states by itself, hence
    // the isTristate test: a check of 2 on a two-state box shows as unchecked.
    if (auto* pCheckBox = qobject_cast<QCheckBox*>(m_pWidget))
    {
        pCheckBox->setCheckState(check == BST_CHECKED ? Qt::Checked
                                 : check == kIndeterminate && pCheckBox->isTristate()
                                     ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
        return;
    }
    Button()->setChecked(check == BST_CHECKED);
}

void CQtButtonPeer::SyncStyle()
{
    if (!m_pWidget)
        return;
    const DWORD dwStyle = ::GetWindowStyle(m_hWnd);
    if (auto* pPush = qobject_cast<QPushButton*>(m_pWidget))
    {
        // Only the look: Enter is the window system's dialog key, not the widget's.
        pPush->setAutoDefault(false);
        pPush->setDefault((dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    }
    else if (auto* pCheckBox = qobject_cast<QCheckBox*>(m_pWidget))
    {
        const QSignalBlocker blocker(m_pWidget);
        pCheckBox->setTristate(IsThreeState(dwStyle));
    }
}
