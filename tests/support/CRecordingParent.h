#pragma once

// A top-level window that writes down, in order, everything its children tell it: every
// notification that reaches its command routing (WM_COMMAND, WM_NOTIFY, a hosted control's
// event), every scroll message, and every key that passes it on the way to the focus window.
// Each record holds a snapshot of whatever the test wants to read at that moment.

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/core/CWnd.h"

namespace bctest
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
    // The code as command routing carries it (WM_NOTIFY: MAKELONG(header's code, WM_NOTIFY)).
    int nRoutedCode = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND hFrom = nullptr;
    NMTREEVIEW tree;
    NMUPDOWN upDown;
    NMCUSTOMDRAW customDraw;
    NMIPADDRESS ipAddress;
    AFX_EVENT event;
    CString strProbe;     // what the probe read while the notice was being handled
    BOOL bHandled = TRUE; // the parent's answer to its command routing
};

class CRecordingParent : public CWnd
{
public:
    BOOL CreateTop(const RECT& rect = {0, 0, 600, 400}, const char* pszClass = kDefaultWndClass,
                   const char* pszName = "parent")
    {
        return CreateEx(0, pszClass, pszName, WS_OVERLAPPED | WS_VISIBLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, nullptr, 0);
    }

    std::vector<Notice> m_notices;
    std::vector<UINT> m_keysDown; // WM_KEYDOWN, as it passed PreTranslateMessage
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

    // The notices that came through command routing, without the scroll messages.
    std::vector<Notice> Routed() const
    {
        std::vector<Notice> routed;
        for (const Notice& notice : m_notices)
        {
            if (notice.kind != ENotice::HScroll && notice.kind != ENotice::VScroll)
                routed.push_back(notice);
        }
        return routed;
    }

    // The routed codes in order, of every child or of the child nId.
    std::vector<int> Codes() const
    {
        return CodesWhere([](const Notice&) { return true; });
    }
    std::vector<int> CodesFrom(UINT nId) const
    {
        return CodesWhere([nId](const Notice& notice) { return notice.nId == nId; });
    }
    int CountOf(int nRoutedCode) const
    {
        const std::vector<int> codes = Codes();
        return static_cast<int>(std::count(codes.begin(), codes.end(), nRoutedCode));
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const LPARAM lOuter = m_lCommandLParam;
        m_lCommandLParam = lParam;
        const BOOL bHandled = CWnd::OnCommand(wParam, lParam);
        m_lCommandLParam = lOuter;
        return bHandled;
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A question whether a handler exists (command UI), not a notification.
        if (pHandlerInfo)
            return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        Notice notice;
        notice.nId = nID;
        notice.nCode = nCode;
        notice.nRoutedCode = nCode;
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
        notice.bHandled = Route(nID, nCode, pExtra);
        m_notices.push_back(notice);
        if (m_pfnAct)
            m_pfnAct(notice);
        if (pNotify && answer)
        {
            *pNotify->pResult = answer;
            return TRUE;
        }
        return notice.bHandled;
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
        return CWnd::WindowProc(message, wParam, lParam);
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keysDown.push_back(static_cast<UINT>(pMsg->wParam));
        return CWnd::PreTranslateMessage(pMsg);
    }

protected:
    // Where a notification goes once it is written down; the answer is the routing's. The
    // parent alone takes every notification.
    virtual BOOL Route(UINT, int, void*) { return TRUE; }

private:
    LPARAM m_lCommandLParam = 0;

    template <typename TPredicate>
    std::vector<int> CodesWhere(TPredicate pred) const
    {
        std::vector<int> codes;
        for (const Notice& notice : Routed())
        {
            if (pred(notice))
                codes.push_back(notice.nRoutedCode);
        }
        return codes;
    }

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
} // namespace bctest
