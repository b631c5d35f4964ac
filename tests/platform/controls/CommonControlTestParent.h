#pragma once

// A parent window for the common-control tests: it records every notification that reaches its
// command routing (WM_COMMAND, WM_NOTIFY, hosted-control events) and every scroll message, in
// order, with a snapshot of whatever the test wants to read at that moment.

#include <functional>
#include <vector>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

// Its own namespace: other tests of this folder have recording parents of their own.
namespace CommonControlTest
{
enum class ENotice
{
    Command, // WM_COMMAND routed to OnCmdMsg
    Notify,  // WM_NOTIFY routed to OnCmdMsg
    Event,   // a hosted control's event (CN_EVENT) routed to OnCmdMsg
    HScroll, // WM_HSCROLL reaching the window procedure
    VScroll, // WM_VSCROLL reaching the window procedure
};

struct Notice
{
    ENotice kind = ENotice::Command;
    UINT nId = 0;
    int nCode = 0; // the notification code (WM_NOTIFY: the header's code)
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hFrom = nullptr;
    NMTREEVIEW tree;
    NMUPDOWN upDown;
    NMCUSTOMDRAW customDraw;
    NMIPADDRESS ipAddress;
    AFX_EVENT event;
    CString strProbe; // what the probe read while the notice was being handled
};

class CNoticeParent : public CWnd
{
public:
    CNoticeParent()
    {
        CreateEx(0, kDefaultWndClass, "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                 0);
    }

    std::vector<Notice> m_notices;
    // Read at every notice (for the control's state as the parent sees it then).
    std::function<CString()> m_pfnProbe;
    // The parent's answer to a WM_NOTIFY; nonzero answers are returned as handled.
    std::function<LRESULT(Notice&)> m_pfnAnswer;
    // Runs after the notice is recorded, for handlers that act (destroy, select, ...).
    std::function<void(const Notice&)> m_pfnAct;

    std::vector<Notice> Take()
    {
        std::vector<Notice> out;
        out.swap(m_notices);
        return out;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        Notice notice;
        notice.nId = nID;
        notice.nCode = nCode;
        AFX_NOTIFY* pNotify = nullptr;
        if (nCode != CN_EVENT && !pExtra)
        {
            notice.lParam = m_lCommandLParam;
            notice.hFrom = reinterpret_cast<HWND>(m_lCommandLParam);
        }
        if (nCode == CN_EVENT && pExtra)
        {
            notice.kind = ENotice::Event;
            notice.event = *static_cast<AFX_EVENT*>(pExtra);
        }
        else if (HIWORD(static_cast<DWORD>(nCode)) == WM_NOTIFY && pExtra)
        {
            notice.kind = ENotice::Notify;
            pNotify = static_cast<AFX_NOTIFY*>(pExtra);
            const NMHDR* pHeader = pNotify->pNMHDR;
            notice.nCode = static_cast<int>(pHeader->code);
            notice.hFrom = pHeader->hwndFrom;
            CopyPayload(notice, pNotify->pNMHDR);
        }
        if (m_pfnProbe)
            notice.strProbe = m_pfnProbe();
        LRESULT answer = 0;
        if (m_pfnAnswer)
        {
            answer = m_pfnAnswer(notice);
            // What the handler wrote into the notification goes back to the control.
            if (pNotify && notice.nCode == IPN_FIELDCHANGED)
                reinterpret_cast<NMIPADDRESS*>(pNotify->pNMHDR)->iValue = notice.ipAddress.iValue;
            if (pNotify && notice.nCode == UDN_DELTAPOS)
                reinterpret_cast<NMUPDOWN*>(pNotify->pNMHDR)->iDelta = notice.upDown.iDelta;
        }
        m_notices.push_back(notice);
        if (m_pfnAct)
            m_pfnAct(notice);
        if (pNotify && answer)
        {
            *pNotify->pResult = answer;
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL)
        {
            Notice notice;
            notice.kind = message == WM_HSCROLL ? ENotice::HScroll : ENotice::VScroll;
            notice.nCode = LOWORD(wParam);
            notice.wParam = wParam;
            notice.lParam = lParam;
            notice.hFrom = reinterpret_cast<HWND>(lParam);
            if (m_pfnProbe)
                notice.strProbe = m_pfnProbe();
            m_notices.push_back(notice);
        }
        if (message == WM_COMMAND)
            m_lCommandLParam = lParam;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    LPARAM m_lCommandLParam = 0;

    static void CopyPayload(Notice& notice, const NMHDR* pHeader)
    {
        const int nCode = static_cast<int>(pHeader->code);
        if (nCode == TVN_SELCHANGING || nCode == TVN_SELCHANGED)
            notice.tree = *reinterpret_cast<const NMTREEVIEW*>(pHeader);
        else if (nCode == UDN_DELTAPOS)
            notice.upDown = *reinterpret_cast<const NMUPDOWN*>(pHeader);
        else if (nCode == NM_CUSTOMDRAW)
            notice.customDraw = *reinterpret_cast<const NMCUSTOMDRAW*>(pHeader);
        else if (nCode == IPN_FIELDCHANGED)
            notice.ipAddress = *reinterpret_cast<const NMIPADDRESS*>(pHeader);
    }
};

// Handles every posted message and paints what is invalid, as the message loop does.
inline void PumpMessages()
{
    CWindowSystem::Instance().Pump();
}
} // namespace CommonControlTest
