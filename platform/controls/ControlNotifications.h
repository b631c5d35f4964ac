#pragma once

// How the common controls tell their parent what happened: a WM_NOTIFY with the control's
// header, or a WM_COMMAND with the control's ID and a code. Both go to the window that
// GetParent names (the parent of a child control) and run at once.

#include "platform/core/WinApi.h"
#include "platform/core/WinDefs.h"

// Fills the header's sender fields, sends the notification and returns the parent's answer.
inline LRESULT NotifyParent(HWND hControl, NMHDR& header, int nCode)
{
    header.hwndFrom = hControl;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hControl));
    header.code = static_cast<UINT>(nCode);
    const HWND hParent = GetParent(hControl);
    if (!hParent)
        return 0;
    return SendMessage(hParent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

inline void CommandParent(HWND hControl, int nCode)
{
    const HWND hParent = GetParent(hControl);
    if (!hParent)
        return;
    SendMessage(hParent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(GetDlgCtrlID(hControl)), nCode),
                reinterpret_cast<LPARAM>(hControl));
}

// A scroll message (WM_HSCROLL or WM_VSCROLL) from a control: the code in the low word, a
// position in the high word, the control's handle in lParam.
inline void ScrollParent(HWND hControl, UINT message, int nCode, int nPos)
{
    const HWND hParent = GetParent(hControl);
    if (!hParent)
        return;
    SendMessage(hParent, message,
                MAKEWPARAM(static_cast<UINT>(nCode), static_cast<WORD>(static_cast<short>(nPos))),
                reinterpret_cast<LPARAM>(hControl));
}
