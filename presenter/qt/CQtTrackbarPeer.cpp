#include "presenter/qt/CQtTrackbarPeer.h"

#include <algorithm>
#include <climits>

#include <QSignalBlocker>

#include "platform/controls/CSliderCtrl.h"
#include "platform/core/CInput.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"

CQtTrackbarPeer::CQtTrackbarPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QSlider(Qt::Horizontal, pParent))
{
}

QSlider* CQtTrackbarPeer::Slider() const
{
    return static_cast<QSlider*>(m_pWidget.data());
}

void CQtTrackbarPeer::Connect(CQtPresenter& presenter)
{
    // actionTriggered is a person's drag, click or wheel, with the new position already in
    // sliderPosition; the value itself is the window system's.
    const HWND hWnd = m_hWnd;
    QSlider* pSlider = Slider();
    QObject::connect(pSlider, &QAbstractSlider::actionTriggered, pSlider,
                     [&presenter, hWnd, pSlider](int)
                     {
                         const int nPos = pSlider->sliderPosition();
                         presenter.Deliver(hWnd, [hWnd, nPos] { CInput::Slide(hWnd, nPos); });
                     });
}

void CQtTrackbarPeer::SyncState()
{
    if (!m_pWidget)
        return;
    const QSignalBlocker blocker(m_pWidget);
    const int nMin = static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMIN));
    const int nMax = static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX));
    Slider()->setRange(nMin, nMax);
    Slider()->setValue(static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS)));
    // Dragging places the handle where the window system says, also when it refused the move.
    Slider()->setSliderPosition(Slider()->value());
    SyncStyle();
}

void CQtTrackbarPeer::SyncStyle()
{
    if (!m_pWidget)
        return;
    const DWORD dwStyle = ::GetWindowStyle(m_hWnd);
    Slider()->setOrientation((dwStyle & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    if (dwStyle & TBS_NOTICKS)
    {
        Slider()->setTickPosition(QSlider::NoTicks);
        return;
    }
    Slider()->setTickPosition((dwStyle & TBS_VERT) ? QSlider::TicksRight : QSlider::TicksBelow);
    const int nFreq = static_cast<int>(::SendMessage(m_hWnd, TBM_BC_GETTICFREQ));
    // The widest range spans more than an int holds; one tick at each end is all it shows.
    const long long nSpan =
        static_cast<long long>(Slider()->maximum()) - static_cast<long long>(Slider()->minimum());
    const int nOneTick = static_cast<int>(std::clamp<long long>(nSpan, 1, INT_MAX));
    Slider()->setTickInterval((dwStyle & TBS_AUTOTICKS) && nFreq > 0 ? nFreq : nOneTick);
}
