#include <gtest/gtest.h>

#include "ShellTestSupport.h"

using namespace shelltest;

namespace
{
class ChildViewTest : public ShellTest
{
};

struct EmptyFileCase
{
    const char* pszName;
    const char* pszText; // null: an example file of that name; "": a file that does not exist
};

class EmptyChildFrameTest : public ShellTest, public ::testing::WithParamInterface<EmptyFileCase>
{
};

constexpr const char* kGroupsWithoutControls = R"(<ControlWnd><ControlGroups>
  <ControlGroup Name="Outer"><ControlGroups><ControlGroup Name="Inner"/></ControlGroups></ControlGroup>
</ControlGroups></ControlWnd>)";
} // namespace

TEST_P(EmptyChildFrameTest, CountsSevenWindowsAndStillWorks)
{
    const EmptyFileCase& c = GetParam();
    CChildFrame* pChild = nullptr;
    if (!c.pszText)
        pChild = Open(Example(c.pszName));
    else if (!*c.pszText)
        pChild = m_pApp->OpenDefinition(WriteFile(c.pszName, "") + ".missing", c.pszName);
    else
        pChild = Open(WriteFile(c.pszName, c.pszText));
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetTitle(), c.pszName);
    EXPECT_EQ(GetWindowText(pChild->GetSafeHwnd()), c.pszName);

    // The view, the control window, both panes with their controls, and the surface.
    const HWND hView = ViewOf(pChild);
    EXPECT_EQ(CountWindows(pChild->GetView()), 7);
    EXPECT_EQ(ShowCount(hView), 7);
    const MessageBoxRecord& box = m_services.MessageBoxes().back();
    EXPECT_EQ(box.strText, "Total CWnd Count for CChildView: 7");
    EXPECT_EQ(box.strCaption, "Brindlecove");
    EXPECT_EQ(box.nType, MB_OK);
    EXPECT_EQ(box.hOwner, hView);

    // Working but empty: nothing on the surface, nothing logged, clearing is harmless.
    EXPECT_EQ(GetWindow(ControlWnd(pChild)->GetSurface()->GetSafeHwnd(), GW_CHILD), nullptr);
    EXPECT_TRUE(ChooseFromContextMenu(TreeCtrlOf(pChild), ID_CLEAR_EVENT_LIST));
    EXPECT_TRUE(Lines(pChild).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, EmptyChildFrameTest,
                         ::testing::Values(EmptyFileCase{"empty.xml", nullptr},
                                           EmptyFileCase{"not-parsing.xml", nullptr},
                                           EmptyFileCase{"groups.xml", kGroupsWithoutControls},
                                           EmptyFileCase{"missing.xml", ""}),
                         [](const ::testing::TestParamInfo<EmptyFileCase>& info)
                         {
                             std::string strName = info.param.pszName;
                             strName.erase(strName.find('.'));
                             for (char& ch : strName)
                                 ch = ch == '-' ? '_' : ch;
                             return strName;
                         });

TEST_F(ChildViewTest, CountGrowsWithShownControlsAndNeverDropsOnASwitch)
{
    CChildFrame* pChild = Open(WriteFile("two.xml", kTwoGroups));
    ASSERT_NE(pChild, nullptr);
    const HWND hView = ViewOf(pChild);
    // A: two buttons and a label.
    EXPECT_EQ(ShowCount(hView), 10);
    // B: one button and two labels; one button window and the label come from the pool.
    ASSERT_TRUE(SelectGroup(pChild, "B"));
    EXPECT_EQ(ShowCount(hView), 11);
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(pChild, "l3")));
    // Back to A and on to B1: every window comes from the pool now.
    ASSERT_TRUE(SelectGroup(pChild, "A"));
    EXPECT_EQ(ShowCount(hView), 11);
    ASSERT_TRUE(SelectGroup(pChild, "B1"));
    EXPECT_EQ(ShowCount(hView), 11);
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(pChild, "b1sub")));
    EXPECT_EQ(ControlHwnd(pChild, "a1"), nullptr);
}

