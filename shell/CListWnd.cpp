/*
 * Keeps a list box inset in a painted frame and forwards the line operations to it as window
 * messages. The font is made in the constructor, so it is ready when OnCreate makes the list box
 * and hands it over. Sizing and erasing both work from the client rectangle and m_nBorder, which
 * keeps box and frame matched.
 */
#include "shell/CListWnd.h"

#include "platform/core/CDC.h"
#include "shell/FaceFrame.h"
#include "shell/ShellIds.h"

namespace
{
// WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT |
// LBS_NOTIFY; not sorted, so every line is appended at the end.
constexpr DWORD kListStyle = 0x50310101;
// Lines longer than the pane can be scrolled to sideways up to this width.
constexpr int kHorizontalExtent = 400;
} // namespace

CListWnd::CListWnd() : m_nBorder(10)
{
    // The size is in tenths of a point, so 80 gives 8 point.
    m_listFont.CreatePointFont(80, "MS Sans Serif");
}

CListWnd::~CListWnd()
{
    m_listFont.DeleteObject();
}

int CListWnd::AddLine(LPCTSTR pszLine)
{
    // The answer is the new line's zero-based index, or a negative value on failure.
    return static_cast<int>(
        m_wndList.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszLine)));
}

void CListWnd::ResetContent()
{
    m_wndList.SendMessage(LB_RESETCONTENT, 0, 0);
}

int CListWnd::GetCount() const
{
    return static_cast<int>(m_wndList.SendMessage(LB_GETCOUNT, 0, 0));
}

void CListWnd::GetInnerRect(LPRECT pRect) const
{
    RECT client;
    GetClientRect(&client);
    *pRect = FaceFrameInner(client, m_nBorder);
}

int CListWnd::OnCreate(LPCREATESTRUCT)
{
    if (!m_wndList.CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOX, nullptr, kListStyle, CRect(0, 0, 0, 0),
                            this, IDC_EVENTLIST, nullptr))
        return -1;
    // The list box only borrows the font, so m_listFont has to stay alive while the box uses it.
    m_wndList.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.GetSafeHandle()), TRUE);
    m_wndList.SendMessage(LB_SETHORIZONTALEXTENT, kHorizontalExtent, 0);
    return 0;
}

void CListWnd::OnSize(UINT, int, int)
{
    Default();
    if (!::IsWindow(m_wndList.GetSafeHwnd()))
        return;
    CRect inner;
    GetInnerRect(&inner);
    m_wndList.SetWindowPos(nullptr, inner.left, inner.top, inner.Width(), inner.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CListWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    PaintFaceFrame(pDC, client, m_nBorder);
    return TRUE;
}
