#pragma once

#include <type_traits>

#include "platform/core/CString.h"
#include "platform/core/WinApi.h"
#include "platform/core/WinDefs.h"

class CDC;
class CFont;
class CMenu;
class CCmdTarget;
struct CCreateContext;

// Answers the question "is there a handler for this command?" during command-update routing:
// a target that would handle the command fills it in and returns TRUE without running it.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
};

// The extra data of a WM_NOTIFY that is routed through OnCmdMsg.
struct AFX_NOTIFY
{
    LRESULT* pResult = nullptr;
    NMHDR* pNMHDR = nullptr;
};

class CPoint : public POINT
{
public:
    CPoint() = default;
    CPoint(int x0, int y0)
    {
        x = x0;
        y = y0;
    }
    explicit CPoint(LPARAM lParam)
    {
        x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    }
};

class CRect : public RECT
{
public:
    CRect() = default;
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    int Width() const { return Extent(left, right); }
    int Height() const { return Extent(top, bottom); }
    CPoint TopLeft() const { return CPoint(left, top); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

private:
    // The distance between two edges, kept inside the 32-bit range.
    static int Extent(LONG nFrom, LONG nTo)
    {
        const long long n = static_cast<long long>(nTo) - nFrom;
        return n > 0x7FFFFFFFLL    ? 0x7FFFFFFF
               : n < -0x7FFFFFFFLL ? -0x7FFFFFFF
                                   : static_cast<int>(n);
    }
};

// The base of everything that takes commands.
class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;
    // Offers a command, control notification or hosted-control event to this target. Returns
    // nonzero when it was handled (or, with pHandlerInfo, when a handler exists).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// A window object: usable without a window until Create or CreateEx gives it one. Every message
// of its window reaches WindowProc, which switches once and calls a typed handler; a handler
// that does not handle the message calls Default(), the window class's own procedure.
class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object of a window: the attached one, else a temporary one that the window system
    // discards at idle time. Null for a handle that is not a window.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    static CWnd* GetFocus();

    // Sentinels for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;

    virtual BOOL Create(LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle,
                  int x, int y, int cx, int cy, HWND hParent, UINT nIdOrMenu,
                  LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // Hosts a control of a registered hosted class (the web view) as a child window.
    BOOL CreateControl(const char* pszHostedClass, LPCTSTR pszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nID, void* pPersist = nullptr,
                       BOOL bStorage = FALSE, void* bstrLicKey = nullptr);
    // Calls a method or reads a property of the hosted control by dispatch ID.
    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                      const char* pbParamInfo, ...);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT pRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT pRect) const;
    void GetClientRect(LPRECT pRect) const;
    void ScreenToClient(LPPOINT pPoint) const;
    void ScreenToClient(LPRECT pRect) const;
    void ClientToScreen(LPPOINT pPoint) const;
    void ClientToScreen(LPRECT pRect) const;
    CWnd* GetParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    void SetWindowText(LPCTSTR pszString);
    void GetWindowText(CString& strString) const;
    int GetWindowTextLength() const;
    CWnd* SetFocus();
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    void SetRedraw(BOOL bRedraw = TRUE);
    BOOL RedrawWindow(LPCRECT pRectUpdate = nullptr, HRGN hRgn = nullptr,
                      UINT nFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    int MessageBox(LPCTSTR pszText, LPCTSTR pszCaption = nullptr, UINT nType = MB_OK);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PostNcDestroy();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window class's own procedure for this message.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The class procedure for the message being handled now.
    LRESULT Default();
    // What WindowProc answers for a message when every handler it calls is CWnd's own, from
    // the class procedure's answer: as those handlers pass it on.
    static LRESULT AnswerOfPlainObject(UINT message, LRESULT classAnswer);
    // Whether T, a class of window objects, declares none of the handlers a message goes
    // through: its objects handle every message as CWnd itself does.
    template <class T>
    static constexpr bool HandlesMessagesAsCWnd();

    // Offered every key message on its way from the focus window up to the top-level window,
    // before the focus window sees it; TRUE when the message was used (dialog keys,
    // accelerators).
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    // Typed handlers; the base versions pass the message on with Default().
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnPaint();
    virtual int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    virtual void OnContextMenu(CWnd* pWnd, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnClose();
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);

private:
    friend class CWindowSystem;
    struct SentinelTag
    {
    };
    // The temporary object of a window without one of its own, made on first use. Kept out of
    // FromHandle, which every message with a window in its parameters calls, so that the common
    // case stays a few instructions.
    [[gnu::noinline]] static CWnd* TemporaryObjectOf(HWND hWnd);
    CWnd(SentinelTag, HWND hSentinel) : m_hWnd(hSentinel), m_bTemporary(true) {}
    bool m_bTemporary = false;
};

