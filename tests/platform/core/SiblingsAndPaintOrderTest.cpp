#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/CDC.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

namespace
{

HWND MakeTop(DWORD dwStyle = WS_OVERLAPPED)
{
    return CreateWindowEx(0, kDefaultWndClass, "top", dwStyle, 0, 0, 400, 300, nullptr, 0);
}

HWND MakeChild(HWND hParent, UINT nId, DWORD dwStyle = WS_VISIBLE)
{
    return CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD | dwStyle, 0, 0, 10, 10, hParent, nId);
}

// The children of a window as GetWindow steps through them, top to bottom, checked against the
// steps back from the bottom.
std::vector<HWND> ChildrenOf(HWND hParent)
{
    std::vector<HWND> down;
    for (HWND h = GetWindow(hParent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        down.push_back(h);
    std::vector<HWND> up;
    const HWND hLast = down.empty() ? nullptr : GetWindow(down.front(), GW_HWNDLAST);
    for (HWND h = hLast; h; h = GetWindow(h, GW_HWNDPREV))
        up.push_back(h);
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(down, up);
    if (!down.empty())
    {
        EXPECT_EQ(GetWindow(down.back(), GW_HWNDFIRST), down.front());
    }
    return down;
}

void Place(HWND h, HWND hAfter)
{
    SetWindowPos(h, hAfter, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

} // namespace

// The sibling order after every kind of move and removal, compared with a plain list that makes
// the same changes.
TEST(Siblings, EveryMoveAndRemovalKeepsTheOrderAPlainListKeeps)
{
    const HWND hTop = MakeTop();
    const HWND hOther = MakeTop();
    const HWND hStranger = MakeChild(hOther, 99);
    std::vector<HWND> expected; // top first
    for (UINT i = 0; i < 8; ++i)
        expected.insert(expected.begin(), MakeChild(hTop, i));
    ASSERT_EQ(ChildrenOf(hTop), expected);

    const auto move = [&](HWND h, HWND hAfter)
    {
        Place(h, hAfter);
        expected.erase(std::find(expected.begin(), expected.end(), h));
        if (hAfter == HWND_BOTTOM)
            expected.push_back(h);
        else if (const auto it = std::find(expected.begin(), expected.end(), hAfter);
                 it != expected.end())
            expected.insert(it + 1, h);
        else
            expected.insert(expected.begin(), h);
        ASSERT_EQ(ChildrenOf(hTop), expected);
    };
    move(expected[0], HWND_BOTTOM);
    move(expected[3], HWND_TOP);
    move(expected[1], expected[5]);
    move(expected[6], expected[7]);
    // A window that is no sibling puts the window on top.
    move(expected[4], hStranger);
    move(expected[2], hOther);
    // Again and again between the same two neighbours, far more often than their order numbers
    // leave room for without spreading them out.
    for (int k = 0; k < 80; ++k)
        move(expected.back(), expected[0]);
    for (int k = 0; k < 80; ++k)
        move(expected[1], expected[3]);

    // Removal from the top, the middle and the bottom.
    for (size_t nAt : {size_t{0}, size_t{3}, expected.size() - 3})
    {
        DestroyWindow(expected[nAt]);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(nAt));
        ASSERT_EQ(ChildrenOf(hTop), expected);
    }
    while (!expected.empty())
    {
        DestroyWindow(expected.back());
        expected.pop_back();
        ASSERT_EQ(ChildrenOf(hTop), expected);
    }
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), nullptr);
    DestroyWindow(hOther);
    DestroyWindow(hTop);
}

TEST(Siblings, TopLevelWindowsStepAndMoveLikeChildren)
{
    const HWND a = MakeTop();
    const HWND b = MakeTop();
    const HWND c = MakeTop();
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    Place(c, a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), a);
    const std::vector<HWND> topLevel = CWindowSystem::Instance().TopLevelWindows();
    const auto at = [&](HWND h) { return std::find(topLevel.begin(), topLevel.end(), h); };
    EXPECT_LT(at(b), at(a));
    EXPECT_LT(at(a), at(c));
    DestroyWindow(a);
    DestroyWindow(b);
    DestroyWindow(c);
}

namespace
{
// Logs its paints, and does what a test asks in its paint.
class CLoggingWnd : public CWnd
{
public:
    CLoggingWnd(std::vector<CString>& log, CString strName) : m_log(log), m_strName(strName) {}
    std::function<void()> m_onPaint;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        m_log.push_back(m_strName);
        if (auto onPaint = std::exchange(m_onPaint, nullptr))
            onPaint();
    }

private:
    std::vector<CString>& m_log;
    CString m_strName;
};

