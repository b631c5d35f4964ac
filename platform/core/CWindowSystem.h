#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CWnd;
class IPlatformServices;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Per-window state that a window class keeps for itself (a list's items, a slider's range).
class CClassState
{
public:
    virtual ~CClassState() = default;
};

// A window class: its procedure and what the platform needs to know about it.
struct WindowClass
{
    CString strName;
    WNDPROC pfnProc = nullptr;
    UINT nClassStyle = 0;
    // A mouse press gives such a window the keyboard focus.
    bool bTakesFocusOnClick = false;
    // Tab and the dialog keys stop at such a window (combined with WS_TABSTOP).
    bool bIsDialog = false;
};

// One entry of the change journal: which window changed and how. The presenter reads the
// window's current state from the window system; the entry only says what to look at.
enum class EChange
{
    Created,
    Destroyed,
    Geometry,
    Visibility,
    Enabled,
    Text,
    State,
    ZOrder,
    Focus,
    Redraw,
    Style,
    Font,
    Navigation,
    Painted,
};

struct JournalEntry
{
    EChange kind;
    HWND hWnd;
};

struct PaintOp
{
    enum class EKind
    {
        ExcludeClipRect,
        FillSolidRect
    };
    EKind kind;
    RECT rect;
    COLORREF color = 0;
};

struct WindowData
{
    HWND hWnd = nullptr;
    HWND hParent = nullptr;
    HWND hOwner = nullptr;
    std::vector<HWND> children; // Z-order, top first
    const WindowClass* pClass = nullptr;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    RECT rect; // in the parent's client coordinates (screen for top-level)
    CString strText;
    UINT nId = 0;
    HMENU hMenu = nullptr;
    CWnd* pObject = nullptr;
    HFONT hFont = nullptr;
    bool bRedraw = true;
    bool bInvalid = true;
    bool bDestroying = false;
    std::unique_ptr<CClassState> pState;
    std::vector<PaintOp> lastPaint; // what the window drew in its last paint pass
};

struct PostedMessage
{
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The state a window class keeps for one window, made on first use.
template <typename T>
T& ClassStateOf(WindowData& w)
{
    if (!w.pState)
        w.pState = std::make_unique<T>();
    return static_cast<T&>(*w.pState);
}

// Messages private to the window system: what the input API asks a control class to do when a
// person acts on it. Each one runs the same message sequence the person's action runs.
constexpr UINT BCM_FIRST = 0xC100;
constexpr UINT BCM_INPUT_CHOOSE = BCM_FIRST + 0;      // wParam: item index (list, combo box)
constexpr UINT BCM_INPUT_SELECT_ITEM = BCM_FIRST + 1; // lParam: HTREEITEM (tree view)
constexpr UINT BCM_INPUT_SLIDE = BCM_FIRST + 2;       // wParam: position (trackbar)
constexpr UINT BCM_INPUT_SPIN = BCM_FIRST + 3;        // wParam: 1 up, 0 down (up-down)
constexpr UINT BCM_INPUT_FIELD = BCM_FIRST + 4;       // wParam: field, lParam: const char* (IP)
constexpr UINT BCM_INPUT_EDIT_TEXT = BCM_FIRST + 5;   // lParam: const char* whole new text (edit)
constexpr UINT BCM_INPUT_NAVIGATED = BCM_FIRST + 6;   // lParam: const char* address (web view)
// A method call or property read on a hosted control; lParam: InvokeArgs*.
constexpr UINT BCM_INVOKE = BCM_FIRST + 0x20;

struct VARIANT;
struct InvokeArgs
{
    DISPID dispid = 0;
    WORD wFlags = 0;
    VARTYPE vtRet = 0;
    void* pvRet = nullptr;            // CString* for a VT_BSTR result
    std::vector<const char*> strings; // the string parameters, in order
    std::vector<VARIANT*> variants;   // the VARIANT pointer parameters, in order
};

// The display-free window system: the window tree, messages, focus, painting and the change
// journal. There is one per process, as there is one window manager per desktop.
class CWindowSystem
{
public:
    static CWindowSystem& Instance();

    // Window classes.
    bool RegisterClass(const WindowClass& wc);
    const WindowClass* FindClass(const CString& strName) const;

