#pragma once

#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/CNeverDestroyed.h"
#include "platform/core/CString.h"
#include "platform/core/CWindowTable.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinDefs.h"
#include "platform/core/WindowData.h"

class CWnd;
class IPlatformServices;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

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
    // The procedure leaves WM_ERASEBKGND and WM_PAINT to the default one, which draws nothing:
    // a paint of such a window that no object of its own hears of does nothing but end.
    bool bDrawsNothing = false;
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
// Backspace in an edit with nothing selected and nothing before the caret: the edit has
// nothing to erase and tells its parent, which may take the key on (IP address fields).
// lParam: the edit.
constexpr UINT BCM_BACKSPACE_AT_START = BCM_FIRST + 7;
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

    // Window classes. The core knows only the default class; the layers above register theirs
    // at start-up (RegisterWindowClasses in platform/frames/WindowClasses.h).
    bool RegisterClass(const WindowClass& wc);
    const WindowClass* FindClass(const CString& strName) const;
    // Controls hosted by class ID: the window class that hosts each, registered from above when
    // hosting is switched on. Null for a class ID that no class hosts.
    void RegisterHostedClass(const CString& strClassId, const CString& strWindowClass);
    const char* HostedClass(const char* pszClassId) const;

    // Creation and destruction. pObject, when given, receives every message from the first on.
    HWND CreateWindowEx(DWORD dwExStyle, const char* pszClass, const char* pszName, DWORD dwStyle,
                        int x, int y, int cx, int cy, HWND hParent, UINT nIdOrMenu, LPVOID lpParam,
                        CWnd* pObject = nullptr, bool* pbObjectAttached = nullptr);
    BOOL DestroyWindow(HWND hWnd);

    // The window as it is, for reading; null for a handle that names no window. Changes go
    // through the operations below, which store, journal and invalidate in one place.
    const WindowData* Find(HWND hWnd) const { return m_windows.Find(hWnd); }
    bool IsWindow(HWND hWnd) const { return Find(hWnd) != nullptr; }
    std::vector<HWND> TopLevelWindows() const { return m_topLevel; }
    const SiblingList& TopLevel() const { return m_topLevel; }
    // The top child and the sibling just below, from the windows' compact links rather than
    // their records, for walks over many windows; null where there is none, or for a handle
    // that names no window.
    HWND FirstChild(HWND hWnd) const { return m_windows.FirstChild(hWnd); }
    HWND NextSibling(HWND hWnd) const { return m_windows.NextSibling(hWnd); }

    // Changes to a window. Each stores the new value and, when it differs from the old one,
    // journals the change and invalidates what must be painted again; it answers whether
    // anything changed. A handle that names no window changes nothing.
    bool SetText(HWND hWnd, const CString& strText);
    bool SetStyle(HWND hWnd, DWORD dwStyle);
    bool SetExStyle(HWND hWnd, DWORD dwExStyle);
    // WS_VISIBLE and WS_DISABLED, journaled as visibility and enabled changes.
    bool SetVisible(HWND hWnd, bool bVisible);
    bool SetEnabled(HWND hWnd, bool bEnabled);
    // The rectangle in the parent's client coordinates.
    bool SetRect(HWND hWnd, const RECT& rect);
    void SetFont(HWND hWnd, HFONT hFont, bool bRepaint);
    void SetRedraw(HWND hWnd, bool bRedraw);
    // The window counts as painted until it is invalidated again.
    void Validate(HWND hWnd);
    // The menu bar of a top-level window, and a change of what its menu holds.
    bool SetMenu(HWND hWnd, HMENU hMenu);
    void MenuChanged(HWND hWnd);
    // State that the window's object keeps for itself (a status bar's panes, the active MDI
    // child) changed in a way the window shows: journaled as kind, and the window paints again.
    void StateChanged(HWND hWnd, EChange kind = EChange::State);

    // The state the window's class keeps for it, made on first use, for reading; null for a
    // handle that names no window. T must be the one state class of the window's class.
    template <class T>
    const T* ClassState(HWND hWnd)
    {
        return StateOf<T>(hWnd);
    }
    // The same state, to change what the window shows. Asking for it journals the change (as
    // kind) and invalidates the window, so a class asks only when it is about to change
    // something, and sends no message before the change is made.
    template <class T>
    T* ChangeClassState(HWND hWnd, EChange kind = EChange::State)
    {
        T* pState = StateOf<T>(hWnd);
        if (pState)
        {
            Record(kind, hWnd);
            Invalidate(hWnd);
        }
        return pState;
    }

    // Objects.
    void AttachObject(HWND hWnd, CWnd* pObject);
    CWnd* ObjectOf(HWND hWnd) const;
    // A class of window objects that handles every message as CWnd itself does (the control
    // wrappers, CWnd): a message to an object of exactly that class goes to the window class
    // at once, answered as CWnd::WindowProc would answer it. Objects of classes made from it
    // are not of it.
    template <class T>
    void RegisterPlainObjectType()
    {
        static_assert(CWnd::HandlesMessagesAsCWnd<T>(), "the class handles some message itself");
        RegisterPlainObjectType(typeid(T));
    }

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
    std::vector<JournalEntry> TakeJournal();
    const std::vector<JournalEntry>& Journal() const { return m_journal; }

    // Services.
    void SetServices(IPlatformServices* pServices) { m_pServices = pServices; }
    IPlatformServices* Services() const { return m_pServices; }

    // Geometry helpers used by the API.
    RECT NonClientInsets(const WindowData& w) const;
    POINT ClientOriginOnScreen(HWND hWnd) const;
    POINT ClientOriginOnScreen(const WindowData& w) const;

    // Z-order.
    void PlaceInZOrder(HWND hWnd, HWND hInsertAfter);
    // The top-most child of the window with that ID; null if none.
    HWND ChildWithId(HWND hParent, UINT nId);

    // The message being handled for a window right now, for CWnd::Default. Dispatch pushes
    // and pops it around every call, so nested sends find their own message.
    const MSG* CurrentMessage(HWND hWnd) const;

    // The dialog ancestor that remembers the focus of its children.
    void RememberDialogFocus(HWND hFocus);
    HWND DialogFocusMemory(HWND hDialog) const;

