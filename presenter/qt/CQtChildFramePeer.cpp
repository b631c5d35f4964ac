/*
 * Shows a child frame as a QMdiSubWindow and carries its place and maximized state both ways.
 * SyncGeometry puts the sub-window where its inner widget covers the window's client rectangle,
 * and WindowRectOfWidget works back from the sub-window to a window rectangle; both rely on
 * FrameMargins for the width of Qt's own frame. A maximize or restore seen in Qt goes through the
 * presenter to the MDI frame, but only when it differs from the window's WS_MAXIMIZE style and no
 * sync is running.
 */
#include "presenter/qt/CQtChildFramePeer.h"

#include <QLayout>
#include <QMdiArea>
#include <QStyle>

#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "presenter/qt/CQtMdiClientPeer.h"
#include "presenter/qt/CQtPresenter.h"

namespace
{
bool IsMaximized(HWND hWnd)
{
    return (::GetWindowStyle(hWnd) & WS_MAXIMIZE) != 0;
}
} // namespace

CQtChildFramePeer::CQtChildFramePeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new QMdiSubWindow(nullptr))
{
    CQtMdiClientPeer::SetChildFrameOf(*Sub(), hWnd);
    m_pClient = new QWidget;
    m_pClient->setFocusPolicy(Qt::NoFocus);
    Sub()->setWidget(m_pClient);
    // The window system decides when a child frame goes.
    Sub()->setAttribute(Qt::WA_DeleteOnClose, false);
    if (auto* pArea = qobject_cast<QMdiArea*>(pParent))
    {
        pArea->addSubWindow(Sub());
        Sub()->setWindowIcon(pArea->window()->windowIcon());
    }
    else
        Sub()->setParent(pParent);
    // Repeated once the sub-window has its parent, so that the attribute is off whatever joining
    // the area did to it.
    Sub()->setAttribute(Qt::WA_DeleteOnClose, false);
}

QMdiSubWindow* CQtChildFramePeer::Sub() const
{
    return static_cast<QMdiSubWindow*>(m_pWidget.data());
}

std::vector<QObject*> CQtChildFramePeer::InputObjects() const
{
    return {m_pWidget.data(), m_pClient.data()};
}

bool CQtChildFramePeer::ReportsGeometry(QObject* pWatched) const
{
    // Only the outer sub-window counts. The inner widget is also among the InputObjects, but Qt
    // lays it out, and its geometry is relative to the sub-window, not to the MDI area.
    return pWatched == m_pWidget;
}

QMargins CQtChildFramePeer::FrameMargins() const
{
    // Qt lays the inner widget out below its own title bar, inside its own edges; where it
    // stands is the measure of both.
    if (QLayout* pLayout = Sub()->layout())
        pLayout->activate();
    const QRect inner = m_pClient ? m_pClient->geometry() : QRect();
    // An inner widget at the very top has no title bar above it, so its place says nothing about
    // the frame yet; the style's own measures stand in.
    if (!inner.isValid() || inner.top() <= 0)
    {
        const int nFrame =
            Sub()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, Sub());
        const int nTitle = Sub()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, Sub());
        return QMargins(nFrame, nTitle, nFrame, nFrame);
    }
    // QRect::right() is the last column inside, hence the extra 1: in a sub-window 200 wide, an
    // inner widget at 4 and 192 wide has right() 195, and the margin is 200 - 195 - 1 = 4.
    return QMargins(inner.left(), inner.top(), Sub()->width() - inner.right() - 1,
                    Sub()->height() - inner.bottom() - 1);
}

