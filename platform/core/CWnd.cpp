/*
 * Gives window objects their behaviour: calls on an object go to the window system through its
 * m_hWnd, and messages of the window come back through WindowProc to typed handlers. CreateEx ties
 * an object to a window, and the FromHandle family leads from a handle back to an object, making a
 * temporary one where none is attached. A message that no handler uses ends in DefWindowProc,
 * which runs the window class's procedure; the base handlers get there through Default.
 * CWindowSystem::Instance holds the state these paths share: records, temporary objects, classes
 * and the message being handled.
 */
#include "platform/core/CWnd.h"

#include <cassert>
#include <cstdarg>
#include <map>

#include "platform/core/CDC.h"
#include "platform/core/CFont.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/IPlatformServices.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Instance();
}

} // namespace

// The end of command routing: FALSE makes OnCommand and OnNotify report the message as unused, so
// WindowProc hands it to the class procedure.
BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*)
{
    return FALSE;
}

// These objects carry a special handle value in m_hWnd, where SetWindowPos reads it. They are
// built as temporary, so their destructors stop at the first test and make no call to the window
// system at program exit.
const CWnd CWnd::wndTop(CWnd::SentinelTag{}, HWND_TOP);
const CWnd CWnd::wndBottom(CWnd::SentinelTag{}, HWND_BOTTOM);

CWnd::CWnd() = default;