private:
    friend class CNeverDestroyed<CWindowSystem>;
    // The one system, made before any static object that has no priority of its own.
    static CNeverDestroyed<CWindowSystem> s_system;
    struct PaintScratch;
    struct ParentPlace;
    CWindowSystem();
    ~CWindowSystem();
    // The one mutable access to a window, kept inside the window system so that no change
    // escapes the journal.
    WindowData* Mutable(HWND hWnd) { return m_windows.Find(hWnd); }
    void Record(EChange kind, HWND hWnd);
    SiblingList& SiblingsOf(const WindowData& w);
    // Puts the window on the list the next paint pass looks at (once).
    void QueuePaint(WindowData& w);
    void QueueInvalidBelow(WindowData& w);
    // Called just before a window's WS_VISIBLE changes: counts the change and keeps, while a
    // paint pass runs, whether the window was visible when it began.
    void NoteVisibilityChange(const WindowData& w);
    bool VisibleAtPassStart(const WindowData& w) const;
    // The order numbers of a window and its ancestors, from it up, and whether they all show,
    // as the paint passes keep them for the last few parents they met.
    const ParentPlace& PlaceOfParent(const WindowData& parent);
    template <class T>
    T* StateOf(HWND hWnd)
    {
        static_assert(std::is_base_of_v<CClassState, T>);
        WindowData* w = Mutable(hWnd);
        if (!w)
            return nullptr;
        if (!w->pState)
            w->pState = std::make_unique<T>();
        assert(dynamic_cast<T*>(w->pState.get()) && "a window class keeps one kind of state");
        return static_cast<T*>(w->pState.get());
    }
    void RegisterPlainObjectType(const std::type_info& type);
    // Whether the window's object is of a registered plain class now, remembered in its record
    // for the type it has, and whether the object's handlers would pass on what its window is
    // sent (they pass on the message of the window they name).
    bool HasPlainObject(WindowData& w, const CWnd& object)
    {
        const std::type_info& type = typeid(object);
        const bool bPlain = &type == w.pObjectType ? w.bObjectPlain : NotePlainObjectType(w, type);
        return bPlain && object.m_hWnd == w.hWnd;
    }
    [[gnu::noinline]] bool NotePlainObjectType(WindowData& w, const std::type_info& type);
    void DestroyTree(HWND hWnd);
    void DestroyChildren(HWND hWnd);
    // What is left of a destruction once the window has no children: out of the tree and the
    // table, its object told last.
    void EndWindow(WindowData& w);
    void RemoveFromParent(WindowData& w);

    CWindowTable m_windows;
    std::map<CString, WindowClass> m_classes;
    std::map<CString, CString> m_hostedClasses;
    std::vector<const std::type_info*> m_plainObjectTypes;
    SiblingList m_topLevel;
    // Windows invalidated since they were last looked at by a paint pass, each once.
    std::vector<HWND> m_paintQueue;
    int m_nPaintPasses = 0;
    // The buffers of a paint pass, one set for each depth of passes run inside paints.
    std::vector<std::unique_ptr<PaintScratch>> m_paintScratch;
    std::unordered_map<std::uintptr_t, bool> m_visibleAtPassStart;
    // Grows whenever a window is shown or hidden (WS_VISIBLE set or cleared, or a shown window
    // destroyed), so that a pass knows when what it found visible may have changed.
    uint64_t m_nVisibilityChanges = 0;
    // Grows whenever a window moves in the Z-order or is destroyed: the order numbers of the
    // windows that stand are as they were while it does not.
    uint64_t m_nOrderChanges = 0;
    std::vector<std::unique_ptr<ParentPlace>> m_parentPlaces;
    size_t m_nNextParentPlace = 0;
    std::deque<MSG> m_queue;
    std::vector<JournalEntry> m_journal;
    std::unordered_map<std::uintptr_t, std::unique_ptr<CWnd>> m_temporary;
    HWND m_hFocus = nullptr;
    // The messages being handled, the innermost first: each send keeps its message on its own
    // stack while the receiver runs, linked to the send it runs inside.
    struct Dispatch
    {
        MSG msg;
        const Dispatch* pOuter = nullptr;
    };
    const Dispatch* m_pDispatching = nullptr;
    // For windows with many children that were asked for a child by ID: the top-most child of
    // each ID, as the list of children stood after that many changes.
    struct ChildIds
    {
        uint64_t nChanges = 0;
        std::unordered_map<UINT, HWND> top;
    };
    std::unordered_map<std::uintptr_t, ChildIds> m_childIds;
    IPlatformServices* m_pServices = nullptr;
    bool m_bQuit = false;
    bool m_bJournal = false;
    // The windows being painted (a paint may paint another at once), each with its HDC value.
    std::vector<std::pair<std::uintptr_t, HWND>> m_paintingDC;
    std::uintptr_t m_nNextDC = 0x100;
    int m_nQuitCode = 0;
};

