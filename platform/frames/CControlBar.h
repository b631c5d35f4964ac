#pragma once

#include "platform/core/CWnd.h"

class CFrameWnd;

// All the control-bar style bits; they live in the bar object, not in the window's style, as
// some of them share their values with window style bits.
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// A bar at an edge of a frame (toolbar, status bar): a child window of the frame with a fixed
// height, placed by the frame's layout. Showing or hiding it lays the frame out again.
class CControlBar : public CWnd
{
public:
    CControlBar() = default;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    bool IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
    // The frame the bar belongs to, null while it has no window.
    CFrameWnd* GetDockingFrame() const;

    // The bar's size in the frame: the whole width, and its own height.
    virtual SIZE CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    // The frame the bar was docked in (DockControlBar), null until then.
    CFrameWnd* m_pDockSite = nullptr;

protected:
    // Creates the bar's window as a child of the frame; the bar-style bits are kept apart.
    BOOL CreateBar(LPCTSTR pszClass, DWORD dwStyle, CWnd* pParentWnd, UINT nID,
                   const RECT& rcBorders = RECT{});
    // The height that the bar's contents need.
    virtual int BarHeight() const = 0;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    RECT m_rcBorders;
};
