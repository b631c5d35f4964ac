/*
 * Checks that a right click, Shift+F10 or the menu key opens the view's context menu, using
 * simulated input against a whole running application. A test opens a definition file, queues the
 * menu's answer where it expects a menu, sends the input, then reads what m_services recorded
 * along with the focus and the active child. That record grows through a test, so menus are judged
 * by the change in their count.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "platform/controls/CIPAddressCtrl.h"

using namespace shelltest;

namespace
{
// Controls of every kind that has a context menu or none of its own.
constexpr const char* kMixed = R"(<ControlWnd><ControlGroups><ControlGroup Name="All"><Controls>
  <Button Name="btn" Text="Go" LocationX="8" LocationY="8" SizeWidth="80" SizeHeight="24"/>
  <CheckBox Name="chk" Text="Check" LocationX="8" LocationY="40" SizeWidth="80" SizeHeight="20"/>
  <ListBox Name="lst" Items="a|b|c" LocationX="8" LocationY="70" SizeWidth="80" SizeHeight="60"/>
  <TrackBar Name="trk" LocationX="8" LocationY="140" SizeWidth="120" SizeHeight="30"/>
  <TextBox Name="txt" Text="Ada" LocationX="8" LocationY="180" SizeWidth="120" SizeHeight="22"/>
  <IpAddress Name="ip" IP="10.0.0.1" LocationX="8" LocationY="210" SizeWidth="160" SizeHeight="22"/>
</Controls></ControlGroup></ControlGroups></ControlWnd>)";

class ContextMenuTest : public ShellTest
{
protected:
    // The window a person clicks to put the focus somewhere, by its name in the child.
    HWND Target(CChildFrame* pChild, const std::string& strName)
    {
        // "tree" and "events" are taken before any control is looked up, so a definition must not
        // use them as control names.
        if (strName == "tree")
            return TreeCtrlOf(pChild);
        if (strName == "events")
            return ListBoxOf(pChild);
        return ControlHwnd(pChild, strName.c_str());
    }

    // A right click as a person makes it, with the answer to the menu that comes.
    bool RightClick(HWND hWnd, UINT nAnswer)
    {
        // The answer has to wait in the queue before the click, because the menu comes and is
        // answered while Click runs.
        m_services.QueuePopupMenuAnswer(nAnswer);
        const size_t nMenus = m_services.PopupMenus().size();
        const bool bClicked = CInput::Click(hWnd, EMouseButton::Right, POINT{3, 3});
        // Exactly one new menu counts: if one was recorded before, there must be two now. None or
        // a second extra one gives false.
        return bClicked && m_services.PopupMenus().size() == nMenus + 1;
    }
};

struct KeyCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* pszName;
    const char* pszTarget;
    bool bShiftF10;
};

// ShellTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContextMenuKeyTest : public ContextMenuTest, public ::testing::WithParamInterface<KeyCase>
{
};

// The text box and the IP address field are left out because they must not open the view's menu;
// the last test covers them.
const KeyCase kKeyCases[] = {
    {"ShiftF10InTheTree", "tree", true},        {"MenuKeyInTheTree", "tree", false},
    {"ShiftF10InTheEventList", "events", true}, {"MenuKeyInTheEventList", "events", false},
    {"ShiftF10OnAButton", "btn", true},         {"MenuKeyOnACheckBox", "chk", false},
    {"ShiftF10InAListBox", "lst", true},        {"MenuKeyOnATrackBar", "trk", false},
};
} // namespace

TEST_F(ContextMenuTest, ARightClickInAnInactiveChildActsOnThatChild)
{
    CChildFrame* pTwo = Open(WriteFile("two.xml", kTwoGroups));
    ASSERT_NE(pTwo, nullptr);
    // Puts one line into the event list, so that finding it empty at the end proves the clear
    // command ran.
    ASSERT_TRUE(CInput::Click(ControlHwnd(pTwo, "a1")));
    ASSERT_EQ(Lines(pTwo).size(), 1u);
    CChildFrame* pEmpty = Open(Example("empty.xml"));
    ASSERT_NE(pEmpty, nullptr);
    ASSERT_EQ(ActiveChild(), pEmpty);

    // The right press activates the child it lands in, so its view gets the command.
    ASSERT_TRUE(RightClick(ListBoxOf(pTwo), ID_SHOW_CWND_COUNT));
    EXPECT_EQ(ActiveChild(), pTwo);
    ASSERT_FALSE(m_services.MessageBoxes().empty());
    EXPECT_EQ(m_services.MessageBoxes().back().strText, "Total CWnd Count for CChildView: 10");

    // The first right click made pTwo active, so it has to be made inactive again before the
    // second.
    m_pMain->MDIActivate(pEmpty);
    ASSERT_TRUE(RightClick(ListBoxOf(pTwo), ID_CLEAR_EVENT_LIST));
    EXPECT_EQ(ActiveChild(), pTwo);
    EXPECT_TRUE(Lines(pTwo).empty());
}

TEST_F(ContextMenuTest, ARightPressMovesTheFocusIntoTheClickedChild)
{
    CChildFrame* pTwo = Open(WriteFile("two.xml", kTwoGroups));
    CChildFrame* pEmpty = Open(Example("empty.xml"));
    ASSERT_TRUE(pTwo && pEmpty);
    // Press alone, without the release, shows that the focus moves before the menu is due.
    ASSERT_TRUE(CInput::Press(TreeCtrlOf(pTwo), EMouseButton::Right));
    EXPECT_EQ(ActiveChild(), pTwo);
    // The control window takes the focus and hands it to its surface's first control.
    EXPECT_TRUE(IsChild(ViewOf(pTwo), GetFocus()));
    // TearDown lets go of held keys but not of mouse buttons, so the press is ended here.
    CInput::Release(TreeCtrlOf(pTwo), EMouseButton::Right);
}

TEST_F(ContextMenuTest, TheMenuComesWhereTheRightButtonWasReleased)
{
    CChildFrame* pTwo = Open(WriteFile("two.xml", kTwoGroups));
    ASSERT_NE(pTwo, nullptr);
    const HWND hTree = TreeCtrlOf(pTwo);
    ASSERT_TRUE(RightClick(hTree, 0));
    // The same client point that RightClick uses; the two must change together.
    POINT pt{3, 3};
    ClientToScreen(hTree, &pt);
    EXPECT_EQ(m_services.PopupMenus().back().x, pt.x);
    EXPECT_EQ(m_services.PopupMenus().back().y, pt.y);
}

TEST_P(ContextMenuKeyTest, OpensTheViewsMenuFromWhereverTheFocusIs)
{
    CChildFrame* pChild = Open(WriteFile("mixed.xml", kMixed));
    ASSERT_NE(pChild, nullptr);
    const HWND hTarget = Target(pChild, GetParam().pszTarget);
    ASSERT_TRUE(CInput::Click(hTarget));
    // Keys go to the focus window, so without this a case could pass from the wrong place.
    ASSERT_EQ(GetFocus(), hTarget);
    m_services.QueuePopupMenuAnswer(0);
    const size_t nMenus = m_services.PopupMenus().size();
    if (GetParam().bShiftF10)
    {
        // Shift must be down before F10 and up only after it.
        CInput::KeyDown(VK_SHIFT);
        CInput::Key(VK_F10);
        CInput::KeyUp(VK_SHIFT);
    }
    else
    {
        CInput::Key(VK_APPS);
    }
    ASSERT_EQ(m_services.PopupMenus().size(), nMenus + 1);
    // Asked for from the keyboard: at the view's corner, moved by two.
    CRect rect;
    // The view's rectangle, not the target's, so all cases expect the same corner: a left edge at
    // 100 gives x 102.
    GetWindowRect(ViewOf(pChild), &rect);
    EXPECT_EQ(m_services.PopupMenus().back().x, rect.left + 2);
    EXPECT_EQ(m_services.PopupMenus().back().y, rect.top + 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, ContextMenuKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info)
                         { return std::string(info.param.pszName); });

TEST_F(ContextMenuTest, EditsKeepTheirOwnMenuAndTheViewsDoesNotCome)
{
    CChildFrame* pChild = Open(WriteFile("mixed.xml", kMixed));
    ASSERT_NE(pChild, nullptr);
    const HWND hText = ControlHwnd(pChild, "txt");
    // The address control's first field is a window of its own, and that is what gets clicked.
    const HWND hField =
        reinterpret_cast<HWND>(SendMessage(ControlHwnd(pChild, "ip"), IPM_BC_GETFIELDWINDOW, 0));
    ASSERT_TRUE(IsWindow(hField));
    const size_t nMenus = m_services.PopupMenus().size();
    for (HWND hEdit : {hText, hField})
    {
        EXPECT_TRUE(CInput::Click(hEdit, EMouseButton::Right, POINT{3, 3}));
        ASSERT_TRUE(CInput::Click(hEdit));
        CInput::Key(VK_APPS);
    }
    // One check covers four requests, mouse and key on each edit; a single menu from the view
    // would raise the count.
    EXPECT_EQ(m_services.PopupMenus().size(), nMenus);
}