TEST_F(ChildViewTest, KeyboardContextMenuOpensAtTheViewsCornerMovedByTwo)
{
    CChildFrame* pChild = Open(WriteFile("two.xml", kTwoGroups));
    ASSERT_NE(pChild, nullptr);
    const HWND hView = ViewOf(pChild);
    CRect view;
    GetWindowRect(hView, &view);

    // From the keyboard on the focused tree: the point is (-1, -1).
    ASSERT_TRUE(CInput::Click(TreeCtrlOf(pChild)));
    ASSERT_TRUE(CInput::ContextMenu(GetFocus(), -1, -1));
    ASSERT_EQ(m_services.PopupMenus().size(), 1u);
    const PopupMenuRecord& keyboard = m_services.PopupMenus()[0];
    EXPECT_EQ(keyboard.x, view.left + 2);
    EXPECT_EQ(keyboard.y, view.top + 2);
    EXPECT_EQ(keyboard.nFlags, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
    EXPECT_EQ(keyboard.hOwner, m_hMain);
    ASSERT_EQ(keyboard.items.size(), 2u);
    EXPECT_EQ(keyboard.items[0].info.strText, "Show CWnd Count");
    EXPECT_EQ(keyboard.items[0].info.nId, ID_SHOW_CWND_COUNT);
    EXPECT_TRUE(keyboard.items[0].info.bEnabled);
    EXPECT_EQ(keyboard.items[1].info.strText, "Clear Event List");
    EXPECT_TRUE(keyboard.items[1].info.bEnabled);

    // With the mouse, anywhere inside the view, the menu opens where the mouse is.
    ASSERT_TRUE(CInput::ContextMenu(ControlHwnd(pChild, "a1"), 300, 200));
    ASSERT_EQ(m_services.PopupMenus().size(), 2u);
    EXPECT_EQ(m_services.PopupMenus()[1].x, 300);
    EXPECT_EQ(m_services.PopupMenus()[1].y, 200);
    // The menu is a loaded copy, destroyed once it was shown.
    EXPECT_FALSE(IsMenu(m_services.PopupMenus()[1].hMenu));
}

TEST_F(ChildViewTest, ContextMenuCommandsReachTheActiveChildsView)
{
    CChildFrame* pTwo = Open(WriteFile("two.xml", kTwoGroups));
    CChildFrame* pEmpty = Open(Example("empty.xml"));
    ASSERT_TRUE(pTwo && pEmpty);
    ASSERT_EQ(ActiveChild(), pEmpty);
    // The menu belongs to the main frame, so its command goes to the active child.
    EXPECT_EQ(ShowCount(ViewOf(pTwo)), 7);
    EXPECT_EQ(m_services.MessageBoxes().back().hOwner, ViewOf(pEmpty));
    m_pMain->MDIActivate(pTwo);
    EXPECT_EQ(ShowCount(ViewOf(pTwo)), 10);

    ASSERT_TRUE(CInput::Click(ControlHwnd(pTwo, "a1")));
    ASSERT_EQ(Lines(pTwo).size(), 1u);
    m_pMain->MDIActivate(pEmpty);
    EXPECT_TRUE(ChooseFromContextMenu(ViewOf(pTwo), ID_CLEAR_EVENT_LIST));
    EXPECT_EQ(Lines(pTwo).size(), 1u);
    m_pMain->MDIActivate(pTwo);
    EXPECT_TRUE(ChooseFromContextMenu(ViewOf(pTwo), ID_CLEAR_EVENT_LIST));
    EXPECT_TRUE(Lines(pTwo).empty());
}

TEST_F(ChildViewTest, CountWindowsCountsTheRootAndEverythingBelowIt)
{
    EXPECT_EQ(CountWindows(nullptr), 0);
    CWnd unmade;
    EXPECT_EQ(CountWindows(&unmade), 0);

    CWnd root;
    ASSERT_TRUE(root.CreateEx(0, nullptr, "root", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0));
    EXPECT_EQ(CountWindows(&root), 1);
    // Hidden windows and windows without objects of their own count as well, at any depth.
    const HWND hA = CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD, 0, 0, 1, 1, root, 1);
    const HWND hB =
        CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, root, 2);
    HWND hDeep = hA;
    for (int i = 0; i < 50; ++i)
        hDeep = CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD, 0, 0, 1, 1, hDeep, 1);
    ASSERT_TRUE(IsWindow(hB) && IsWindow(hDeep));
    EXPECT_EQ(CountWindows(&root), 53);
    EXPECT_EQ(CountWindows(CWnd::FromHandle(hA)), 51);
    root.DestroyWindow();
    CInput::Pump();
}
