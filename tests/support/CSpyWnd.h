#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/core/CWnd.h"

namespace bctest
{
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
} // namespace bctest
