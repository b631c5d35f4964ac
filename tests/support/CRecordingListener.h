#pragma once

#include <utility>
#include <vector>

#include "framework/CControlEvent.h"
#include "framework/CControlModel.h"

namespace bctest
{
// One line per delivery: "<listener>: <source model> <event name>".
using EventLog = std::vector<CString>;

// A listener that writes what it hears into a log shared with other listeners, so that the
// order across listeners shows, and keeps the event names it heard.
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
} // namespace bctest
