/*
 * Checks when the simulated input of CInput delivers posted messages. A call made on its own
 * drains the queue before it returns, a call inside a larger action leaves the queue to the end of
 * that action, and a CNestedLoop inside an action brings back draining after each call. Tests post
 * a private message to a logging window, then look at the log or ask CWindowSystem whether
 * anything is still queued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"

namespace
{
constexpr UINT kPosted = WM_USER + 7;

// Logs the messages of a person's action and the posted one, in the order they arrive.
class CLoggingWnd : public CWnd
{
public:
    std::vector<UINT> m_log;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Other messages are left out, so a test can compare the whole log with an exact sequence.
        if (message == kPosted || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
            m_log.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "input", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, 0));
        // The keyboard calls take no window handle, so the target needs the focus.
        m_wnd.SetFocus();
    }
    void TearDown() override
    {
        // Key state outlasts the window: the KeyDown case ends with Shift still held, which would
        // leak into the next test. A new case that leaves another key down must add it here.
        for (UINT nKey : {VK_SHIFT, UINT{'A'}})
        {
            if (CInput::IsKeyDown(nKey))
                CInput::KeyUp(nKey);
        }
        m_wnd.DestroyWindow();
        CInput::Pump();
    }

    // Exactly one delivery counts, so a lost message and a doubled one both fail.
    bool Handled() const
    {
        return std::count(m_wnd.m_log.begin(), m_wnd.m_log.end(), kPosted) == 1;
    }

    CLoggingWnd m_wnd;
};

struct InputCall
{
    // Becomes part of the generated test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* pszName;
    std::function<void(HWND)> fnCall;
};

class EveryInputCall : public InputTest, public ::testing::WithParamInterface<InputCall>
{
};

// A new public input call that should drain the queue belongs in this table.
const InputCall kInputCalls[] = {
    {"Press", [](HWND h) { CInput::Press(h); }},
    {"Release", [](HWND h) { CInput::Release(h); }},
    {"Click", [](HWND h) { CInput::Click(h); }},
    {"KeyDown", [](HWND) { CInput::KeyDown(VK_SHIFT); }},
    {"KeyUp", [](HWND) { CInput::KeyUp(VK_SHIFT); }},
    {"Key", [](HWND) { CInput::Key('A'); }},
    {"TypeChar", [](HWND) { CInput::TypeChar('.'); }},
    {"ContextMenu", [](HWND h) { CInput::ContextMenu(h, -1, -1); }},
    {"PressChangeRelease", [](HWND h) { CInput::PressChangeRelease(h, [] {}); }},
    {"AsOneAction", [](HWND) { CInput::AsOneAction([] {}); }},
};
} // namespace

TEST_P(EveryInputCall, DrainsThePostedQueueBeforeItReturns)
{
    ::PostMessage(m_wnd.GetSafeHwnd(), kPosted);
    // No pump follows, so only the call itself can have delivered the message.
    GetParam().fnCall(m_wnd.GetSafeHwnd());
    EXPECT_TRUE(Handled());
    EXPECT_FALSE(CWindowSystem::Instance().HasPostedMessages());
}

INSTANTIATE_TEST_SUITE_P(Input, EveryInputCall, ::testing::ValuesIn(kInputCalls),
                         [](const ::testing::TestParamInfo<InputCall>& info)
                         { return std::string(info.param.pszName); });

TEST_F(InputTest, AGestureDrainsOnceAfterTheButtonIsUp)
{
    const HWND hWnd = m_wnd.GetSafeHwnd();
    bool bQueuedWhileDown = false;
    EXPECT_TRUE(CInput::PressChangeRelease(hWnd,
                                           [&]
                                           {
                                               // A change that posts, and a call inside the
                                               // gesture that leaves the queue to its end.
                                               ::PostMessage(hWnd, kPosted);
                                               // On its own this call would drain the queue. Inside
                                               // the gesture it must not, or the posted message
                                               // would arrive while the button is still down.
                                               CInput::TypeChar('x');
                                               bQueuedWhileDown =
                                                   CWindowSystem::Instance().HasPostedMessages();
                                           }));
    EXPECT_TRUE(bQueuedWhileDown);
    // The posted message comes after the button release although it was posted before it.
    EXPECT_EQ(m_wnd.m_log, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, kPosted}));
}

TEST_F(InputTest, AGestureOnAHiddenWindowDoesNothing)
{
    m_wnd.ShowWindow(SW_HIDE);
    bool bChanged = false;
    // The refusal comes before the callback runs, so a false result means that nothing was changed
    // and no button message was sent.
    EXPECT_FALSE(CInput::PressChangeRelease(m_wnd.GetSafeHwnd(), [&] { bChanged = true; }));
    EXPECT_FALSE(bChanged);
    EXPECT_TRUE(m_wnd.m_log.empty());
}

TEST_F(InputTest, ANestedLoopInsideAnActionDrainsWhatAPersonDoesInIt)
{
    const HWND hWnd = m_wnd.GetSafeHwnd();
    bool bHandledInLoop = false;
    CInput::AsOneAction(
        [&]
        {
            // A modal dialog's loop: its own clicks are drained as they happen.
            const CInput::CNestedLoop loop;
            ::PostMessage(hWnd, kPosted);
            CInput::Click(hWnd);
            // Sampled while the outer action is still running, so its final drain cannot be what
            // delivered the message.
            bHandledInLoop = Handled();
        });
    EXPECT_TRUE(bHandledInLoop);
    // Outside the loop again, a call inside the action leaves the queue to the action's end.
    bool bQueued = false;
    CInput::AsOneAction(
        [&]
        {
            ::PostMessage(hWnd, kPosted);
            CInput::Click(hWnd);
            // Asks the queue and not Handled(), because the log already holds the message of the
            // first action and Handled() would be true even with this one still waiting.
            bQueued = CWindowSystem::Instance().HasPostedMessages();
        });
    EXPECT_TRUE(bQueued);
    EXPECT_FALSE(CWindowSystem::Instance().HasPostedMessages());
}
