/*
 * Puts a handle-based set of functions in front of the single CWindowSystem. Queries look up the
 * window's record from its handle and read it directly, while changes go through the system
 * object's own methods, some followed by a message that tells the window. Text takes a longer way:
 * it is set and fetched by message, and DefWindowProc works on the record when a window procedure
 * passes that message on. A message can run code that destroys the window, so SetWindowPos checks
 * the handle again before it reports a move or a size.
 */
#include "platform/core/WinApi.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/core/CWindowSystem.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Instance();
}
} // namespace

HWND CreateWindowEx(DWORD dwExStyle, const char* pszClass, const char* pszName, DWORD dwStyle,
                    int x, int y, int cx, int cy, HWND hParent, UINT nIdOrMenu, LPVOID lpParam)
{
    return System().CreateWindowEx(dwExStyle, pszClass, pszName, dwStyle, x, y, cx, cy, hParent,
                                   nIdOrMenu, lpParam);
}

BOOL DestroyWindow(HWND hWnd)
{
    return System().DestroyWindow(hWnd);
}

BOOL IsWindow(HWND hWnd)
{
    return System().IsWindow(hWnd) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return System().SendMessage(hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return System().PostMessage(hWnd, message, wParam, lParam);
}

void PostQuitMessage(int nExitCode)
{
    System().PostQuitMessage(nExitCode);
}

HWND SetFocus(HWND hWnd)
{
    return System().SetFocus(hWnd);
}

HWND GetFocus()
{
    return System().GetFocus();
}

// A child answers with its parent and other windows with their owner, so null can mean an unknown
// handle or just a window that has neither.
HWND GetParent(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return nullptr;
    return (w->dwStyle & WS_CHILD) ? w->hParent : w->hOwner;
}

HWND GetTopLevelParent(HWND hWnd)
{
    // Up through the parents' records: a parent outlives its children.
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return nullptr;
    // Only parent links are followed, not hOwner. A window without a parent is its own answer.
    while (w->pParentData)
        w = w->pParentData;
    return w->hWnd;
}

// Climbs from hWnd through its ancestors, so a grandchild counts too, but a window is not a child
// of itself.
BOOL IsChild(HWND hParent, HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    while (w && w->hParent)
    {
        if (w->hParent == hParent)
            return TRUE;
        w = System().Find(w->hParent);
    }
    return FALSE;
}

HWND GetWindow(HWND hWnd, UINT nCmd)
{
    // The steps of a walk down the tree read the windows' links, not their records.
    if (nCmd == GW_CHILD)
        return System().FirstChild(hWnd);
    if (nCmd == GW_HWNDNEXT)
        return System().NextSibling(hWnd);
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return nullptr;
    if (nCmd == GW_OWNER)
        return w->hOwner;
    // A window without a parent has the other top-level windows as its siblings, so first and last
    // come from the system's own list unless a parent is found below.
    const SiblingList* pSiblings = &System().TopLevel();
    if (w->hParent)
    {
        const WindowData* pParent = System().Find(w->hParent);
        assert(pParent && "a child window's parent exists");
        pSiblings = &pParent->children;
    }
    switch (nCmd)
    {
    case GW_HWNDFIRST:
        return pSiblings->front();
    case GW_HWNDLAST:
        return pSiblings->back();
    case GW_HWNDPREV:
        return w->pPrevSibling ? w->pPrevSibling->hWnd : nullptr;
    default:
        return nullptr;
    }
}

// The cast keeps the bit pattern: an ID of -1 is looked up as 0xFFFFFFFF, and GetDlgCtrlID casts
// the other way.
HWND GetDlgItem(HWND hDlg, int nId)
{
    return System().ChildWithId(hDlg, static_cast<UINT>(nId));
}

// A result of 0 stands both for an unknown handle and for a window whose ID is 0.
int GetDlgCtrlID(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    return w ? static_cast<int>(w->nId) : 0;
}

BOOL GetWindowRect(HWND hWnd, LPRECT pRect)
{
    const WindowData* w = System().Find(hWnd);
    if (!w || !pRect)
        return FALSE;
    *pRect = w->rect;
    // A child's record holds its rectangle relative to the parent's client area, so the parent's
    // client origin is added to get screen coordinates. With that origin at (100, 80), a child at
    // left 10, top 5 is reported at 110, 85.
    if (w->hParent && w->pParentData)
    {
        const POINT origin = System().ClientOriginOnScreen(*w->pParentData);
        OffsetRect(pRect, origin.x, origin.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT pRect)
{
    const WindowData* w = System().Find(hWnd);
    if (!w || !pRect)
        return FALSE;
    // The client area is what the insets leave of the window. A window 200 wide with insets of 4
    // on the left and right has a client width of 192; one narrower than its insets gets 0, not a
    // negative width. The result starts at (0, 0), so right and bottom are the size itself.
    const RECT insets = System().NonClientInsets(*w);
    const int cx = (w->rect.right - w->rect.left) - insets.left - insets.right;
    const int cy = (w->rect.bottom - w->rect.top) - insets.top - insets.bottom;
    *pRect = RECT{0, 0, std::max(cx, 0), std::max(cy, 0)};
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT pPoint)
{
    if (!System().IsWindow(hWnd) || !pPoint)
        return FALSE;
    // The inverse of ClientToScreen, as long as neither sum is held at the limit of the 32-bit
    // range.
    const POINT origin = System().ClientOriginOnScreen(hWnd);
    pPoint->x = AddCoordinates(pPoint->x, -origin.x);
    pPoint->y = AddCoordinates(pPoint->y, -origin.y);
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT pPoint)
{
    if (!System().IsWindow(hWnd) || !pPoint)
        return FALSE;
    const POINT origin = System().ClientOriginOnScreen(hWnd);
    pPoint->x = AddCoordinates(pPoint->x, origin.x);
    pPoint->y = AddCoordinates(pPoint->y, origin.y);
    return TRUE;
}

// Applies the z-order, the rectangle and the visibility in that order, then sends WM_MOVE and
// WM_SIZE for what really changed. A call that names the present position and size therefore sends
// neither.
BOOL SetWindowPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return FALSE;
    if (!(nFlags & SWP_NOZORDER))
        System().PlaceInZOrder(hWnd, hInsertAfter);

    // Copied because w points at the live record: after SetRect, the old position and size could
    // no longer be compared with the new ones.
    const RECT old = w->rect;
    RECT r = old;
    if (!(nFlags & SWP_NOMOVE))
    {
        r.left = x;
        r.top = y;
    }
    // A size below zero is taken as zero, as windows have no negative extent.
    const int width = (nFlags & SWP_NOSIZE) ? old.right - old.left : std::max(cx, 0);
    const int height = (nFlags & SWP_NOSIZE) ? old.bottom - old.top : std::max(cy, 0);
    // The far edges follow from the near ones, so a pure move keeps the size: (10, 10, 110, 60)
    // moved to 30, 20 with SWP_NOSIZE becomes (30, 20, 130, 70).
    r.right = AddCoordinates(r.left, width);
    r.bottom = AddCoordinates(r.top, height);
    const bool bMoved = r.left != old.left || r.top != old.top;
    const bool bSized = width != old.right - old.left || height != old.bottom - old.top;
    System().SetRect(hWnd, r);
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, SW_SHOWNA);
    // Comes after the show flag, so hiding wins when both are given.
    if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    // MAKELPARAM keeps 16 bits of each coordinate. A left edge of -5 travels as 0xFFFB, and the
    // receiver must read it as a signed short to get -5 back.
    if (bMoved && IsWindow(hWnd))
        SendMessage(hWnd, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
    if (bSized && IsWindow(hWnd))
    {
        // WM_SIZE carries the client size, not the outer size that the caller passed in.
        RECT client;
        GetClientRect(hWnd, &client);
        SendMessage(hWnd, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL bRepaint)
{
    (void)bRepaint;
    // The null passed here has the same value as HWND_TOP; SWP_NOZORDER keeps it from being taken
    // as a request to raise the window.
    return SetWindowPos(hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns whether the window was visible before the call, not whether the call worked. Every
// command but SW_HIDE has the same effect here: the window becomes visible.
BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return FALSE;
    const bool bWasVisible = (w->dwStyle & WS_VISIBLE) != 0;
    const bool bShow = nCmdShow != SW_HIDE;
    // WM_SHOWWINDOW goes out only when SetVisible answers true.
    if (System().SetVisible(hWnd, bShow))
        SendMessage(hWnd, WM_SHOWWINDOW, bShow ? TRUE : FALSE, 0);
    return bWasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return FALSE;
    // The walk starts at the window itself, and one hidden ancestor is enough to make the answer
    // FALSE even if the window's own WS_VISIBLE bit is set.
    for (; w; w = w->pParentData)
    {
        if (!(w->dwStyle & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

// Returns TRUE when the window was disabled before, so FALSE covers both a window that was enabled
// and an unknown handle.
BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return FALSE;
    const bool bWasDisabled = (w->dwStyle & WS_DISABLED) != 0;
    if (System().SetEnabled(hWnd, bEnable != FALSE))
    {
        // A disabled window takes no keyboard input, so it gives the focus up.
        if (!bEnable && System().GetFocus() == hWnd)
            System().SetFocus(nullptr);
        // Giving up the focus can run handlers that destroy the window, hence the check before
        // WM_ENABLE.
        if (IsWindow(hWnd))
            SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    }
    return bWasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    return (w && !(w->dwStyle & WS_DISABLED)) ? TRUE : FALSE;
}

DWORD GetWindowStyle(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    return w ? w->dwStyle : 0;
}

DWORD GetWindowExStyle(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    return w ? w->dwExStyle : 0;
}

void SetWindowStyle(HWND hWnd, DWORD dwStyle)
{
    System().SetStyle(hWnd, dwStyle);
}

void SetWindowExStyle(HWND hWnd, DWORD dwExStyle)
{
    System().SetExStyle(hWnd, dwExStyle);
}

// Sent as a message rather than written to the record, so that a window procedure can keep the
// text in its own way. A null text becomes an empty one.
BOOL SetWindowText(HWND hWnd, const char* pszText)
{
    if (!System().IsWindow(hWnd))
        return FALSE;
    return SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszText ? pszText : ""))
               ? TRUE
               : FALSE;
}

CString GetWindowText(HWND hWnd)
{
    if (!System().IsWindow(hWnd))
        return CString();
    const LRESULT n = SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0);
    if (n <= 0)
        return CString();
    // One byte more than the length leaves room for the terminator: "abc" reports 3, gets a buffer
    // of 4 and is cut back to 3.
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    const LRESULT copied =
        SendMessage(hWnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // The second answer need not agree with the first, as a procedure may copy less or return a
    // negative value. The clamp keeps the result between empty and the announced length.
    buffer.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, n)));
    return CString(std::move(buffer));
}

// The pointer leads into the class record's own string, so the caller must not free it or keep it
// beyond that record.
const char* GetClassName(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    return w ? w->pClass->strName.c_str() : "";
}

// The whole window is meant, whatever rectangle or region is passed. Validation follows
// invalidation, and painting comes last so that it sees the outcome of both.
BOOL RedrawWindow(HWND hWnd, LPCRECT pRect, HRGN hRgn, UINT nFlags)
{
    (void)pRect;
    (void)hRgn;
    if (!System().IsWindow(hWnd))
        return FALSE;
    if (nFlags & RDW_INVALIDATE)
        System().Invalidate(hWnd, (nFlags & RDW_ALLCHILDREN) != 0);
    if (nFlags & RDW_VALIDATE)
        System().Validate(hWnd);
    if (nFlags & RDW_UPDATENOW)
        UpdateWindow(hWnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, LPCRECT pRect, BOOL bErase)
{
    (void)pRect;
    (void)bErase;
    if (!System().IsWindow(hWnd))
        return FALSE;
    System().Invalidate(hWnd);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return FALSE;
    // Painting needs all three: something invalid, redrawing switched on and every ancestor
    // visible. Otherwise nothing is painted, yet the answer is still TRUE.
    if (w->bInvalid && w->bRedraw && IsWindowVisible(hWnd))
        System().PaintWindow(hWnd);
    return TRUE;
}

COLORREF GetSysColor(int nIndex)
{
    switch (nIndex)
    {
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    default:
        return RGB(192, 192, 192);
    }
}

BOOL SetRect(LPRECT pRect, int left, int top, int right, int bottom)
{
    if (!pRect)
        return FALSE;
    *pRect = RECT{left, top, right, bottom};
    return TRUE;
}

// Each edge is held at the 32-bit limit on its own, so a rectangle pushed against the limit
// shrinks: a right edge of 0x7FFFFFF0 moved by 0x20 stops at 0x7FFFFFFF.
BOOL OffsetRect(LPRECT pRect, int dx, int dy)
{
    if (!pRect)
        return FALSE;
    pRect->left = AddCoordinates(pRect->left, dx);
    pRect->right = AddCoordinates(pRect->right, dx);
    pRect->top = AddCoordinates(pRect->top, dy);
    pRect->bottom = AddCoordinates(pRect->bottom, dy);
    return TRUE;
}

namespace
{
// The default procedure's work for the messages that ask it for more than an answer, each kept
// out of DefWindowProc (hence noinline): most messages that reach it are answered at once, and
// those then cost no saving and restoring of the registers that the work needs.
[[gnu::noinline]] LRESULT DefaultSetText(HWND hWnd, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    System().SetText(hWnd, text ? text : "");
    return TRUE;
}

[[gnu::noinline]] LRESULT DefaultGetText(const WindowData& w, WPARAM wParam, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    // A size of 0 must be turned away first, because subtracting 1 from it would wrap round to a
    // huge count.
    if (!buffer || wParam == 0)
        return 0;
    // wParam counts the terminator: with a size of 4 and the text "hello", "hel" and a zero byte
    // are written and 3 is returned.
    const size_t n = std::min(static_cast<size_t>(wParam) - 1, w.strText.size());
    std::memcpy(buffer, w.strText.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Offered to the parent chain first, so a frame can activate itself.
[[gnu::noinline]] LRESULT DefaultMouseActivate(const WindowData& w, WPARAM wParam, LPARAM lParam)
{
    if ((w.dwStyle & WS_CHILD) && w.hParent)
    {
        // If the parent also leaves the message to DefWindowProc, this repeats one level up. The
        // first nonzero answer wins, and a zero counts as no answer.
        const LRESULT result = SendMessage(w.hParent, WM_MOUSEACTIVATE, wParam, lParam);
        if (result)
            return result;
    }
    return MA_ACTIVATE;
}

[[gnu::noinline]] LRESULT DefaultContextMenu(const WindowData& w, WPARAM wParam, LPARAM lParam)
{
    // wParam goes up unchanged, so an ancestor can still tell which window the request started
    // from. A top-level window ends the climb.
    if ((w.dwStyle & WS_CHILD) && w.hParent)
        SendMessage(w.hParent, WM_CONTEXTMENU, wParam, lParam);
    return 0;
}

// The right button's release asks for the context menu where it came up, on the screen.
[[gnu::noinline]] LRESULT DefaultRightButtonUp(HWND hWnd, LPARAM lParam)
{
    // The casts to short bring back negative coordinates, such as 0xFFFB for -5, which occur when
    // the button is released left of or above the client area.
    POINT pt{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
             static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
    ClientToScreen(hWnd, &pt);
    SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
    return 0;
}

// Shift+F10 and the menu key ask for the context menu from the keyboard: at (-1, -1).
[[gnu::noinline]] LRESULT DefaultKeyDown(HWND hWnd, WPARAM wParam)
{
    // F10 counts only with Shift held, which GetKeyState reports as a negative value. Both halves
    // of 0xFFFF read as -1 when taken as signed shorts.
    if (wParam == VK_APPS || (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
        SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd),
                    MAKELPARAM(0xFFFF, 0xFFFF));
    return 0;
}

// A window that wants to stay open has to handle WM_CLOSE itself and not pass it on.
[[gnu::noinline]] LRESULT DefaultClose(HWND hWnd)
{
    DestroyWindow(hWnd);
    return 0;
}
} // namespace

// Gives the standard answer to a message that a window procedure leaves alone; anything without a
// case gets 0. The record found here is handed to the helpers that only read it, while those that
// change the window take the handle.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowData* w = System().Find(hWnd);
    if (!w)
        return 0;
    switch (message)
    {
    // By the convention of this message, 0 would refuse the creation of the window.
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        return DefaultSetText(hWnd, lParam);
    case WM_GETTEXTLENGTH:
        // The length in bytes, without the terminator.
        return static_cast<LRESULT>(w->strText.size());
    case WM_GETTEXT:
        return DefaultGetText(*w, wParam, lParam);
    case WM_SETFONT:
        System().SetFont(hWnd, reinterpret_cast<HFONT>(wParam), lParam != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->hFont);
    case WM_SETREDRAW:
        System().SetRedraw(hWnd, wParam != 0);
        return 0;
    case WM_MOUSEACTIVATE:
        return DefaultMouseActivate(*w, wParam, lParam);
    case WM_CONTEXTMENU:
        return DefaultContextMenu(*w, wParam, lParam);
    case WM_RBUTTONUP:
        return DefaultRightButtonUp(hWnd, lParam);
    case WM_KEYDOWN:
        return DefaultKeyDown(hWnd, wParam);
    case WM_ERASEBKGND:
        return TRUE;
    case WM_CLOSE:
        return DefaultClose(hWnd);
    default:
        return 0;
    }
}