void CQtChildFramePeer::Connect(CQtPresenter& presenter)
{
    const HWND hWnd = m_hWnd;
    QObject::connect(Sub(), &QMdiSubWindow::windowStateChanged, Sub(),
                     [&presenter, hWnd](Qt::WindowStates, Qt::WindowStates now)
                     {
                         // Qt carries a maximized state over to the sub-window that the
                         // presenter activates in its own way, maximizing and restoring on the
                         // way; the window system has decided the states already.
                         const bool bMaximized = now.testFlag(Qt::WindowMaximized);
                         if (!::IsWindow(hWnd) || now.testFlag(Qt::WindowMinimized) ||
                             bMaximized == IsMaximized(hWnd) || presenter.IsSyncing())
                             return;
                         presenter.Deliver(hWnd,
                                           [hWnd, bMaximized]
                                           {
                                               // The child frame is looked up by its handle when
                                               // the delivery runs. A handle without a
                                               // CMDIChildWnd, or a child without an MDI frame,
                                               // changes nothing.
                                               auto* pChild = dynamic_cast<CMDIChildWnd*>(
                                                   CWnd::FromHandlePermanent(hWnd));
                                               CMDIFrameWnd* pFrame =
                                                   pChild ? pChild->GetMDIFrame() : nullptr;
                                               if (!pFrame)
                                                   return;
                                               if (bMaximized)
                                                   pFrame->MDIMaximize(pChild);
                                               else
                                                   pFrame->MDIRestore(pChild);
                                           });
                     });
}

void CQtChildFramePeer::SyncGeometry()
{
    const WindowData* w = CWindowSystem::Instance().Find(m_hWnd);
    if (!w || !m_pWidget || !w->hParent)
        return;
    // A maximized sub-window fills the MDI area as the maximized child frame fills the MDI
    // client; Qt places it and shows its buttons in the menu bar.
    if (IsMaximized(m_hWnd))
    {
        if (!Sub()->isMaximized())
            Sub()->showMaximized();
        return;
    }
    // Qt's maximized state has to end before the rectangle below can be the one shown.
    if (Sub()->isMaximized())
        Sub()->showNormal();
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    POINT origin;
    ::ClientToScreen(m_hWnd, &origin);
    POINT parent;
    ::ClientToScreen(w->hParent, &parent);
    const QMargins margins = FrameMargins();
    // With the client area at screen (110, 130), the parent's at (100, 100), margins of 4 and a
    // title of 24, a 300 by 200 client gives a sub-window at (6, 6) of 308 by 228. Its inner
    // widget then stands at (10, 30) in the parent, just where the client area is.
    const QRect wanted(origin.x - parent.x - margins.left(), origin.y - parent.y - margins.top(),
                       client.right + margins.left() + margins.right(),
                       client.bottom + margins.top() + margins.bottom());
    if (Sub()->geometry() != wanted)
        Sub()->setGeometry(wanted);
}

bool CQtChildFramePeer::WindowRectOfWidget(RECT& rcWindow) const
{
    const WindowData* w = CWindowSystem::Instance().Find(m_hWnd);
    // Minimized or maximized, on either side, the sub-window's rectangle is not the child frame's
    // normal one; rcWindow is left untouched.
    if (!w || !m_pWidget || !w->hParent || Sub()->isMinimized() || Sub()->isMaximized() ||
        IsMaximized(m_hWnd))
        return false;
    const QMargins margins = FrameMargins();
    const QRect sub = Sub()->geometry();
    const RECT insets = CWindowSystem::Instance().NonClientInsets(*w);
    // Qt's margins come off and the window system's insets go on, since the two frames may differ
    // in width. A sub-window at 6 with a margin of 4 has its client area at 10, and the window
    // starts insets.left before that.
    rcWindow.left = sub.left() + margins.left() - insets.left;
    rcWindow.top = sub.top() + margins.top() - insets.top;
    // The 1 turns QRect's last column into the exclusive edge of a RECT: left 6 and width 308 give
    // right() 313, and 313 + 1 - 4 = 310 is the client area's right edge.
    rcWindow.right = sub.right() + 1 - margins.right() + insets.right;
    rcWindow.bottom = sub.bottom() + 1 - margins.bottom() + insets.bottom;
    return true;
}

void CQtChildFramePeer::SyncText()
{
    if (m_pWidget)
        Sub()->setWindowTitle(QString::fromStdString(::GetWindowText(m_hWnd)));
}