    // Creation and destruction. pObject, when given, receives every message from the first on.
    HWND CreateWindowEx(DWORD dwExStyle, const char* pszClass, const char* pszName, DWORD dwStyle,
                        int x, int y, int cx, int cy, HWND hParent, UINT nIdOrMenu, LPVOID lpParam,
                        CWnd* pObject = nullptr, bool* pbObjectAttached = nullptr);
    BOOL DestroyWindow(HWND hWnd);

    WindowData* Find(HWND hWnd);
    const WindowData* Find(HWND hWnd) const;
    bool IsWindow(HWND hWnd) const { return Find(hWnd) != nullptr; }
    std::vector<HWND> TopLevelWindows() const { return m_topLevel; }

    // Objects.
    void AttachObject(HWND hWnd, CWnd* pObject);
    CWnd* ObjectOf(HWND hWnd) const;

    // Messages.
    LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles every posted message (also those posted meanwhile), then paints, then idles.
    void Pump();
    bool HasPostedMessages() const { return !m_queue.empty(); }
    // Runs the message loop until the quit message (or until pfnStop says so).
    int RunMessageLoop(const std::function<bool()>& pfnStop = {});
    void PostQuitMessage(int nExitCode);
    bool QuitRequested() const { return m_bQuit; }

    // Focus.
    HWND SetFocus(HWND hWnd);
    HWND GetFocus() const { return m_hFocus; }

    // Painting. A paint pass hands the window a recording device context (an HDC that names
    // the window's record) for WM_ERASEBKGND and WM_PAINT.
    std::vector<PaintOp>* PaintRecord(HDC hDC);
    HDC PaintingDC(HWND hWnd) const;
    void Invalidate(HWND hWnd, bool bChildren = false);
    void PaintWindow(HWND hWnd);
    void PaintPending();

    // Idle: discard the temporary window objects made by CWnd::FromHandle.
    void Idle();
    void AddTemporaryObject(HWND hWnd, std::unique_ptr<CWnd> pObject);
    CWnd* FindTemporaryObject(HWND hWnd) const;

    // The change journal. It is off until a presenter (or a test) switches it on, so that a
    // session without a presenter does not collect entries that nobody reads.
    void SetJournalEnabled(bool bEnabled) { m_bJournal = bEnabled; }
    void Record(EChange kind, HWND hWnd);
    std::vector<JournalEntry> TakeJournal();
    const std::vector<JournalEntry>& Journal() const { return m_journal; }

    // Services.
    void SetServices(IPlatformServices* pServices) { m_pServices = pServices; }
    IPlatformServices* Services() const { return m_pServices; }

    // Geometry helpers used by the API.
    RECT NonClientInsets(const WindowData& w) const;
    POINT ClientOriginOnScreen(HWND hWnd) const;

    // Z-order.
    void PlaceInZOrder(HWND hWnd, HWND hInsertAfter);

    // The message being handled for a window right now, for CWnd::Default. Dispatch pushes
    // and pops it around every call, so nested sends find their own message.
    const PostedMessage* CurrentMessage(HWND hWnd) const;

    // The dialog ancestor that remembers the focus of its children.
    void RememberDialogFocus(HWND hFocus);
    HWND DialogFocusMemory(HWND hDialog) const;

private:
    CWindowSystem();
    void DestroyTree(HWND hWnd);
    void RemoveFromParent(WindowData& w);

    std::unordered_map<std::uintptr_t, std::unique_ptr<WindowData>> m_windows;
    std::map<CString, WindowClass> m_classes;
    std::vector<HWND> m_topLevel;
    std::deque<PostedMessage> m_queue;
    std::vector<JournalEntry> m_journal;
    std::unordered_map<std::uintptr_t, std::unique_ptr<CWnd>> m_temporary;
    std::uintptr_t m_nNextHandle = 0x10000;
    HWND m_hFocus = nullptr;
    std::vector<PostedMessage> m_dispatching;
    std::unordered_map<std::uintptr_t, HWND> m_dialogFocus;
    IPlatformServices* m_pServices = nullptr;
    bool m_bQuit = false;
    bool m_bJournal = false;
    std::unordered_map<std::uintptr_t, HWND> m_paintingDC; // HDC value -> window being painted
    std::uintptr_t m_nNextDC = 0x100;
    int m_nQuitCode = 0;
};
