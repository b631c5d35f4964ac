#include <cstdint>
#include <vector>

#include "platform/controls/CButton.h"
#include "platform/controls/ControlNotifications.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

// The button class: push buttons, check boxes, radio buttons and group boxes, told apart by
// the BS_TYPEMASK part of the style. A click is a press followed by a release on a pushed
// button, whether it comes from the mouse, the Space key or BM_CLICK.

namespace
{
class CButtonState : public CClassState
{
public:
    int m_nCheck = BST_UNCHECKED;
    bool m_bPushed = false;
};

DWORD TypeOf(HWND hWnd)
{
    return GetWindowStyle(hWnd) & BS_TYPEMASK;
}

bool IsRadioType(DWORD dwType)
{
    return dwType == BS_RADIOBUTTON || dwType == BS_AUTORADIOBUTTON;
}

bool IsThreeStateType(DWORD dwType)
{
    return dwType == BS_3STATE || dwType == BS_AUTO3STATE;
}

bool HasCheckMark(DWORD dwType)
{
    return dwType == BS_CHECKBOX || dwType == BS_AUTOCHECKBOX || IsRadioType(dwType) ||
           IsThreeStateType(dwType);
}

// The nearest dialog above the button is its parent.
bool ParentIsDialog(const WindowData& w)
{
    return w.pDialogAbove && w.pDialogAbove == w.pParentData;
}

void SetCheck(HWND hWnd, int nCheck)
{
    const CButtonState* pState = ClassState<CButtonState>(hWnd);
    if (!pState || pState->m_nCheck == nCheck)
        return;
    ChangeClassState<CButtonState>(hWnd)->m_nCheck = nCheck;
}

void SetPushed(HWND hWnd, bool bPushed)
{
    const CButtonState* pState = ClassState<CButtonState>(hWnd);
    if (!pState || pState->m_bPushed == bPushed)
        return;
    ChangeClassState<CButtonState>(hWnd)->m_bPushed = bPushed;
}

bool IsPushed(HWND hWnd)
{
    const CButtonState* pState = ClassState<CButtonState>(hWnd);
    return pState && pState->m_bPushed;
}

void SetType(HWND hWnd, DWORD dwType)
{
    SetWindowStyle(hWnd, (GetWindowStyle(hWnd) & ~BS_TYPEMASK) | (dwType & BS_TYPEMASK));
}

// An automatic radio button that takes the mark clears the other automatic radio buttons of
// its group: the siblings from the nearest WS_GROUP window at or above it down to the next
// WS_GROUP window below it.
void ClearGroupRadios(HWND hWnd)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    const WindowData* pParent = w ? CWindowSystem::Instance().Find(w->hParent) : nullptr;
    if (!pParent)
        return;
    // Only the group is walked, from the button out; the handles are taken first, as clearing
    // a mark runs the buttons' own code.
    const WindowData* pFirst = w;
    while (pFirst->pPrevSibling && !(pFirst->dwStyle & WS_GROUP))
        pFirst = pFirst->pPrevSibling;
    std::vector<HWND> siblings;
    for (const WindowData* p = pFirst; p && (p == pFirst || p == w || !(p->dwStyle & WS_GROUP));
         p = p->pNextSibling)
        siblings.push_back(p->hWnd);
    for (const HWND h : siblings)
    {
        if (h != hWnd && CString(GetClassName(h)) == WC_BUTTON && TypeOf(h) == BS_AUTORADIOBUTTON)
            SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// What a click does after the release: the automatic styles change their own mark first, so
// that the parent reads the new state in its BN_CLICKED handler.
void Click(HWND hWnd)
{
    switch (TypeOf(hWnd))
    {
    case BS_GROUPBOX:
        return;
    case BS_AUTOCHECKBOX:
    {
        const CButtonState* pState = ClassState<CButtonState>(hWnd);
        SetCheck(hWnd, pState->m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    }
    case BS_AUTO3STATE:
        SetCheck(hWnd, (ClassStateOf<CButtonState>(hWnd).m_nCheck + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hWnd, BST_CHECKED);
        ClearGroupRadios(hWnd);
        break;
    default:
        break;
    }
    if (IsWindow(hWnd))
        CommandParent(hWnd, BN_CLICKED);
}

// A release clicks only a button that is still pushed: a press whose button lost the focus
// or was disabled meanwhile comes to nothing.
void Release(HWND hWnd)
{
    if (!IsPushed(hWnd))
        return;
    SetPushed(hWnd, false);
    Click(hWnd);
}

// The mouse button comes up at a point in the client area: one off the button (the mouse was
// dragged away while it was held) lets it up without a click.
void MouseRelease(HWND hWnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hWnd, &client);
    const auto x = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const auto y = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    const bool bHasArea = client.right > client.left && client.bottom > client.top;
    if (bHasArea && (x < client.left || x >= client.right || y < client.top || y >= client.bottom))
    {
        SetPushed(hWnd, false);
        return;
    }
    Release(hWnd);
}

LRESULT DialogCode(DWORD dwType)
{
    if (dwType == BS_GROUPBOX)
        return DLGC_STATIC;
    if (dwType == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (dwType == BS_PUSHBUTTON)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadioType(dwType))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON;
}

LRESULT ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The class draws nothing of its own: the two messages of every repaint go to the default
    // procedure before the window's state is looked at.
    if (message == WM_ERASEBKGND || message == WM_PAINT)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    if (!w)
        return 0;
    const DWORD dwType = w->dwStyle & BS_TYPEMASK;
    const bool bGroupBox = dwType == BS_GROUPBOX;
    switch (message)
    {
    case WM_GETDLGCODE:
        return DialogCode(dwType);
    case WM_MOUSEACTIVATE:
    {
        // A group box is a frame drawn round other controls: a press on it activates the
        // windows above it as any press does, but neither focuses nor pushes the box.
        const LRESULT result = ::DefWindowProc(hWnd, message, wParam, lParam);
        return bGroupBox ? MA_ACTIVATEANDEAT : result;
    }
    case WM_LBUTTONDOWN:
        if (!bGroupBox)
            SetPushed(hWnd, true);
        return 0;
    case WM_LBUTTONUP:
        MouseRelease(hWnd, lParam);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !bGroupBox)
            SetPushed(hWnd, true);
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE)
            Release(hWnd);
        return 0;
    case WM_SETFOCUS:
        // In a dialog the focused push button is the one Enter presses, and it shows that.
        if (dwType == BS_PUSHBUTTON && ParentIsDialog(*w))
            SetType(hWnd, BS_DEFPUSHBUTTON);
        return 0;
    case WM_KILLFOCUS:
        SetPushed(hWnd, false);
        if (dwType == BS_DEFPUSHBUTTON && ParentIsDialog(*w))
            SetType(hWnd, BS_PUSHBUTTON);
        return 0;
    case WM_ENABLE:
        if (!wParam)
            SetPushed(hWnd, false);
        return 0;
    case BM_GETCHECK:
        return HasCheckMark(dwType) ? ClassStateOf<CButtonState>(hWnd).m_nCheck : BST_UNCHECKED;
    case BM_SETCHECK:
        if (HasCheckMark(dwType))
        {
            const int nCheck = static_cast<int>(wParam);
            if (IsThreeStateType(dwType))
                SetCheck(hWnd, nCheck == BST_INDETERMINATE
                                   ? BST_INDETERMINATE
                                   : (nCheck ? BST_CHECKED : BST_UNCHECKED));
            else
                SetCheck(hWnd, nCheck ? BST_CHECKED : BST_UNCHECKED);
        }
        return 0;
    case BM_GETSTATE:
    {
        const CButtonState* pState = ClassState<CButtonState>(hWnd);
        LRESULT state = HasCheckMark(dwType) ? pState->m_nCheck : 0;
        if (pState->m_bPushed)
            state |= BST_PUSHED;
        if (GetFocus() == hWnd)
            state |= BST_FOCUS;
        return state;
    }
    case BM_SETSTATE:
        SetPushed(hWnd, wParam != 0 && !bGroupBox);
        return 0;
    case BM_SETSTYLE:
        SetType(hWnd, static_cast<DWORD>(wParam));
        if (lParam)
            CWindowSystem::Instance().Invalidate(hWnd);
        return 0;
    case BM_CLICK:
        // The press and release a person makes; a disabled button cannot be pressed.
        if (bGroupBox || !IsWindowEnabled(hWnd))
            return 0;
        SendMessage(hWnd, WM_LBUTTONDOWN, 0x0001, 0);
        if (IsWindow(hWnd))
            SendMessage(hWnd, WM_LBUTTONUP, 0, 0);
        return 0;
    default:
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

void RegisterButtonClass()
{
    WindowClass wc;
    wc.strName = WC_BUTTON;
    wc.pfnProc = &ButtonProc;
    wc.bDrawsNothing = true;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
