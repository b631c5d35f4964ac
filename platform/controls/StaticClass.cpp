#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"

// The static class: a text (or, with SS_ICON, the name of an icon) that a person can read but
// not act on. It never takes the focus and sends nothing; the dialog keys pass it by.

namespace
{
LRESULT StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}
} // namespace

void RegisterStaticClass()
{
    WindowClass wc;
    wc.strName = WC_STATIC;
    wc.pfnProc = &StaticProc;
    wc.bDrawsNothing = true;
    wc.bTakesFocusOnClick = false;
    CWindowSystem::Instance().RegisterClass(wc);
}
