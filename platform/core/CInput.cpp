#include "platform/core/CInput.h"

#include <set>
#include <utility>

#include "platform/core/CCmdUI.h"
#include "platform/core/CNeverDestroyed.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Instance();
}

std::set<UINT>& KeysDown()
{
    static CNeverDestroyed<std::set<UINT>> keys;
    return *keys;
}

// Input calls running now, the outermost first; only the outermost drains the queue.
int g_nActionDepth = 0;

// One call of the input API: drains the posted queue when it ends, unless it runs inside another.
class CAction
{
public:
    CAction() { ++g_nActionDepth; }
    ~CAction()
    {
        if (--g_nActionDepth == 0)
            System().Pump();
    }
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
};

bool CanTakeInput(HWND hWnd)
{
    return IsWindow(hWnd) && IsWindowVisible(hWnd) && IsWindowEnabled(hWnd);
}

// The character a key types, 0 for none.
char CharOfKey(UINT nVirtKey)
{
    switch (nVirtKey)
    {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
        return static_cast<char>(nVirtKey);
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    default:
        break;
    }
    // With Control held a letter types its control character, which edits do not insert.
    if (nVirtKey >= 'A' && nVirtKey <= 'Z' && CInput::IsKeyDown(VK_CONTROL))
        return static_cast<char>(nVirtKey - 'A' + 1);
    if ((nVirtKey >= '0' && nVirtKey <= '9') || (nVirtKey >= 'A' && nVirtKey <= 'Z'))
    {
        const bool bShift = CInput::IsKeyDown(VK_SHIFT);
        if (nVirtKey >= 'A' && nVirtKey <= 'Z' && !bShift)
            return static_cast<char>(nVirtKey - 'A' + 'a');
        return static_cast<char>(nVirtKey);
    }
    return 0;
}
} // namespace

short GetKeyState(int nVirtKey)
{
    return CInput::IsKeyDown(static_cast<UINT>(nVirtKey)) ? static_cast<short>(0x8000) : 0;
}

bool CInput::IsKeyDown(UINT nVirtKey)
{
    return KeysDown().count(nVirtKey) != 0;
}

void CInput::Pump()
{
    System().Pump();
}

CInput::CNestedLoop::CNestedLoop() : m_nOuterDepth(std::exchange(g_nActionDepth, 0)) {}

CInput::CNestedLoop::~CNestedLoop()
{
    g_nActionDepth = m_nOuterDepth;
}

void CInput::AsOneAction(const std::function<void()>& fnCalls)
{
    CAction action;
    fnCalls();
}

bool CInput::Press(HWND hWnd, EMouseButton button, POINT ptClient)
{
    if (!CanTakeInput(hWnd))
        return false;
    CAction action;
    const bool bLeft = button == EMouseButton::Left;
    const UINT nDown = bLeft ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    const HWND hTop = GetTopLevelParent(hWnd);
    const LRESULT activate = SendMessage(hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hTop),
                                         MAKELPARAM(HTCLIENT, nDown));
    if (activate == MA_ACTIVATEANDEAT || !IsWindow(hWnd))
        return true;
    const WindowData* w = System().Find(hWnd);
    if (bLeft && w && w->pClass->bTakesFocusOnClick && IsWindowEnabled(hWnd))
        SetFocus(hWnd);
    if (IsWindow(hWnd))
        SendMessage(hWnd, nDown, bLeft ? MK_LBUTTON : MK_RBUTTON,
                    MAKELPARAM(ptClient.x, ptClient.y));
    return true;
}

bool CInput::Release(HWND hWnd, EMouseButton button, POINT ptClient)
{
    if (!IsWindow(hWnd))
        return false;
    CAction action;
    SendMessage(hWnd, button == EMouseButton::Left ? WM_LBUTTONUP : WM_RBUTTONUP, 0,
                MAKELPARAM(ptClient.x, ptClient.y));
    return true;
}

bool CInput::Click(HWND hWnd, EMouseButton button, POINT ptClient)
{
    CAction action;
    if (!Press(hWnd, button, ptClient))
        return false;
    Release(hWnd, button, ptClient);
    return true;
}

bool CInput::PressChangeRelease(HWND hWnd, const std::function<void()>& fnWhileDown)
{
    CAction action;
    if (!Press(hWnd))
        return false;
    if (fnWhileDown)
        fnWhileDown();
    // The change may have destroyed the window; the button still comes up.
    Release(hWnd);
    return true;
}

