#include "platform/dialogs/DialogApi.h"

#include <cstring>
#include <memory>

#include "platform/controls/StandardClasses.h"
#include "platform/core/CFont.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "platform/core/IPlatformServices.h"
#include "platform/core/WinApi.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Instance();
}

// What the dialog class keeps for one dialog window. The font lives as long as the window,
// so the controls that were given it never hold a handle to a deleted font. All of it is the
// dialog functions' own bookkeeping, which the dialog does not show itself (the default button
// shows in the buttons' styles).
struct CDialogState : CClassState
{
    mutable std::unique_ptr<CFont> pFont;
    mutable UINT nDefId = IDOK;
    mutable bool bModal = false;
    mutable bool bEnded = false;
    mutable int nResult = -1;
};

// Any handle may come in through the dialog functions; only a dialog has this state.
const CDialogState* DialogStateOf(HWND hDlg)
{
    const WindowData* w = System().Find(hDlg);
    if (!w || w->pClass->pfnProc != &DefDlgProc)
        return nullptr;
    return ClassState<CDialogState>(hDlg);
}

// a * b / c rounded half away from zero, in 64 bits so that no product overflows.
int RoundedMulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const bool bNegative = (product < 0) != (c < 0);
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(bNegative ? -magnitude : magnitude);
}

struct Metrics
{
    int nAveCharWidth = 6;
    int nHeight = 13;
    int X(int nUnits) const { return RoundedMulDiv(nUnits, nAveCharWidth, 4); }
    int Y(int nUnits) const { return RoundedMulDiv(nUnits, nHeight, 8); }
};

// The font as the services measure it where it is shown; its own fixed metrics without services
// or when they cannot tell.
Metrics MetricsOf(HFONT hFont)
{
    Metrics m;
    const FontInfo* info = CFont::Info(hFont);
    if (!info)
        return m;
    FontMetrics measured{info->nAveCharWidth, info->nHeight};
    if (IPlatformServices* pServices = System().Services())
        measured = pServices->MeasureFont(*info);
    if (measured.nAveCharWidth <= 0 || measured.nHeight <= 0)
        measured = FontMetrics{info->nAveCharWidth, info->nHeight};
    m.nAveCharWidth = measured.nAveCharWidth;
    m.nHeight = measured.nHeight;
    return m;
}

// The window and every ancestor below the dialog are shown and enabled: a person can reach it.
bool IsUsableWithin(HWND hDlg, HWND hWnd)
{
    HWND h = hWnd;
    while (h && h != hDlg)
    {
        const DWORD dwStyle = GetWindowStyle(h);
        if (!(dwStyle & WS_VISIBLE) || (dwStyle & WS_DISABLED))
            return false;
        h = GetParent(h);
    }
    return h == hDlg && hWnd != hDlg;
}

bool IsTabStop(HWND hWnd)
{
    const DWORD dwStyle = GetWindowStyle(hWnd);
    return (dwStyle & WS_TABSTOP) && (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED);
}