// A top-level window R with children A (top) and B, A with children A1 (top) and A2, all
// visible and painted once before each test.
class PaintOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            m_r.CreateEx(0, nullptr, "r", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0));
        ASSERT_TRUE(m_b.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &m_r, 2));
        ASSERT_TRUE(m_a.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &m_r, 1));
        ASSERT_TRUE(m_a2.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &m_a, 4));
        ASSERT_TRUE(m_a1.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), &m_a, 3));
        CInput::Pump();
        EXPECT_EQ(m_log, (std::vector<CString>{"r", "a", "a1", "a2", "b"}));
        m_log.clear();
    }
    void TearDown() override { m_r.DestroyWindow(); }

    std::vector<CString> m_log;
    CLoggingWnd m_r{m_log, "r"};
    CLoggingWnd m_a{m_log, "a"};
    CLoggingWnd m_b{m_log, "b"};
    CLoggingWnd m_a1{m_log, "a1"};
    CLoggingWnd m_a2{m_log, "a2"};
};

} // namespace

TEST_F(PaintOrder, InvalidatedWindowsPaintInWalkOrderWhateverOrderTheyWereInvalidatedIn)
{
    m_b.Invalidate();
    m_a2.Invalidate();
    m_r.Invalidate();
    m_a1.Invalidate();
    CInput::Pump();
    EXPECT_EQ(m_log, (std::vector<CString>{"r", "a1", "a2", "b"}));
}

TEST_F(PaintOrder, APaintInvalidatingAWindowNotYetReachedPaintsItInTheSamePass)
{
    m_a1.m_onPaint = [this] { m_b.Invalidate(); };
    m_a1.Invalidate();
    CWindowSystem::Instance().PaintPending();
    EXPECT_EQ(m_log, (std::vector<CString>{"a1", "b"}));
}

TEST_F(PaintOrder, WindowsAPaintInvalidatesTakeTheirPlacesAmongThoseWaitingAlready)
{
    // A2 waits from the start; R's paint adds A1 above it and B below it, at other depths.
    m_a2.Invalidate();
    m_r.Invalidate();
    m_r.m_onPaint = [this]
    {
        m_b.Invalidate();
        m_a1.Invalidate();
    };
    CWindowSystem::Instance().PaintPending();
    EXPECT_EQ(m_log, (std::vector<CString>{"r", "a1", "a2", "b"}));
}

TEST_F(PaintOrder, APaintInvalidatingAWindowAlreadyPassedLeavesItForTheNextPass)
{
    m_a2.m_onPaint = [this] { m_a.Invalidate(); };
    m_a2.Invalidate();
    CWindowSystem::Instance().PaintPending();
    EXPECT_EQ(m_log, (std::vector<CString>{"a2"}));
    CWindowSystem::Instance().PaintPending();
    EXPECT_EQ(m_log, (std::vector<CString>{"a2", "a"}));
}

TEST_F(PaintOrder, AWindowAPaintShowsPaintsInTheNextPass)
{
    m_b.ShowWindow(SW_HIDE);
    CInput::Pump();
    m_log.clear();
    m_a1.m_onPaint = [this] { m_b.ShowWindow(SW_SHOWNA); };
    m_a1.Invalidate();
    CWindowSystem::Instance().PaintPending();
    // R is invalidated by its child showing, but the walk has passed it.
    EXPECT_EQ(m_log, (std::vector<CString>{"a1"}));
    CWindowSystem::Instance().PaintPending();
    EXPECT_EQ(m_log, (std::vector<CString>{"a1", "r", "b"}));
}

TEST_F(PaintOrder, WindowsInvalidatedWhileHiddenPaintOnceTheyShow)
{
    m_a.ShowWindow(SW_HIDE);
    m_a1.Invalidate();
    CInput::Pump();
    EXPECT_EQ(m_log, (std::vector<CString>{"r"}));
    m_log.clear();
    // Shown through its style alone, which invalidates only A itself.
    m_a.ModifyStyle(0, WS_VISIBLE);
    CInput::Pump();
    EXPECT_EQ(m_log, (std::vector<CString>{"a", "a1", "a2"}));
}

TEST_F(PaintOrder, AWindowMovedInZOrderPaintsInItsNewPlace)
{
    m_a.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CInput::Pump();
    m_log.clear();
    m_a2.Invalidate();
    m_b.Invalidate();
    m_a.Invalidate();
    CInput::Pump();
    EXPECT_EQ(m_log, (std::vector<CString>{"b", "a", "a2"}));
}