bool CInput::DispatchKey(UINT message, WPARAM wParam)
{
    const HWND hFocus = GetFocus();
    if (!hFocus)
        return false;
    MSG msg{hFocus, message, wParam, 1};
    // From the focus window up: dialogs take their keys, frames their accelerators. A key
    // inside a dialog that the dialog does not take belongs to the focused control, so the
    // windows above the dialog never see it (Ctrl+C in an edit is the edit's, not the frame's).
    for (HWND h = hFocus; h; h = GetParent(h))
    {
        CWnd* pObject = CWnd::FromHandlePermanent(h);
        if (pObject && pObject->PreTranslateMessage(&msg))
            return true;
        if (!IsWindow(hFocus))
            return true;
        const WindowData* w = System().Find(h);
        if (w && w->pClass->bIsDialog)
            break;
    }
    SendMessage(hFocus, message, wParam, 1);
    return false;
}

bool CInput::KeyDown(UINT nVirtKey)
{
    CAction action;
    KeysDown().insert(nVirtKey);
    // A key taken as an accelerator or a dialog key types no character.
    if (DispatchKey(WM_KEYDOWN, nVirtKey))
        return true;
    if (const char ch = CharOfKey(nVirtKey))
        DispatchKey(WM_CHAR, static_cast<unsigned char>(ch));
    return false;
}

void CInput::KeyUp(UINT nVirtKey)
{
    CAction action;
    KeysDown().erase(nVirtKey);
    DispatchKey(WM_KEYUP, nVirtKey);
}

void CInput::Key(UINT nVirtKey)
{
    CAction action;
    KeyDown(nVirtKey);
    KeyUp(nVirtKey);
}

void CInput::TypeChar(char ch)
{
    CAction action;
    // Characters without a key of their own arrive as the character alone.
    DispatchKey(WM_CHAR, static_cast<unsigned char>(ch));
}

bool CInput::TypeText(HWND hEdit, const CString& strText)
{
    if (!CanTakeInput(hEdit))
        return false;
    CAction action;
    if (GetFocus() != hEdit)
        SetFocus(hEdit);
    SendMessage(hEdit, EM_SETSEL, 0, -1);
    if (strText.empty())
    {
        Key(VK_BACK);
        return true;
    }
    for (char ch : strText)
    {
        DispatchKey(WM_KEYDOWN, 0);
        DispatchKey(WM_CHAR, static_cast<unsigned char>(ch));
        DispatchKey(WM_KEYUP, 0);
    }
    return true;
}

namespace
{
bool SendInput(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!CanTakeInput(hWnd))
        return false;
    CAction action;
    SendMessage(hWnd, message, wParam, lParam);
    return true;
}
} // namespace

bool CInput::EditText(HWND hEdit, const CString& strText)
{
    return SendInput(hEdit, BCM_INPUT_EDIT_TEXT, 0, reinterpret_cast<LPARAM>(strText.c_str()));
}

bool CInput::Choose(HWND hList, int nIndex)
{
    return SendInput(hList, BCM_INPUT_CHOOSE, static_cast<WPARAM>(nIndex), 0);
}

bool CInput::SelectTreeItem(HWND hTree, HTREEITEM hItem)
{
    return SendInput(hTree, BCM_INPUT_SELECT_ITEM, 0, reinterpret_cast<LPARAM>(hItem));
}

bool CInput::Slide(HWND hTrackbar, int nPos)
{
    return SendInput(hTrackbar, BCM_INPUT_SLIDE, static_cast<WPARAM>(nPos), 0);
}

bool CInput::Spin(HWND hUpDown, EArrow arrow)
{
    return SendInput(hUpDown, BCM_INPUT_SPIN, arrow == EArrow::Up ? 1 : 0, 0);
}

bool CInput::EditIpField(HWND hIpAddress, int nField, const CString& strText)
{
    return SendInput(hIpAddress, BCM_INPUT_FIELD, static_cast<WPARAM>(nField),
                     reinterpret_cast<LPARAM>(strText.c_str()));
}

bool CInput::BackspaceAtStart(HWND hEdit)
{
    if (!IsWindow(hEdit) || !GetParent(hEdit))
        return false;
    return SendInput(GetParent(hEdit), BCM_BACKSPACE_AT_START, 0, reinterpret_cast<LPARAM>(hEdit));
}

bool CInput::ContextMenu(HWND hWnd, int x, int y)
{
    if (!IsWindow(hWnd))
        return false;
    CAction action;
    SendMessage(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(x, y));
    return true;
}

bool CInput::Command(HWND hFrame, UINT nID)
{
    CWnd* pFrame = CWnd::FromHandlePermanent(hFrame);
    if (!pFrame || !IsCommandEnabled(pFrame, nID))
        return false;
    CAction action;
    SendMessage(hFrame, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    return true;
}

bool CInput::NavigationFinished(HWND hWebView, const CString& strUrl)
{
    // The engine reports also for a web view that is parked off-screen.
    if (!IsWindow(hWebView))
        return false;
    CAction action;
    SendMessage(hWebView, BCM_INPUT_NAVIGATED, 0, reinterpret_cast<LPARAM>(strUrl.c_str()));
    return true;
}