// Window objects that outlive static destruction can still ask it whether their window exists.
// Defined here, as every call of the API goes through it: the system stands at a fixed address
// from before the program's other static objects are made, so a call needs no check of a
// function's static, whose path that makes the object would make every caller save registers.
inline CWindowSystem& CWindowSystem::Instance()
{
    return *s_system;
}

// Both run for every message that a window object passes on to its class, so they are
// defined here, where the object's handlers can take them in.
inline LRESULT CWindowSystem::CallClassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WindowData* w = Find(hWnd);
    if (!w)
        return 0;
    return w->pClass->pfnProc(hWnd, message, wParam, lParam);
}

inline const MSG* CWindowSystem::CurrentMessage(HWND hWnd) const
{
    for (const Dispatch* p = m_pDispatching; p; p = p->pOuter)
    {
        if (p->msg.hwnd == hWnd)
            return &p->msg;
    }
    return nullptr;
}

// The state a window's class keeps for it, for the class procedures: see
// CWindowSystem::ClassState and CWindowSystem::ChangeClassState.
template <class T>
const T* ClassState(HWND hWnd)
{
    return CWindowSystem::Instance().ClassState<T>(hWnd);
}

template <class T>
T* ChangeClassState(HWND hWnd, EChange kind = EChange::State)
{
    return CWindowSystem::Instance().ChangeClassState<T>(hWnd, kind);
}

// The state of a window the caller has just found, for reading: it is there unless the caller
// has a bug, which debug builds stop at.
template <class T>
const T& ClassStateOf(HWND hWnd)
{
    const T* pState = ClassState<T>(hWnd);
    assert(pState && "the class state of a window that exists");
    return *pState;
}
