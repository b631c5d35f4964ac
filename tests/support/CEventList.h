#pragma once

#include <vector>

#include "framework/CControlEvent.h"
#include "framework/CControlModel.h"

namespace bctest
{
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
} // namespace bctest
