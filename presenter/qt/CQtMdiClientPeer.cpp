/*
 * Keeps the active sub-window of a QMdiArea in step with the active MDI child of the parent frame.
 * A sub-window carries its child frame's handle as a dynamic property, and both directions match
 * the two sides by it. Activation in Qt goes through the presenter to MDIActivate, while SyncState
 * brings the frame's active child back into the area.
 */
#include "presenter/qt/CQtMdiClientPeer.h"

#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QVariant>

#include "platform/core/WinApi.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
constexpr const char* kChildFrameProperty = "brindlecoveChildFrame";

// Null when the client's parent has no permanent CWnd or is not an MDI frame; callers test for it.
CMDIFrameWnd* MdiFrameOf(HWND hClient)
{
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(hClient)));
}
} // namespace

CQtMdiClientPeer::CQtMdiClientPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QMdiArea(pParent))
{
    // The client edge is 2 pixels, so the sub-windows stand in the client's client coordinates.
    Area()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Area()->setLineWidth(2);
    Area()->setBackground(QColor(128, 128, 128));
    Area()->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    Area()->viewport()->setFocusPolicy(Qt::NoFocus);
    // A child frame that stands partly outside can be scrolled to.
    Area()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QMdiArea* CQtMdiClientPeer::Area() const
{
    return static_cast<QMdiArea*>(m_pWidget.data());
}

HWND CQtMdiClientPeer::ChildFrameOf(const QMdiSubWindow* pSub)
{
    if (!pSub)
        return nullptr;
    const QVariant value = pSub->property(kChildFrameProperty);
    // A sub-window that was never given a handle yields an invalid variant, which becomes null
    // here.
    return value.isValid() ? HandleFromValue<HWND>(value.value<qulonglong>()) : nullptr;
}

void CQtMdiClientPeer::SetChildFrameOf(QMdiSubWindow& sub, HWND hChild)
{
    sub.setProperty(kChildFrameProperty, QVariant::fromValue<qulonglong>(HandleValue(hChild)));
}

void CQtMdiClientPeer::Connect(CQtPresenter& presenter)
{
    m_pPresenter = &presenter;
    const HWND hClient = m_hWnd;
    QObject::connect(Area(), &QMdiArea::subWindowActivated, Area(),
                     [&presenter, hClient](QMdiSubWindow* pSub)
                     {
                         const HWND hChild = ChildFrameOf(pSub);
                         CMDIFrameWnd* pFrame = MdiFrameOf(hClient);
                         // Qt also emits this signal with a null pointer when no sub-window is
                         // active; ChildFrameOf passes that on as null and nothing is delivered.
                         if (!hChild || !pFrame || !::IsWindow(hChild))
                             return;
                         CMDIChildWnd* pActive = pFrame->MDIGetActive();
                         // An activation that the frame already agrees with ends here, so
                         // MDIActivate is asked for only on a real change.
                         if (pActive && pActive->GetSafeHwnd() == hChild)
                             return;
                         presenter.Deliver(hChild,
                                           [hClient, hChild]
                                           {
                                               // The lambda holds handles, not pointers, and looks
                                               // both objects up when it runs; if either is gone by
                                               // then, nothing is activated.
                                               CMDIFrameWnd* pMdi = MdiFrameOf(hClient);
                                               CWnd* pChild = CWnd::FromHandlePermanent(hChild);
                                               if (pMdi && pChild)
                                                   pMdi->MDIActivate(pChild);
                                           });
                     });
}

void CQtMdiClientPeer::SyncState()
{
    CMDIFrameWnd* pFrame = MdiFrameOf(m_hWnd);
    if (!m_pWidget || !pFrame)
        return;
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    const HWND hActive = pActive ? pActive->GetSafeHwnd() : nullptr;
    for (QMdiSubWindow* pSub : Area()->subWindowList())
    {
        if (ChildFrameOf(pSub) == hActive && Area()->activeSubWindow() != pSub)
        {
            // Unblocked, setActiveSubWindow would emit subWindowActivated and run the handler from
            // Connect in the middle of a sync.
            const QSignalBlocker blocker(Area());
            Area()->setActiveSubWindow(pSub);
        }
    }
}
