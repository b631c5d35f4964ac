/*
 * Checks a main frame's toolbar and status bar: where they stand, which style bits they keep, how
 * commands hide and show them, and what they display. The fixture registers the resource tables
 * and then loads a CTestMainFrame, whose OnCreate builds both bars from those tables. The tests
 * reach the bars as members of the frame and compare them with window rectangles, command states
 * or pane texts.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "tests/support/WindowGeometry.h"

using namespace frametest;
using bctest::RectInParent;

namespace
{
class ControlBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tables must be filled before LoadFrame, as the frame's OnCreate returns -1 when the
        // toolbar or an indicator string cannot be loaded.
        RegisterResources();
        m_pFrame = new CTestMainFrame(&m_trace);
        m_app.m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(kMainResource));
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        // The frame object goes with its window, so nothing deletes m_pFrame here; a test may
        // already have destroyed the window itself.
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
    }

    CommandTrace m_trace;
    CTestApp m_app{&m_trace};
    CTestMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};
} // namespace

TEST_F(ControlBarTest, BarsStandAtTheEdgesAndTheMdiClientFillsTheRest)
{
    // 800 x 600 less the sizing edge (4), the caption (20) and the menu bar (20).
    CRect client;
    GetClientRect(m_hFrame, &client);
    // Both sizing edges count: 800 - 2 * 4 = 792 wide and 600 - 2 * 4 - 20 - 20 = 552 high.
    ASSERT_EQ(client, CRect(0, 0, 792, 552));
    EXPECT_EQ(RectInParent(m_pFrame->m_wndToolBar.GetSafeHwnd()), CRect(0, 0, 792, 26));
    EXPECT_EQ(RectInParent(m_pFrame->m_wndStatusBar.GetSafeHwnd()), CRect(0, 532, 792, 552));
    EXPECT_EQ(RectInParent(m_pFrame->m_hWndMDIClient), CRect(0, 26, 792, 532));
    // The frame's client edge went to the MDI client.
    EXPECT_FALSE(m_pFrame->GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowExStyle(m_pFrame->m_hWndMDIClient) & WS_EX_CLIENTEDGE);
    EXPECT_STREQ(GetClassName(m_pFrame->m_hWndMDIClient), WC_MDICLIENT);
    EXPECT_STREQ(GetClassName(m_pFrame->m_wndToolBar.GetSafeHwnd()), WC_TOOLBAR);
    EXPECT_STREQ(GetClassName(m_pFrame->m_wndStatusBar.GetSafeHwnd()), WC_STATUSBAR);
}

TEST_F(ControlBarTest, BarStyleBitsStayOutOfTheWindowStyle)
{
    // The gripper bit has the value of a dialog frame: in the window style it would give the
    // toolbar a border.
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetStyle(), WS_CHILD | WS_VISIBLE);
    // CreateEx was given 0x50402834; WS_CHILD and WS_VISIBLE make up 0x50000000, and the rest
    // stays with the bar.
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetBarStyle(), 0x00402834u);
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetToolBarStyle(), TBSTYLE_FLAT);
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetStyle(), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetBarStyle(), CBRS_BOTTOM);
    EXPECT_EQ(m_pFrame->m_wndToolBar.GetDockingStyle(), CBRS_ALIGN_ANY);
    EXPECT_EQ(m_pFrame->GetDockingStyle(), CBRS_ALIGN_ANY);
    EXPECT_EQ(m_pFrame->m_wndToolBar.m_pDockSite, m_pFrame);
}

TEST_F(ControlBarTest, ViewCommandsToggleTheirBarWithACheckMark)
{
    const struct
    {
        UINT nID;
        CControlBar* pBar;
        // The MDI client once the bar is hidden: without the toolbar its top moves from 26 to 0,
        // without the status bar its bottom moves from 532 to 552.
        CRect rectWithout;
    } cases[] = {
        {ID_VIEW_TOOLBAR, &m_pFrame->m_wndToolBar, CRect(0, 0, 792, 532)},
        {ID_VIEW_STATUS_BAR, &m_pFrame->m_wndStatusBar, CRect(0, 26, 792, 552)},
    };
    for (const auto& c : cases)
    {
        int nCheck = -1;
        EXPECT_TRUE(IsCommandEnabled(m_pFrame, c.nID, &nCheck));
        EXPECT_EQ(nCheck, 1);
        ASSERT_TRUE(CInput::Command(m_hFrame, c.nID));
        EXPECT_FALSE(c.pBar->IsVisible());
        EXPECT_EQ(RectInParent(m_pFrame->m_hWndMDIClient), c.rectWithout);
        EXPECT_TRUE(IsCommandEnabled(m_pFrame, c.nID, &nCheck));
        EXPECT_EQ(nCheck, 0);
        // The second command brings the bar back, so that the next case starts with both bars in
        // place.
        ASSERT_TRUE(CInput::Command(m_hFrame, c.nID));
        EXPECT_TRUE(c.pBar->IsVisible());
        EXPECT_EQ(RectInParent(m_pFrame->m_hWndMDIClient), CRect(0, 26, 792, 532));
    }
}

TEST_F(ControlBarTest, ToolbarButtonsComeFromTheResourceWithTheirState)
{
    CToolBar& bar = m_pFrame->m_wndToolBar;
    EXPECT_EQ(bar.GetButtons(), (std::vector<UINT>{ID_FILE_NEW, ID_SEPARATOR, ID_EDIT_CUT,
                                                   ID_FILE_OPEN, ID_SEPARATOR, ID_APP_ABOUT}));
    EXPECT_EQ(bar.GetButtonSize().cx, 23);
    EXPECT_EQ(bar.GetButtonSize().cy, 22);
    EXPECT_EQ(bar.GetBitmap(), "toolbar.png");
    // Separators take up positions too: 0 is New, 1 a separator, 2 Cut and 3 Open.
    EXPECT_EQ(bar.CommandToIndex(ID_FILE_OPEN), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_FILE_CLOSE), -1);

    m_app.m_handlers.m_handled = {ID_FILE_OPEN};
    const std::vector<CommandState> states = bar.GetButtonStates();
    ASSERT_EQ(states.size(), 6u);
    const bool expected[] = {false, false, false, true, false, false};
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states[i].bEnabled, expected[i]) << i;
    // A handler appearing enables its button.
    m_app.m_handlers.m_handled.push_back(ID_APP_ABOUT);
    // The states are worked out at the call, so a handler added after the bar was made counts at
    // once.
    EXPECT_TRUE(bar.GetButtonStates()[5].bEnabled);
    EXPECT_FALSE(bar.LoadToolBar(4711));
}

TEST_F(ControlBarTest, StatusBarShowsReadyAndThePromptOfAHighlightedCommand)
{
    CStatusBar& bar = m_pFrame->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    EXPECT_EQ(GetWindowText(bar.GetSafeHwnd()), "Ready");
    EXPECT_EQ(bar.GetPaneText(1), "CAP");
    EXPECT_EQ(bar.GetPaneText(3), "SCRL");
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);

    const struct
    {
        // Only the part before the newline is shown. An id without a string empties the pane,
        // while 0 brings back the idle text; the second ID_FILE_OPEN puts other text there first,
        // so that the change can be seen.
        UINT nID;
        const char* pszText;
    } cases[] = {
        {ID_FILE_OPEN, "Open XML file"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents"},
        {4711, ""},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_FILE_OPEN, "Open XML file"},
        {0, "Ready"},
    };
    for (const auto& c : cases)
    {
        m_pFrame->SetMessageText(c.nID);
        EXPECT_EQ(bar.GetPaneText(0), c.pszText) << c.nID;
    }
}

TEST_F(ControlBarTest, ChildFramesShowTheirMessagesOnTheMainStatusBar)
{
    HMENU hMenu = LoadMenu(kChildResource);
    CMDIChildWnd* pChild =
        m_pFrame->CreateNewChild(RUNTIME_CLASS(CTestChildFrame), kChildResource, hMenu);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetMessageBar(), &m_pFrame->m_wndStatusBar);
    pChild->SetMessageText(ID_FILE_OPEN);
    EXPECT_EQ(m_pFrame->m_wndStatusBar.GetPaneText(0), "Open XML file");
    // The window goes before the menu that the active child lent it. TearDown then finds no window
    // and destroys nothing.
    DestroyWindow(m_hFrame);
    DestroyMenu(hMenu);
}

TEST_F(ControlBarTest, IndicatorWithoutAStringFailsSetIndicators)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 4712));
    const UINT good[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    const UINT bad[] = {ID_SEPARATOR, 4711};
    EXPECT_TRUE(bar.SetIndicators(good, 2));
    EXPECT_FALSE(bar.SetIndicators(bad, 2));
    // The failing call has still replaced the panes: there are two, and the second no longer says
    // CAP.
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.GetPaneText(1), "");
}