// A temporary object only borrows its handle, and a handle whose window now answers to another
// object or to none is left alone. Derived parts are already gone here, so virtual calls made on
// this object during the destruction reach CWnd's own versions, not the overrides.
CWnd::~CWnd()
{
    // Deleting a window object destroys the window it still has.
    if (!m_bTemporary && m_hWnd && System().ObjectOf(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
}

// Unlike FromHandle, this makes no temporary object: a window without an attached object gives
// null.
CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return System().ObjectOf(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    const WindowData* w = System().Find(hWnd);
    // Tested before a temporary object is considered, so a dead handle does not get one.
    if (!w)
        return nullptr;
    if (CWnd* pObject = w->pObject)
        return pObject;
    return TemporaryObjectOf(hWnd);
}

// Repeated calls for one window give the same pointer for as long as the window system keeps the
// temporary object.
CWnd* CWnd::TemporaryObjectOf(HWND hWnd)
{
    if (CWnd* pTemp = System().FindTemporaryObject(hWnd))
        return pTemp;
    auto pTemp = std::make_unique<CWnd>();
    pTemp->m_hWnd = hWnd;
    // Without this mark, discarding the object could reach the DestroyWindow call in the
    // destructor.
    pTemp->m_bTemporary = true;
    // Taken before the move below, which leaves pTemp empty.
    CWnd* p = pTemp.get();
    System().AddTemporaryObject(hWnd, std::move(pTemp));
    return p;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

BOOL CWnd::Create(LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever the caller passes, and pContext travels as the creation
    // parameter, lpCreateParams in the CREATESTRUCT.
    return CreateEx(0, pszClassName, pszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Edges become a position and a size: left 10, top 20, right 110, bottom 70 gives x 10, y 20,
    // cx 100, cy 50.
    return CreateEx(dwExStyle, pszClassName, pszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle,
                    int x, int y, int cx, int cy, HWND hParent, UINT nIdOrMenu, LPVOID lpParam)
{
    // An object holds one window at a time. A handle left over from a dead window does not stop a
    // new creation. This refusal does not call PostNcDestroy, since the object is still in use by
    // its present window.
    if (m_hWnd && System().IsWindow(m_hWnd))
        return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = pszClassName ? pszClassName : kDefaultWndClass;
    cs.lpszName = pszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = hParent;
    // The child ID shares the menu field of the structure and is turned back into a number for the
    // call below.
    cs.hMenu = HandleFromValue<HMENU>(nIdOrMenu);
    cs.lpCreateParams = lpParam;
    // The creation call reads its values from cs, so an override can change the class, styles,
    // position or parent here, or refuse the window with FALSE.
    if (!PreCreateWindow(cs))
    {
        // An override may delete the object in this call, so no member is touched after it.
        PostNcDestroy();
        return FALSE;
    }
    // An override of PreCreateWindow may have left the class name null.
    if (!cs.lpszClass)
        cs.lpszClass = kDefaultWndClass;
    // Kept in a local and not in a member, because it must still be readable after the object has
    // deleted itself during a failed creation.
    bool bAttached = false;
    const HWND hWnd = System().CreateWindowEx(
        cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
        cs.cy, cs.hwndParent, static_cast<UINT>(HandleValue(cs.hMenu)), cs.lpCreateParams, this,
        &bAttached);
    // A window that never came into being still ends the object's life as a destroyed one
    // does, so that objects which delete themselves are not lost. When the window was made
    // and then undone, PostNcDestroy has run already and the object may be gone: hands off.
    if (!hWnd && !bAttached)
        PostNcDestroy();
    return hWnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow()
{
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::CreateControl(const char* pszHostedClass, LPCTSTR pszWindowName, DWORD dwStyle,
                         const RECT& rect, CWnd* pParentWnd, UINT nID, void*, BOOL, void*)
{
    // A hosted class the window system does not know ends the call before CreateEx, so
    // PostNcDestroy does not run and the object stays as it was.
    const char* pszClass = System().HostedClass(pszHostedClass);
    if (!pszClass)
        return FALSE;
    return CreateEx(0, pszClass, pszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                        const char* pbParamInfo, ...)
{
    // The arguments live on this stack frame and the message carries their address. That works
    // because SendMessage returns only after the message was handled; a posted message would
    // outlive them.
    InvokeArgs args;
    args.dispid = dwDispID;
    args.wFlags = wFlags;
    args.vtRet = vtRet;
    args.pvRet = pvRet;
    va_list list;
    va_start(list, pbParamInfo);
    // One character of pbParamInfo describes one variadic argument; a null or empty string means
    // there are none.
    for (const char* p = pbParamInfo; p && *p; ++p)
    {
        // The variadic arguments carry no types, so the caller must pass pointers that match the
        // characters one for one. The VTS_PVARIANT character reads a VARIANT*, every other
        // character a string pointer.
        if (*p == VTS_PVARIANT[0])
            args.variants.push_back(va_arg(list, VARIANT*));
        else
            args.strings.push_back(va_arg(list, const char*));
    }
    va_end(list);
    ::SendMessage(m_hWnd, BCM_INVOKE, 0, reinterpret_cast<LPARAM>(&args));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

DWORD CWnd::GetStyle() const
{
    return GetWindowStyle(m_hWnd);
}
DWORD CWnd::GetExStyle() const
{
    return GetWindowExStyle(m_hWnd);
}

namespace
{
// The body both style words share: the new word stored, then the SetWindowPos flags applied.
BOOL ModifyStyleWord(HWND hWnd, DWORD (*pfnGet)(HWND), void (*pfnSet)(HWND, DWORD), DWORD dwRemove,
                     DWORD dwAdd, UINT nFlags)
{
    if (!System().IsWindow(hWnd))
        return FALSE;
    const DWORD dwOld = pfnGet(hWnd);
    // Removal comes first, so a bit named in both masks ends up set: old 0x50, remove 0x10, add
    // 0x01 gives 0x41.
    const DWORD dwNew = (dwOld & ~dwRemove) | dwAdd;
    // FALSE therefore also means that nothing needed changing, and in that case nFlags is not
    // applied either.
    if (dwNew == dwOld)
        return FALSE;
    pfnSet(hWnd, dwNew);
    // The zero position and size are ignored because of the flags added here; only what the caller
    // put in nFlags takes effect.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleWord(m_hWnd, &GetWindowStyle, &SetWindowStyle, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleWord(m_hWnd, &GetWindowExStyle, &SetWindowExStyle, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT pRect, BOOL bRepaint)
{
    // A null rectangle leaves the window where it is.
    if (pRect)
        MoveWindow(pRect->left, pRect->top, pRect->right - pRect->left, pRect->bottom - pRect->top,
                   bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // wndTop and wndBottom pass their special values here through m_hWnd, just as an ordinary
    // window passes its handle.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::GetWindowRect(LPRECT pRect) const
{
    ::GetWindowRect(m_hWnd, pRect);
}
void CWnd::GetClientRect(LPRECT pRect) const
{
    ::GetClientRect(m_hWnd, pRect);
}
void CWnd::ScreenToClient(LPPOINT pPoint) const
{
    ::ScreenToClient(m_hWnd, pPoint);
}
void CWnd::ClientToScreen(LPPOINT pPoint) const
{
    ::ClientToScreen(m_hWnd, pPoint);
}

void CWnd::ScreenToClient(LPRECT pRect) const
{
    if (!pRect)
        return;
    // The client area's corner is mapped to the screen and then subtracted from both corners, so
    // the size is kept. With the client area at screen (100, 50), a left edge of 120 becomes 20.
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    OffsetRect(pRect, -origin.x, -origin.y);
}

void CWnd::ClientToScreen(LPRECT pRect) const
{
    if (!pRect)
        return;
    // The reverse shift: with the client area at screen (100, 50), a left edge of 20 becomes 120.
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    OffsetRect(pRect, origin.x, origin.y);
}

// The result may be a temporary object, so it must not be kept beyond idle time. The same holds
// for GetWindow, GetDlgItem and SetFocus below.
CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}
CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}
int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetWindowText(LPCTSTR pszString)
{
    ::SetWindowText(m_hWnd, pszString);
}
void CWnd::GetWindowText(CString& strString) const
{
    strString = ::GetWindowText(m_hWnd);
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETFONT,
                  reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    ::SendMessage(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

BOOL CWnd::RedrawWindow(LPCRECT pRectUpdate, HRGN hRgn, UINT nFlags)
{
    return ::RedrawWindow(m_hWnd, pRectUpdate, hRgn, nFlags);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

int CWnd::MessageBox(LPCTSTR pszText, LPCTSTR pszCaption, UINT nType)
{
    IPlatformServices* pServices = System().Services();
    // With no platform services there is nobody to ask, so the box counts as answered with OK at
    // once.
    if (!pServices)
        return IDOK;
    // A named local, so that it lasts until ShowMessageBox has returned; an unnamed temporary
    // would end before the call.
    const CInput::CNestedLoop loop;
    return pServices->ShowMessageBox(m_hWnd, pszText ? pszText : "", pszCaption ? pszCaption : "",
                                     nType);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = kDefaultWndClass;
    return TRUE;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Goes to the class procedure and not back to WindowProc, so a handler can call it without
// reaching itself again.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return System().CallClassProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message with the parameters it arrived with, so a handler that changed its own
// arguments does not change what the class sees; to pass other values, call DefWindowProc
// directly. Outside a message of this window the answer is 0.
LRESULT CWnd::Default()
{
    const MSG* msg = System().CurrentMessage(m_hWnd);
    if (!msg)
        return 0;
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

// AnswerOfPlainObject in the header repeats the answers of this switch for objects without
// handlers of their own, and HandlesMessagesAsCWnd lists the handlers it calls. A case or handler
// added here must be added there too.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    case WM_SIZE:
        // The width and height are unsigned halves of lParam, from 0 to 65535.
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
               HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_MOVE:
        // Positions can be negative, so each half is sign-extended: 0xFFF6 arrives as -10, not
        // 65526.
        OnMove(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
        return 0;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case WM_ERASEBKGND:
    {
        // The wrapper ends with this case, so a handler must not keep the pointer it is given.
        CDC dc(reinterpret_cast<HDC>(wParam));
        return OnEraseBkgnd(&dc);
    }
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate(FromHandle(reinterpret_cast<HWND>(wParam)),
                               LOWORD(static_cast<std::uintptr_t>(lParam)),
                               HIWORD(static_cast<std::uintptr_t>(lParam)));
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    {
        const UINT nChar = static_cast<UINT>(wParam);
        // For an lParam of 0x001E0001 the repeat count is 1 and the flags are 0x1E.
        const UINT nRep = LOWORD(static_cast<std::uintptr_t>(lParam));
        const UINT nFlags = HIWORD(static_cast<std::uintptr_t>(lParam));
        if (message == WM_KEYDOWN)
            OnKeyDown(nChar, nRep, nFlags);
        else if (message == WM_KEYUP)
            OnKeyUp(nChar, nRep, nFlags);
        else
            OnChar(nChar, nRep, nFlags);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    case WM_COMMAND:
        // A command nobody took leaves the switch and goes on to the class procedure.
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_NOTIFY:
    {
        // A handler that takes the notification without writing a result answers 0.
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result))
            return result;
        break;
    }
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // With a control in lParam, a wParam of 0x00030064 means ID 100 and notification code 3.
    int nCode = HIWORD(wParam);
    // A menu item or accelerator has no control window: that is a plain command.
    if (lParam == 0)
        nCode = CN_COMMAND;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (!pHeader)
        return FALSE;
    // Carries the address of WindowProc's result, so a handler several targets away can still set
    // the answer.
    AFX_NOTIFY notify{pResult, pHeader};
    // The high word marks this as a notification, setting it apart from plain command codes. The
    // low word keeps 16 bits of the code, so -2 travels as 0xFFFE.
    return OnCmdMsg(static_cast<UINT>(pHeader->idFrom), MAKELONG(pHeader->code, WM_NOTIFY), &notify,
                    nullptr);
}

// An override that calls this version keeps the class's own handling; the answer is cut to int.
int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}
// As in the other void handlers below, the class's answer is dropped and WindowProc returns 0.
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnNcDestroy()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnPaint()
{
    Default();
}

int CWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return static_cast<int>(Default());
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                HICON hIcon)
{
    CString strName;
    // The name is built from the arguments, so equal arguments share one class: style 3 with
    // cursor 0x7f00 and no brush or icon gives "Afx:3:7f00:0:0".
    strName.Format("Afx:%x:%lx:%lx:%lx", nClassStyle,
                   static_cast<unsigned long>(HandleValue(hCursor)),
                   static_cast<unsigned long>(HandleValue(hbrBackground)),
                   static_cast<unsigned long>(HandleValue(hIcon)));
    if (const WindowClass* pClass = System().FindClass(strName))
        return pClass->strName.c_str();
    WindowClass wc;
    wc.strName = strName;
    wc.pfnProc = &::DefWindowProc;
    wc.nClassStyle = nClassStyle;
    System().RegisterClass(wc);
    // Looked up again because the returned pointer must belong to the record the window system
    // holds; the text in wc and strName ends with this function.
    const WindowClass* pClass = System().FindClass(strName);
    assert(pClass && "a class just registered is found");
    return pClass->strName.c_str();
}

HCURSOR LoadStandardCursor(UINT nId)
{
    // The ID itself serves as the handle, so nothing is loaded, and equal IDs give equal class
    // names in AfxRegisterWndClass.
    return HandleFromValue<HCURSOR>(nId);
}