bool IsPushButton(HWND hWnd, LRESULT nDlgCode)
{
    if (nDlgCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        return true;
    if (std::strcmp(GetClassName(hWnd), WC_BUTTON) != 0)
        return false;
    const DWORD dwType = GetWindowStyle(hWnd) & BS_TYPEMASK;
    return dwType == BS_PUSHBUTTON || dwType == BS_DEFPUSHBUTTON;
}

// The focus moves to a control as the dialog moves it: an edit that selects shows all of its
// text selected, so that typing replaces it.
void FocusDialogControl(HWND hCtl)
{
    SetFocus(hCtl);
    if (IsWindow(hCtl) && GetFocus() == hCtl &&
        (SendMessage(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessage(hCtl, EM_SETSEL, 0, -1);
}

void RestoreDialogFocus(HWND hDlg)
{
    const HWND hMemory = System().DialogFocusMemory(hDlg);
    if (hMemory && IsWindow(hMemory) && IsChild(hDlg, hMemory) && IsUsableWithin(hDlg, hMemory))
    {
        SetFocus(hMemory);
        return;
    }
    if (const HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE))
        SetFocus(hFirst);
}

void SendCommand(HWND hDlg, int nId)
{
    const HWND hButton = GetDlgItem(hDlg, nId);
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

enum class EDialogKey
{
    None,
    Tab,
    Enter,
    Escape
};

EDialogKey DialogKeyOf(UINT nKey)
{
    // The key codes and the characters they type share their values.
    switch (nKey)
    {
    case VK_TAB:
        return EDialogKey::Tab;
    case VK_RETURN:
        return EDialogKey::Enter;
    case VK_ESCAPE:
        return EDialogKey::Escape;
    default:
        return EDialogKey::None;
    }
}
} // namespace

RECT DialogUnitsToPixels(const RECT& rcUnits, int nAveCharWidth, int nHeight)
{
    const Metrics m{nAveCharWidth, nHeight};
    return RECT{m.X(rcUnits.left), m.Y(rcUnits.top), m.X(rcUnits.right), m.Y(rcUnits.bottom)};
}

BOOL MapDialogRect(HWND hDlg, LPRECT pRect)
{
    if (!pRect || !DialogStateOf(hDlg))
        return FALSE;
    const Metrics m = MetricsOf(reinterpret_cast<HFONT>(SendMessage(hDlg, WM_GETFONT, 0, 0)));
    *pRect = DialogUnitsToPixels(*pRect, m.nAveCharWidth, m.nHeight);
    return TRUE;
}

HWND CreateDialogWindow(const DialogTemplateDef& dialog, HWND hParent, CWnd* pObject,
                        EDialogKind kind)
{
    DWORD dwStyle = dialog.dwStyle & ~WS_VISIBLE;
    if (kind == EDialogKind::Modal)
        dwStyle = (dwStyle & ~WS_CHILD) | WS_POPUP;
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    // Checked before anything is made, so that a dialog object that deletes itself when its
    // window goes is never told of a window that never was.
    if ((bChild && !IsWindow(hParent)) || (hParent && !IsWindow(hParent)))
        return nullptr;
    DWORD dwExStyle = dialog.dwExStyle;
    if (dwStyle & DS_MODALFRAME)
        dwExStyle |= WS_EX_DLGMODALFRAME;

    auto pFont = std::make_unique<CFont>();
    pFont->CreatePointFont((dialog.nPointSize > 0 ? dialog.nPointSize : 8) * 10,
                           dialog.strFace.c_str());
    const HFONT hFont = *pFont;
    const Metrics m = MetricsOf(hFont);

    // The template gives the client area; the frame comes on top of it.
    WindowData probe;
    probe.dwStyle = dwStyle;
    probe.dwExStyle = dwExStyle;
    const RECT insets = System().NonClientInsets(probe);
    POINT origin{m.X(dialog.x), m.Y(dialog.y)};
    if (!bChild && hParent)
        ClientToScreen(hParent, &origin);
    const int cx = m.X(dialog.cx) + insets.left + insets.right;
    const int cy = m.Y(dialog.cy) + insets.top + insets.bottom;

    HWND hDlg = nullptr;
    if (pObject)
    {
        if (!pObject->CreateEx(dwExStyle, WC_DIALOG, dialog.strCaption.c_str(), dwStyle, origin.x,
                               origin.y, cx, cy, hParent, 0))
            return nullptr;
        hDlg = pObject->m_hWnd;
    }
    else
    {
        hDlg = CreateWindowEx(dwExStyle, WC_DIALOG, dialog.strCaption.c_str(), dwStyle, origin.x,
                              origin.y, cx, cy, hParent, 0);
    }
    const CDialogState* pState = DialogStateOf(hDlg);
    if (!pState)
        return nullptr;
    pState->pFont = std::move(pFont);
    pState->bModal = kind == EDialogKind::Modal;
    SendMessage(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);

    for (const DialogItemDef& item : dialog.items)
    {
        if (!IsWindow(hDlg))
            return nullptr;
        const HWND hCtl = CreateWindowEx(item.dwExStyle, item.strClass.c_str(),
                                         item.strText.c_str(), item.dwStyle | WS_CHILD, m.X(item.x),
                                         m.Y(item.y), m.X(item.cx), m.Y(item.cy), hDlg, item.nId);
        if (!hCtl)
            continue;
        SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        // Each new window starts on top; a dialog's first control must stay the top one.
        SetWindowPos(hCtl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (item.strClass == WC_BUTTON && (item.dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        {
            if (const CDialogState* p = DialogStateOf(hDlg))
                p->nDefId = item.nId;
        }
    }
    return IsWindow(hDlg) ? hDlg : nullptr;
}

void InitDialogWindow(HWND hDlg, bool bShow)
{
    const HWND hFirst = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    const LRESULT bSetFocus = SendMessage(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), 0);
    if (!IsWindow(hDlg))
        return;
    if (bShow)
        ShowWindow(hDlg, SW_SHOW);
    if (bSetFocus && IsWindow(hDlg) && !(GetWindowStyle(hDlg) & WS_CHILD) && IsWindowVisible(hDlg))
        SetFocus(hDlg);
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    const WindowData* w = System().Find(hDlg);
    if (!w || w->children.empty())
        return nullptr;
    const SiblingList& children = w->children;

    // The direct child that holds hCtl, so that a control made of inner windows counts once.
    HWND hTop = hCtl;
    while (hTop && GetParent(hTop) != hDlg)
        hTop = (GetWindowStyle(hTop) & WS_CHILD) ? GetParent(hTop) : nullptr;
    const WindowData* pTop = System().Find(hTop);
    // Without one, the walk starts just before the first child (after the last one, going back).
    const WindowData* p =
        pTop && pTop->hParent == hDlg ? pTop : (bPrevious ? children.First() : children.Last());
    // Every other child in turn, round the ends of the list, and last the current one itself:
    // a lone tab stop keeps it. Nothing runs on the way, so the list stays as it is.
    for (size_t k = 0; k < children.size(); ++k)
    {
        if (bPrevious)
            p = p->pPrevSibling ? p->pPrevSibling : children.Last();
        else
            p = p->pNextSibling ? p->pNextSibling : children.First();
        if (IsTabStop(p->hWnd))
            return p->hWnd;
    }
    return nullptr;
}

BOOL IsDialogMessage(HWND hDlg, MSG* pMsg)
{
    if (!pMsg || !IsWindow(hDlg))
        return FALSE;
    if (pMsg->hwnd != hDlg && !IsChild(hDlg, pMsg->hwnd))
        return FALSE;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR)
        return FALSE;
    const EDialogKey key = DialogKeyOf(static_cast<UINT>(pMsg->wParam));
    if (key == EDialogKey::None)
        return FALSE;

    const HWND hFocus = pMsg->hwnd;
    LRESULT nDlgCode = 0;
    if (hFocus != hDlg)
        nDlgCode = SendMessage(hFocus, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg));
    if (nDlgCode & DLGC_WANTALLKEYS)
        return FALSE;
    if (key == EDialogKey::Tab && (nDlgCode & DLGC_WANTTAB))
        return FALSE;
    if (!IsWindow(hDlg))
        return TRUE;
    // The character of a dialog key was the key-down's work: it must not type into a control.
    if (pMsg->message == WM_CHAR)
        return TRUE;

    switch (key)
    {
    case EDialogKey::Tab:
        if (const HWND hNext = GetNextDlgTabItem(hDlg, hFocus, GetKeyState(VK_SHIFT) < 0))
            FocusDialogControl(hNext);
        return TRUE;
    case EDialogKey::Enter:
    {
        if (hFocus != hDlg && IsPushButton(hFocus, nDlgCode))
        {
            SendMessage(hFocus, BM_CLICK, 0, 0);
            return TRUE;
        }
        const LRESULT nDef = SendMessage(hDlg, DM_GETDEFID, 0, 0);
        const int nId = HIWORD(static_cast<std::uintptr_t>(nDef)) == DC_HASDEFID
                            ? LOWORD(static_cast<std::uintptr_t>(nDef))
                            : IDOK;
        // A disabled default button cannot be pressed by its key either.
        const HWND hDefault = GetDlgItem(hDlg, nId);
        if (hDefault && !IsWindowEnabled(hDefault))
            return TRUE;
        SendCommand(hDlg, nId);
        return TRUE;
    }
    case EDialogKey::Escape:
        SendCommand(hDlg, IDCANCEL);
        return TRUE;
    case EDialogKey::None:
        break;
    }
    return FALSE;
}

BOOL EndDialog(HWND hDlg, int nResult)
{
    const CDialogState* pState = DialogStateOf(hDlg);
    if (!pState)
        return FALSE;
    pState->bEnded = true;
    pState->nResult = nResult;
    if (!pState->bModal)
        ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}

bool IsDialogEnded(HWND hDlg)
{
    const CDialogState* pState = DialogStateOf(hDlg);
    return !pState || pState->bEnded;
}

int GetDialogResult(HWND hDlg)
{
    const CDialogState* pState = DialogStateOf(hDlg);
    return pState && pState->bEnded ? pState->nResult : -1;
}

void SetDialogModal(HWND hDlg, bool bModal)
{
    if (const CDialogState* pState = DialogStateOf(hDlg))
    {
        pState->bModal = bModal;
        if (bModal)
        {
            pState->bEnded = false;
            pState->nResult = -1;
        }
    }
}

bool PressDialogButton(HWND hDlg, int nId)
{
    if (!IsWindow(hDlg))
        return false;
    const HWND hButton = GetDlgItem(hDlg, nId);
    if (hButton && (!IsWindowVisible(hButton) || !IsWindowEnabled(hButton)))
        return false;
    SendCommand(hDlg, nId);
    return true;
}

LRESULT DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    const CDialogState* pState = DialogStateOf(hDlg);
    if (!pState)
        return 0;
    switch (message)
    {
    case WM_INITDIALOG:
        return TRUE;
    case WM_SETFOCUS:
        RestoreDialogFocus(hDlg);
        return 0;
    case DM_GETDEFID:
        return pState->nDefId ? MAKELONG(pState->nDefId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        pState->nDefId = static_cast<UINT>(wParam);
        return TRUE;
    case WM_NEXTDLGCTL:
    {
        HWND hTarget = nullptr;
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            hTarget = reinterpret_cast<HWND>(wParam);
        else
            hTarget = GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
        if (hTarget && IsChild(hDlg, hTarget))
            FocusDialogControl(hTarget);
        return 0;
    }
    case WM_CLOSE:
        SendCommand(hDlg, IDCANCEL);
        return 0;
    default:
        return ::DefWindowProc(hDlg, message, wParam, lParam);
    }
}
