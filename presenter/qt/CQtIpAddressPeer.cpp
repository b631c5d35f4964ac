/*
 * Paints the sunken frame and dots of an IP address control, and tells which of its fields a given
 * edit window is. Both jobs ask the control for its field windows by message when they need them,
 * so no field handle is kept here. SyncState only requests a repaint, and painting then works out
 * the dots' places from the current window rectangles.
 */
#include "presenter/qt/CQtIpAddressPeer.h"

#include <QPainter>
#include <cstring>
#include <qdrawutil.h>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"

namespace
{
class CDottedFrame : public QWidget
{
public:
    CDottedFrame(HWND hWnd, QWidget* pParent) : QWidget(pParent), m_hWnd(hWnd)
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // One sunken frame around the four fields, as around an edit box.
        qDrawWinPanel(&painter, rect(), palette(), true);
        painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::Mid));
        // A dot in the gap between each field and the next.
        for (int i = 0; i + 1 < kIpAddressFieldCount; ++i)
        {
            RECT left;
            RECT right;
            const HWND hLeft = Field(i);
            const HWND hRight = Field(i + 1);
            // Without both windows there is no gap to measure, so painting stops and keeps what is
            // drawn so far.
            if (!hLeft || !hRight)
                return;
            ::GetWindowRect(hLeft, &left);
            ::GetWindowRect(hRight, &right);
            RECT self;
            ::GetWindowRect(m_hWnd, &self);
            // Window rectangles are in screen coordinates, hence the subtraction: with self.left
            // 10, left.right 60 and right.left 64, the dot is centred in a strip 4 wide starting
            // at x 50.
            const QRect gap(left.right - self.left, 0, right.left - left.right, height());
            painter.drawText(gap, Qt::AlignCenter, ".");
        }
    }

private:
    HWND Field(int nField) const
    {
        return reinterpret_cast<HWND>(
            ::SendMessage(m_hWnd, IPM_BC_GETFIELDWINDOW, static_cast<WPARAM>(nField)));
    }

    HWND m_hWnd;
};
} // namespace

CQtIpAddressPeer::CQtIpAddressPeer(HWND hWnd, QWidget* pParent)
    : CQtPeer(hWnd, new CDottedFrame(hWnd, pParent))
{
}

void CQtIpAddressPeer::SyncState()
{
    if (m_pWidget)
        m_pWidget->update();
}

int CQtIpAddressPeer::FieldOf(HWND hIpAddress, HWND hEdit)
{
    // The field message means something else to other classes.
    if (!::IsWindow(hIpAddress) || std::strcmp(::GetClassName(hIpAddress), WC_IPADDRESS) != 0)
        return -1;
    for (int i = 0; i < kIpAddressFieldCount; ++i)
    {
        if (reinterpret_cast<HWND>(
                ::SendMessage(hIpAddress, IPM_BC_GETFIELDWINDOW, static_cast<WPARAM>(i))) == hEdit)
            return i;
    }
    return -1;
}
