/*
 * Tests the event list pane on its own, in a plain top-level window and without the application.
 * Lines go in through the pane's methods, while the results are read partly from the pane and
 * partly from the list box inside it. Resizing the pane must carry the list box along.
 */
#include <gtest/gtest.h>

#include "platform/core/CInput.h"
#include "shell/CListWnd.h"
#include "shell/ShellIds.h"

namespace
{
class ListWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_top.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300,
                                   nullptr, 0));
        ASSERT_TRUE(m_list.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                                  &m_top, IDC_EVENTLISTWND));
        // The pane makes its list box while it is being created, so the handle can be fetched
        // right away.
        m_hListBox = GetDlgItem(m_list.GetSafeHwnd(), IDC_EVENTLIST);
    }
    void TearDown() override
    {
        // Takes the pane and the list box with it. Pumping afterwards clears the queue for the
        // next test.
        m_top.DestroyWindow();
        CInput::Pump();
    }

    CWnd m_top;
    CListWnd m_list;
    HWND m_hListBox = nullptr;
};
} // namespace

TEST_F(ListWndTest, AppendsLinesAtTheEndAndEmptiesOnReset)
{
    EXPECT_EQ(m_list.GetCount(), 0);
    // Returns the index of the new line. "a" lands behind "b", so the list does not sort.
    EXPECT_EQ(m_list.AddLine("b"), 0);
    EXPECT_EQ(m_list.AddLine("a"), 1);
    EXPECT_EQ(m_list.GetCount(), 2);
    char text[8] = {};
    SendMessage(m_hListBox, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "a");
    // Nothing is selected and the list does not scroll by itself.
    EXPECT_EQ(SendMessage(m_hListBox, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(SendMessage(m_hListBox, LB_GETTOPINDEX), 0);
    m_list.ResetContent();
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ListWndTest, ListBoxKeepsTheInnerRectangleOnEveryResize)
{
    // A margin of 10 on each side: 21 leaves a single pixel, from 10 to 11. At a width of 15 the
    // right edge would be 5, left of the left edge, so it is held at 10.
    const struct
    {
        int cx, cy;
        RECT inner;
    } cases[] = {
        {200, 100, {10, 10, 190, 90}},
        {21, 21, {10, 10, 11, 11}},
        // Smaller than the frame: the list box has no size left.
        {15, 8, {10, 10, 10, 10}},
    };
    for (const auto& c : cases)
    {
        m_list.SetWindowPos(nullptr, 0, 0, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        CRect rect;
        GetWindowRect(m_hListBox, &rect);
        // The rectangle comes in screen coordinates and the table is relative to the pane.
        m_list.ScreenToClient(&rect);
        EXPECT_EQ(rect.left, c.inner.left) << c.cx;
        EXPECT_EQ(rect.top, c.inner.top) << c.cx;
        EXPECT_EQ(rect.right, c.inner.right) << c.cx;
        EXPECT_EQ(rect.bottom, c.inner.bottom) << c.cx;
    }
}