template <class T>
constexpr bool CWnd::HandlesMessagesAsCWnd()
{
    // A member T redeclares has T's own class in its type (and is out of reach here, which
    // stops the build as well).
    return std::is_same_v<decltype(&T::WindowProc), decltype(&CWnd::WindowProc)> &&
           std::is_same_v<decltype(&T::DefWindowProc), decltype(&CWnd::DefWindowProc)> &&
           std::is_same_v<decltype(&T::OnCmdMsg), decltype(&CWnd::OnCmdMsg)> &&
           std::is_same_v<decltype(&T::OnCommand), decltype(&CWnd::OnCommand)> &&
           std::is_same_v<decltype(&T::OnNotify), decltype(&CWnd::OnNotify)> &&
           std::is_same_v<decltype(&T::OnCreate), decltype(&CWnd::OnCreate)> &&
           std::is_same_v<decltype(&T::OnDestroy), decltype(&CWnd::OnDestroy)> &&
           std::is_same_v<decltype(&T::OnNcDestroy), decltype(&CWnd::OnNcDestroy)> &&
           std::is_same_v<decltype(&T::OnSize), decltype(&CWnd::OnSize)> &&
           std::is_same_v<decltype(&T::OnMove), decltype(&CWnd::OnMove)> &&
           std::is_same_v<decltype(&T::OnSetFocus), decltype(&CWnd::OnSetFocus)> &&
           std::is_same_v<decltype(&T::OnKillFocus), decltype(&CWnd::OnKillFocus)> &&
           std::is_same_v<decltype(&T::OnEraseBkgnd), decltype(&CWnd::OnEraseBkgnd)> &&
           std::is_same_v<decltype(&T::OnPaint), decltype(&CWnd::OnPaint)> &&
           std::is_same_v<decltype(&T::OnMouseActivate), decltype(&CWnd::OnMouseActivate)> &&
           std::is_same_v<decltype(&T::OnContextMenu), decltype(&CWnd::OnContextMenu)> &&
           std::is_same_v<decltype(&T::OnKeyDown), decltype(&CWnd::OnKeyDown)> &&
           std::is_same_v<decltype(&T::OnKeyUp), decltype(&CWnd::OnKeyUp)> &&
           std::is_same_v<decltype(&T::OnChar), decltype(&CWnd::OnChar)> &&
           std::is_same_v<decltype(&T::OnLButtonDown), decltype(&CWnd::OnLButtonDown)> &&
           std::is_same_v<decltype(&T::OnLButtonUp), decltype(&CWnd::OnLButtonUp)> &&
           std::is_same_v<decltype(&T::OnClose), decltype(&CWnd::OnClose)> &&
           std::is_same_v<decltype(&T::OnShowWindow), decltype(&CWnd::OnShowWindow)>;
}

inline LRESULT CWnd::AnswerOfPlainObject(UINT message, LRESULT classAnswer)
{
    // As WindowProc above, each handler being CWnd's: Default() is the class's answer, which
    // the typed handlers cut to their own type or drop; commands and notifications reach no
    // handler (CCmdTarget::OnCmdMsg) and go on to the class.
    switch (message)
    {
    case WM_CREATE:
    case WM_MOUSEACTIVATE:
        return static_cast<int>(classAnswer);
    case WM_ERASEBKGND:
        return static_cast<BOOL>(classAnswer);
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_SIZE:
    case WM_MOVE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_PAINT:
    case WM_CONTEXTMENU:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CLOSE:
    case WM_SHOWWINDOW:
        return 0;
    default:
        return classAnswer;
    }
}

// Registers a window class with the default procedure and returns its name.
const char* AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
HCURSOR LoadStandardCursor(UINT nId);

// The name of the default window class of CWnd::Create.
inline constexpr const char* kDefaultWndClass = "AfxWnd";
