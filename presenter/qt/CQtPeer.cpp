#include "presenter/qt/CQtPeer.h"

#include <QFont>
#include <QPoint>
#include <cstring>

#include "platform/controls/StandardClasses.h"
#include "platform/core/CFont.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"

namespace
{
bool IsTopLevel(HWND hWnd)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    return w && !w->hParent;
}
} // namespace

CQtPeer::CQtPeer(HWND hWnd, QWidget* pWidget) : m_hWnd(hWnd), m_pWidget(pWidget)
{
    // The window system decides which window has the focus; Qt moves it only when told.
    m_pWidget->setFocusPolicy(Qt::NoFocus);
}

std::vector<QObject*> CQtPeer::InputObjects() const
{
    return {m_pWidget.data()};
}

void CQtPeer::Connect(CQtPresenter&) {}

bool CQtPeer::HandleEvent(QObject*, QEvent*)
{
    return false;
}

bool CQtPeer::KeepsKey(UINT) const
{
    return false;
}

bool CQtPeer::ReportsGeometry(QObject* pWatched) const
{
    return pWatched == m_pWidget && m_pWidget->isWindow();
}

bool CQtPeer::WindowRectOfWidget(RECT& rcWindow) const
{
    const WindowData* w = CWindowSystem::Instance().Find(m_hWnd);
    QWidget* pClient = ClientWidget();
    if (!w || !pClient || w->hParent)
        return false;
    // The client area is what the widget shows; the window system adds its own frame.
    const QPoint origin = pClient->mapToGlobal(QPoint(0, 0));
    const RECT insets = CWindowSystem::Instance().NonClientInsets(*w);
    rcWindow.left = origin.x() - insets.left;
    rcWindow.top = origin.y() - insets.top;
    rcWindow.right = origin.x() + pClient->width() + insets.right;
    rcWindow.bottom = origin.y() + pClient->height() + insets.bottom;
    return true;
}

POINT CQtPeer::WidgetOriginOnScreen(HWND hWnd)
{
    POINT origin;
    // A child frame's sub-window draws its own edges around its client area, as the desktop
    // does for a top-level window.
    if (IsTopLevel(hWnd) || std::strcmp(::GetClassName(::GetParent(hWnd)), WC_MDICLIENT) == 0)
    {
        ::ClientToScreen(hWnd, &origin);
        return origin;
    }
    RECT r;
    ::GetWindowRect(hWnd, &r);
    return POINT{r.left, r.top};
}

void CQtPeer::SyncGeometry()
{
    const WindowData* w = CWindowSystem::Instance().Find(m_hWnd);
    if (!w || !m_pWidget)
        return;
    if (!w->hParent)
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        const POINT origin = WidgetOriginOnScreen(m_hWnd);
        m_pWidget->setGeometry(origin.x, origin.y, client.right, client.bottom);
        return;
    }
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    const POINT parent = WidgetOriginOnScreen(w->hParent);
    m_pWidget->setGeometry(r.left - parent.x, r.top - parent.y, r.right - r.left, r.bottom - r.top);
}

void CQtPeer::SyncVisibility()
{
    // Qt hides the children of a hidden widget itself, so each widget follows its own window's
    // visible bit, not IsWindowVisible.
    if (m_pWidget)
        m_pWidget->setVisible((::GetWindowStyle(m_hWnd) & WS_VISIBLE) != 0);
}

void CQtPeer::SyncEnabled()
{
    if (!m_pWidget)
        return;
    // A top-level window is disabled while it owns a modal dialog; Qt keeps a person's input
    // away from it by the dialog's modality, without greying all of it.
    if (IsTopLevel(m_hWnd))
        return;
    m_pWidget->setEnabled((::GetWindowStyle(m_hWnd) & WS_DISABLED) == 0);
}

void CQtPeer::SyncFont()
{
    if (!m_pWidget)
        return;
    const HFONT hFont = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT));
    const FontInfo* pInfo = CFont::Info(hFont);
    if (!pInfo)
    {
        m_pWidget->setFont(QFont());
        return;
    }
    m_pWidget->setFont(QtFontOf(*pInfo));
}

QFont QtFontOf(const FontInfo& font)
{
    QFont qtFont(QString::fromStdString(font.strFace));
    if (font.nPointSizeTenths > 0)
        qtFont.setPointSizeF(font.nPointSizeTenths / 10.0);
    return qtFont;
}

void CQtPeer::SyncText()
{
    if (m_pWidget)
        m_pWidget->setWindowTitle(QString::fromStdString(::GetWindowText(m_hWnd)));
}
