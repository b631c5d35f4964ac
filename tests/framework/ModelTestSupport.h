#pragma once

// What the model tests share: a listener that writes what it hears into one log (so the order
// across listeners shows), a host window that stands in for the control surface, and a window
// object that records the messages its window receives.

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/CControlEvent.h"
#include "framework/CControlModel.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

namespace bctest
{
// One line per delivery: "<listener>: <source model> <event name>".
using EventLog = std::vector<CString>;

class CRecordingListener : public IControlListener
{
public:
    CRecordingListener(CString strName, EventLog& log) : m_strName(std::move(strName)), m_log(log)
    {
    }
    void OnControlEvent(CControlEvent* pEvent) override
    {
        m_log.push_back(m_strName + ": " + pEvent->GetSource()->GetName() + " " +
                        pEvent->GetName());
        m_events.push_back(pEvent->GetName());
    }
    std::vector<CString> m_events;

private:
    CString m_strName;
    EventLog& m_log;
};

// The control window's role: "<source model>, <event name>" lines in the order heard.
class CEventList : public IControlListener
{
public:
    void OnControlEvent(CControlEvent* pEvent) override
    {
        m_lines.push_back(pEvent->GetSource()->GetName() + ", " + pEvent->GetName());
    }
    std::vector<CString> m_lines;
};

// Stands in for the control surface: commands and notifications of its children go to the
// models, as the control manager routes them; the answers are kept.
class CHostWnd : public CWnd
{
public:
    bool CreateTop(int x = 40, int y = 30, int cx = 600, int cy = 400)
    {
        return CreateEx(0, kDefaultWndClass, "host", WS_OVERLAPPED | WS_VISIBLE, x, y, cx, cy,
                        nullptr, 0) != FALSE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        BOOL bHandled = FALSE;
        for (CControlModel* pModel : m_models)
        {
            if (pModel->GetCtrlId() == nID)
            {
                bHandled = pModel->HandleCmdMsg(nID, nCode, pExtra, pHandlerInfo);
                break;
            }
        }
        m_routed.push_back({nID, nCode, bHandled});
        return bHandled;
    }

    struct Routed
    {
        UINT nId;
        int nCode;
        BOOL bHandled;
    };
    std::vector<CControlModel*> m_models;
    std::vector<Routed> m_routed;
};

// A window object that records the messages its window receives, then handles them as TBase
// does.
template <typename TBase>
class CSpyWnd : public TBase
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back({message, wParam, lParam});
        return TBase::WindowProc(message, wParam, lParam);
    }
    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    size_t Count(UINT message) const
    {
        return static_cast<size_t>(std::count_if(m_messages.begin(), m_messages.end(),
                                                 [&](const Message& m)
                                                 { return m.message == message; }));
    }
    // Messages of the given kinds, in the order received.
    std::vector<Message> Only(std::initializer_list<UINT> kinds) const
    {
        std::vector<Message> out;
        for (const Message& m : m_messages)
            if (std::find(kinds.begin(), kinds.end(), m.message) != kinds.end())
                out.push_back(m);
        return out;
    }
    std::vector<Message> m_messages;
};

inline RECT RectInParent(HWND hWnd)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    return w ? w->rect : RECT{};
}
} // namespace bctest
