#include "presenter/qt/CQtPlainPeer.h"

#include <QPainter>
#include <QRegion>

#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"

namespace
{
QColor ColorOf(COLORREF color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QRect RectOf(const RECT& r, const QPoint& offset)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top).translated(offset);
}

// The record is a device context's: ExcludeClipRect takes a rectangle out of what later fills
// may touch, FillSolidRect fills within what is left.
class CReplayWidget : public QWidget
{
public:
    CReplayWidget(HWND hWnd, QWidget* pParent) : QWidget(pParent), m_hWnd(hWnd) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const WindowData* w = CWindowSystem::Instance().Find(m_hWnd);
        if (!w)
            return;
        QPainter painter(this);
        // A top-level widget is the client area alone: the desktop draws the frame.
        const RECT insets = w->hParent ? CWindowSystem::Instance().NonClientInsets(*w) : RECT{};
        const QPoint offset(insets.left, insets.top);
        QRegion clip(rect());
        for (const PaintOp& op : w->lastPaint)
        {
            const QRect r = RectOf(op.rect, offset);
            if (op.kind == PaintOp::EKind::ExcludeClipRect)
            {
                clip -= r;
                continue;
            }
            painter.setClipRegion(clip);
            painter.fillRect(r, ColorOf(op.color));
        }
        painter.setClipping(false);
        if (w->hParent)
            DrawEdges(painter, *w);
    }

private:
    void DrawEdges(QPainter& painter, const WindowData& w)
    {
        QRect r = rect();
        if (w.dwStyle & WS_BORDER)
        {
            painter.setPen(QColor(100, 100, 100));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        if (w.dwExStyle & WS_EX_CLIENTEDGE)
        {
            // Sunken: dark above and to the left, light below and to the right.
            const QColor outer[2] = {QColor(160, 160, 160), QColor(255, 255, 255)};
            const QColor inner[2] = {QColor(105, 105, 105), QColor(227, 227, 227)};
            for (const QColor* colors : {outer, inner})
            {
                painter.setPen(colors[0]);
                painter.drawLine(r.topLeft(), r.topRight());
                painter.drawLine(r.topLeft(), r.bottomLeft());
                painter.setPen(colors[1]);
                painter.drawLine(r.bottomLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomRight());
                r.adjust(1, 1, -1, -1);
            }
        }
    }

    HWND m_hWnd;
};
} // namespace

CQtPlainPeer::CQtPlainPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new CReplayWidget(hWnd, pParent))
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w || w->hParent || !w->pClass->bIsDialog)
        return;
    // The dialog's frame offers what its style asks for: a modal frame has no maximize or
    // minimize button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w->dwStyle & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w->dwStyle & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    if (w->dwStyle & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    m_pWidget->setWindowFlags(flags);
    // Without a sizing frame the dialog keeps its template's size: the window manager then
    // offers neither resizing nor maximizing.
    m_bFixedSize = (w->dwStyle & WS_THICKFRAME) == 0;
    // A modal dialog's owner is disabled before the dialog is made; Qt keeps the person's
    // input away from the other windows while it stands.
    if (w->hOwner && !::IsWindowEnabled(w->hOwner))
        m_pWidget->setWindowModality(Qt::ApplicationModal);
}

void CQtPlainPeer::SyncGeometry()
{
    if (m_bFixedSize && m_pWidget)
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        m_pWidget->setFixedSize(client.right, client.bottom);
    }
    CQtPeer::SyncGeometry();
}

void CQtPlainPeer::SyncPaint()
{
    if (m_pWidget)
        m_pWidget->update();
}

void CQtPlainPeer::SyncStyle()
{
    SyncPaint();
}
