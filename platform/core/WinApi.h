#pragma once

// The free functions of the window system, under the names the system calls. Every function
// takes handles and answers a quiet failure (0, FALSE, null) for a handle that is not a window.

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

struct CREATESTRUCT
{
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr; // the control ID for a child window
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

HWND CreateWindowEx(DWORD dwExStyle, const char* pszClass, const char* pszName, DWORD dwStyle,
                    int x, int y, int cx, int cy, HWND hParent, UINT nIdOrMenu,
                    LPVOID lpParam = nullptr);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);

HWND SetFocus(HWND hWnd);
HWND GetFocus();

HWND GetParent(HWND hWnd);
HWND GetWindow(HWND hWnd, UINT nCmd);
HWND GetDlgItem(HWND hDlg, int nId);
int GetDlgCtrlID(HWND hWnd);
BOOL IsChild(HWND hParent, HWND hWnd);
HWND GetTopLevelParent(HWND hWnd);

BOOL GetWindowRect(HWND hWnd, LPRECT pRect);
BOOL GetClientRect(HWND hWnd, LPRECT pRect);
BOOL ScreenToClient(HWND hWnd, LPPOINT pPoint);
BOOL ClientToScreen(HWND hWnd, LPPOINT pPoint);
BOOL SetWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL bRepaint);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd); // the window and all its ancestors are visible
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);

DWORD GetWindowStyle(HWND hWnd);
DWORD GetWindowExStyle(HWND hWnd);
void SetWindowStyle(HWND hWnd, DWORD dwStyle);
void SetWindowExStyle(HWND hWnd, DWORD dwExStyle);

BOOL SetWindowText(HWND hWnd, const char* pszText);
CString GetWindowText(HWND hWnd);
const char* GetClassName(HWND hWnd);

BOOL RedrawWindow(HWND hWnd, LPCRECT pRect, HRGN hRgn, UINT nFlags);
BOOL InvalidateRect(HWND hWnd, LPCRECT pRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);

COLORREF GetSysColor(int nIndex);

// The state of a key as the input has left it: negative while the key is down.
short GetKeyState(int nVirtKey);

// Coordinates add up without overflow: a sum beyond the 32-bit range stays at its limit.
inline LONG AddCoordinates(LONG a, LONG b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum > 0x7FFFFFFFLL)
        return 0x7FFFFFFF;
    if (sum < -0x80000000LL)
        return static_cast<LONG>(-0x7FFFFFFF - 1);
    return static_cast<LONG>(sum);
}

// Rectangle helpers.
BOOL SetRect(LPRECT pRect, int left, int top, int right, int bottom);
BOOL OffsetRect(LPRECT pRect, int dx, int dy);
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
