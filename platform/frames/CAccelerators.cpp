/*
 * Turns key messages into WM_COMMAND by way of resource tables. Translate first asks
 * IsCharOfUsedKey whether a message is the leftover character of an earlier key-down, and only
 * then searches the table. A matched key-down goes through UseKey, which stores it in the one
 * static s_nUsedKey that every caller shares. A handle is a number, not a pointer:
 * LoadAccelerators adds the table number to a base and AcceleratorTableOf takes it off again.
 */
#include "platform/frames/CAccelerators.h"

#include "platform/core/CCmdUI.h"
#include "platform/core/CWnd.h"
#include "platform/frames/Resources.h"

namespace
{
constexpr std::uintptr_t kAccelHandleBase = 0xACC00000u;

bool IsKeyDown(UINT nVirtKey)
{
    return GetKeyState(static_cast<int>(nVirtKey)) < 0;
}
} // namespace

UINT CAccelerators::s_nUsedKey = 0;

bool CAccelerators::IsCharOfUsedKey(const MSG* pMsg)
{
    if (!pMsg || pMsg->message != WM_CHAR)
        return false;
    const UINT nKey = s_nUsedKey;
    // The first WM_CHAR clears the key whatever the answer, so one used key-down swallows at most
    // one character.
    s_nUsedKey = 0;
    return nKey != 0 && IsKeyDown(nKey);
}

bool CAccelerators::UseKey(const MSG* pMsg, bool bKeyDownUsed)
{
    if (pMsg && pMsg->message == WM_KEYDOWN && bKeyDownUsed)
        s_nUsedKey = static_cast<UINT>(pMsg->wParam);
    return bKeyDownUsed;
}

bool CAccelerators::Translate(HWND hTarget, HACCEL hAccel, const MSG* pMsg)
{
    if (IsCharOfUsedKey(pMsg))
        return true;
    const AcceleratorTableDef* pTable = AcceleratorTableOf(hAccel);
    if (!pTable || !pMsg || !IsWindow(hTarget))
        return false;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_CHAR)
        return false;
    const bool bShift = IsKeyDown(VK_SHIFT);
    const bool bControl = IsKeyDown(VK_CONTROL);
    const bool bAlt = IsKeyDown(VK_MENU);
    for (const AccelDef& entry : pTable->entries)
    {
        if (entry.key != pMsg->wParam)
            continue;
        if (entry.fVirt & FVIRTKEY)
        {
            // A key entry names its modifiers exactly: Ctrl+C is not Ctrl+Shift+C.
            if (pMsg->message != WM_KEYDOWN || ((entry.fVirt & FSHIFT) != 0) != bShift ||
                ((entry.fVirt & FCONTROL) != 0) != bControl || ((entry.fVirt & FALT) != 0) != bAlt)
                continue;
        }
        else if (pMsg->message != WM_CHAR || ((entry.fVirt & FALT) != 0) != bAlt)
        {
            continue;
        }
        // For a matched WM_CHAR this stores nothing, since UseKey remembers key-downs only.
        UseKey(pMsg, true);
        CWnd* pTarget = CWnd::FromHandlePermanent(hTarget);
        if (pTarget && IsCommandEnabled(pTarget, entry.cmd))
            ::SendMessage(hTarget, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return true;
    }
    return false;
}

HACCEL LoadAccelerators(HINSTANCE, UINT nIdTable)
{
    return LoadAccelerators(nIdTable);
}

HACCEL LoadAccelerators(UINT nIdTable)
{
    if (nIdTable > 0xFFFF || !CResources::Instance().FindAccelerators(nIdTable))
        return nullptr;
    // Table 128 gives 0xACC00080. The limit of 0xFFFF above matches the range that
    // AcceleratorTableOf accepts.
    return HandleFromValue<HACCEL>(kAccelHandleBase + nIdTable);
}

const AcceleratorTableDef* AcceleratorTableOf(HACCEL hAccel)
{
    const std::uintptr_t value = HandleValue(hAccel);
    if (value < kAccelHandleBase || value > kAccelHandleBase + 0xFFFF)
        return nullptr;
    return CResources::Instance().FindAccelerators(static_cast<UINT>(value - kAccelHandleBase));
}
