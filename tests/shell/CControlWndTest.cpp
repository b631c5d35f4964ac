/*
 * Tests the inside of one child frame: the control window with its group tree and event list on
 * the left and the surface with the controls on the right. The fixture opens a file with the
 * groups A and B, and the tests then click, press keys, resize or send messages and read back
 * rectangles, visible controls and logged lines. Selecting a tree item posts a message, and the
 * surface changes only when that message is handled, so tests that send the selection themselves
 * have to pump before they look. The last tests cover lifetime: what closing destroys, and windows
 * that delete their own object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellTestSupport.h"

using namespace shelltest;

namespace
{
class ControlWndTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since Open needs the running application and its main frame. A
        // fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ShellTest::SetUp();
        m_pChild = Open(WriteFile("two.xml", kTwoGroups));
        ASSERT_NE(m_pChild, nullptr);
        m_pControlWnd = ControlWnd(m_pChild);
        ASSERT_NE(m_pControlWnd, nullptr);
    }

    // Every window from the child frame down.
    std::vector<HWND> WindowsOfChild() const
    {
        // Walks the window tree with a stack of its own: a handle is taken off, recorded, and its
        // direct children are pushed. Hidden windows are collected too, and the order of the
        // result means nothing.
        std::vector<HWND> all;
        std::vector<HWND> pending{m_pChild->GetSafeHwnd()};
        while (!pending.empty())
        {
            const HWND h = pending.back();
            pending.pop_back();
            all.push_back(h);
            for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                pending.push_back(c);
        }
        return all;
    }

    // Neither pointer is owned here. Both go stale when the child frame closes, so anything needed
    // after that must be collected before.
    CChildFrame* m_pChild = nullptr;
    CControlWnd* m_pControlWnd = nullptr;
};

// The second and third radio name the first as their manager, and the first starts out checked. A
// click on either of them therefore has to clear another button.
constexpr const char* kRadios = R"(<ControlWnd><ControlGroups><ControlGroup Name="R"><Controls>
  <RadioButton Name="optSmall" Text="Small" Checked="true" LocationX="8" LocationY="8" SizeWidth="90" SizeHeight="20"/>
  <RadioButton Name="optMedium" Text="Medium" RadioManager="optSmall" LocationX="8" LocationY="32" SizeWidth="90" SizeHeight="20"/>
  <RadioButton Name="optLarge" Text="Large" RadioManager="optSmall" LocationX="8" LocationY="56" SizeWidth="90" SizeHeight="20"/>
</Controls></ControlGroup></ControlGroups></ControlWnd>)";
} // namespace

TEST_F(ControlWndTest, WindowsOfAChildFrameHaveTheirIdsAndStyles)
{
    const HWND hView = ViewOf(m_pChild);
    const HWND hControl = m_pControlWnd->GetSafeHwnd();
    const HWND hTreeWnd = m_pControlWnd->GetTreeWnd()->GetSafeHwnd();
    const HWND hListWnd = m_pControlWnd->GetListWnd()->GetSafeHwnd();
    // Ids and styles are written as numbers, so a changed constant shows up as a failure. The
    // common part 0x50000000 is WS_CHILD with WS_VISIBLE, and 59648 is AFX_IDW_PANE_FIRST, the id
    // under which a frame finds its view.
    const struct
    {
        const char* pszWhat;
        HWND hWnd;
        HWND hParent;
        int nId;
        DWORD dwStyle;
        DWORD dwExStyle;
    } cases[] = {
        {"view", hView, m_pChild->GetSafeHwnd(), 59648, 0x50000000, WS_EX_CLIENTEDGE},
        {"control window", hControl, hView, 1002, 0x50000000, 0},
        {"tree pane", hTreeWnd, hControl, 1000, 0x50000000, 0},
        {"tree", TreeCtrlOf(m_pChild), hTreeWnd, 500, 0x50000027, WS_EX_CLIENTEDGE},
        {"list pane", hListWnd, hControl, 1001, 0x50000000, 0},
        {"list box", ListBoxOf(m_pChild), hListWnd, 501, 0x50310101, WS_EX_CLIENTEDGE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(GetParent(c.hWnd), c.hParent);
        EXPECT_EQ(GetDlgCtrlID(c.hWnd), c.nId);
        EXPECT_EQ(GetWindowStyle(c.hWnd), c.dwStyle);
        EXPECT_EQ(GetWindowExStyle(c.hWnd), c.dwExStyle);
    }
    EXPECT_EQ(GetParent(m_pControlWnd->GetSurface()->GetSafeHwnd()), hControl);
    // The sunken edge belongs to windows inside the frame, not to the frame itself.
    EXPECT_EQ(GetWindowExStyle(m_pChild->GetSafeHwnd()) & WS_EX_CLIENTEDGE, 0u);

    // The event list's font and sideways extent.
    const HFONT hFont = reinterpret_cast<HFONT>(SendMessage(ListBoxOf(m_pChild), WM_GETFONT));
    const FontInfo* pFont = CFont::Info(hFont);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(pFont->strFace, "MS Sans Serif");
    // Counted in tenths of a point, so 80 is 8 point.
    EXPECT_EQ(pFont->nPointSizeTenths, 80);
    // A list box does not work out its own sideways extent. At 400 it can scroll sideways in a 250
    // pixel pane, where the list box is 230 wide.
    EXPECT_EQ(SendMessage(ListBoxOf(m_pChild), LB_GETHORIZONTALEXTENT), 400);
}

TEST_F(ControlWndTest, LayoutSplitsTheClientAreaWithMinimumHeights)
{
    // The left column is cx / 4 + 50 wide and the tree takes cy * 2 / 3, both rounded down;
    // neither the tree nor the list gets less than 50 in height. For 400 x 100 the column is 150
    // wide and the tree 66 high. That leaves 34 for the list, which is raised to 50 and so ends at
    // 116. Widths 800 and 801 both give 250, and the surface takes the odd pixel.
    const struct
    {
        int cx, cy;
        RECT tree, list, surface;
    } cases[] = {
        {800, 600, {0, 0, 250, 400}, {0, 400, 250, 600}, {250, 0, 800, 600}},
        {801, 601, {0, 0, 250, 400}, {0, 400, 250, 601}, {250, 0, 801, 601}},
        {400, 148, {0, 0, 150, 98}, {0, 98, 150, 148}, {150, 0, 400, 148}},
        // Below 148 the list keeps 50 and reaches below the client area.
        {400, 100, {0, 0, 150, 66}, {0, 66, 150, 116}, {150, 0, 400, 100}},
        {400, 30, {0, 0, 150, 50}, {0, 50, 150, 100}, {150, 0, 400, 30}},
        // Below 67 the surface has no width left (a window is never narrower than zero).
        {60, 300, {0, 0, 65, 200}, {0, 200, 65, 300}, {65, 0, 65, 300}},
    };
    const HWND hTree = m_pControlWnd->GetTreeWnd()->GetSafeHwnd();
    const HWND hList = m_pControlWnd->GetListWnd()->GetSafeHwnd();
    const HWND hSurface = m_pControlWnd->GetSurface()->GetSafeHwnd();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.cx << " x " << c.cy);
        // Sizes the control window itself, past the view and the frame, so the numbers do not
        // depend on borders or captions.
        m_pControlWnd->SetWindowPos(nullptr, 0, 0, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(RectInParent(hTree), c.tree);
        EXPECT_EQ(RectInParent(hList), c.list);
        EXPECT_EQ(RectInParent(hSurface), c.surface);
    }
}

TEST_F(ControlWndTest, ResizingTheChildFrameLaysOutDownToThePanes)
{
    const HWND hChild = m_pChild->GetSafeHwnd();
    const HWND hControl = m_pControlWnd->GetSafeHwnd();
    CRect frame;
    GetWindowRect(hChild, &frame);
    CRect control;
    GetClientRect(hControl, &control);
    // What the frame needs around the control window for its borders, its caption and the edge of
    // the view. Adding it to a wanted size gives the frame size that leaves the control window
    // exactly that large.
    const int dx = frame.Width() - control.Width();
    const int dy = frame.Height() - control.Height();

    SetWindowPos(hChild, nullptr, 0, 0, 800 + dx, 600 + dy, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(RectInParent(hControl), (RECT{0, 0, 800, 600}));
    EXPECT_EQ(RectInParent(m_pControlWnd->GetTreeWnd()->GetSafeHwnd()), (RECT{0, 0, 250, 400}));
    EXPECT_EQ(RectInParent(m_pControlWnd->GetSurface()->GetSafeHwnd()), (RECT{250, 0, 800, 600}));

    // A very low frame: both left panes keep 50 pixels.
    SetWindowPos(hChild, nullptr, 0, 0, 800 + dx, 40 + dy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Two thirds of 40 would be 26, so the tree is raised to 50. The list follows with its own 50
    // and ends at 100, well below the client area.
    EXPECT_EQ(RectInParent(m_pControlWnd->GetTreeWnd()->GetSafeHwnd()), (RECT{0, 0, 250, 50}));
    EXPECT_EQ(RectInParent(m_pControlWnd->GetListWnd()->GetSafeHwnd()), (RECT{0, 50, 250, 100}));
}

TEST_F(ControlWndTest, PanesPaintAFaceColouredFrameAroundTheirControl)
{
    m_pControlWnd->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    // Painting waits for its message, so the queue must be emptied before the recorded drawing is
    // read.
    m_services.Pump();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const struct
    {
        const char* pszWhat;
        HWND hPane;
        HWND hInner;
        int cx, cy;
    } cases[] = {
        {"tree", m_pControlWnd->GetTreeWnd()->GetSafeHwnd(), TreeCtrlOf(m_pChild), 250, 400},
        {"list", m_pControlWnd->GetListWnd()->GetSafeHwnd(), ListBoxOf(m_pChild), 250, 200},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const RECT inner{10, 10, c.cx - 10, c.cy - 10};
        EXPECT_EQ(RectInParent(c.hInner), inner);
        // The drawing recorded for the pane's last paint, in the order in which it was done.
        const std::vector<PaintOp>& ops = CWindowSystem::Instance().Find(c.hPane)->lastPaint;
        ASSERT_EQ(ops.size(), 5u);
        // The exclusion has to come first: the top strip runs over the full width and the left one
        // over the full height, and the clipping keeps such fills off the control.
        EXPECT_EQ(ops[0].kind, PaintOp::EKind::ExcludeClipRect);
        EXPECT_EQ(ops[0].rect, inner);
        // Top, left, bottom, right. The strips overlap in the corners, which does not show because
        // they share one colour. For the tree pane the bottom strip is {0, 390, 250, 400}.
        const RECT strips[] = {{0, 0, c.cx, 10},
                               {0, 0, 10, c.cy},
                               {0, c.cy - 10, c.cx, c.cy},
                               {c.cx - 10, 0, c.cx, c.cy}};
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(ops[i + 1].kind, PaintOp::EKind::FillSolidRect) << i;
            EXPECT_EQ(ops[i + 1].rect, strips[i]) << i;
            EXPECT_EQ(ops[i + 1].color, face) << i;
        }
    }
}

TEST_F(ControlWndTest, EventLinesAreNumberedFromTheListsLineCount)
{
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "a1")));
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "a2")));
    EXPECT_EQ(Lines(m_pChild),
              (std::vector<CString>{"0001, a1, Button.Click", "0002, a2, Button.Click"}));

    // Cleared from the context menu, the numbering starts again at 1.
    ASSERT_TRUE(ChooseFromContextMenu(ListBoxOf(m_pChild), ID_CLEAR_EVENT_LIST));
    EXPECT_TRUE(Lines(m_pChild).empty());
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "a2")));
    EXPECT_EQ(Lines(m_pChild), std::vector<CString>{"0001, a2, Button.Click"});

    // The number is the line count + 1, whatever put the lines there; from 10000 on it just
    // has more digits.
    CListWnd* pList = m_pControlWnd->GetListWnd();
    // One line is there already, and fillers bring the count to 9999, so the next event gets
    // number 10000, the first with five digits. The fillers carry no number, which shows that the
    // count is used and not the text of the last line.
    while (pList->GetCount() < 9999)
        pList->AddLine("filler");
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "a1")));
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "a1")));
    const std::vector<CString> lines = Lines(m_pChild);
    ASSERT_EQ(lines.size(), 10001u);
    // An event's number is one more than its index.
    EXPECT_EQ(lines[9999], "10000, a1, Button.Click");
    EXPECT_EQ(lines[10000], "10001, a1, Button.Click");
}

TEST_F(ControlWndTest, EventLinesKeepNamesOfAnyLengthWhole)
{
    // Names from a few characters to longer than any line the list is usually given.
    for (const size_t nLength : {1u, 100u, 130u, 1000u})
    {
        // The name is used twice: to find the button and as part of the logged line. A name cut
        // short on the way would fail one or the other.
        const CString strName(nLength, 'n');
        const CString strXml = "<ControlWnd><ControlGroups><ControlGroup Name=\"G\"><Controls>"
                               "<Button Name=\"" +
                               strName +
                               "\" Text=\"Go\" LocationX=\"8\" LocationY=\"8\" "
                               "SizeWidth=\"80\" SizeHeight=\"24\"/>"
                               "</Controls></ControlGroup></ControlGroups></ControlWnd>";
        // Each round rewrites the same file and opens one more child frame. Every new child has an
        // empty list, so each expected line starts with 0001.
        CChildFrame* pChild = Open(WriteFile("long.xml", strXml.c_str()));
        ASSERT_NE(pChild, nullptr) << nLength;
        ASSERT_TRUE(CInput::Click(ControlHwnd(pChild, strName.c_str()))) << nLength;
        EXPECT_EQ(Lines(pChild), std::vector<CString>{"0001, " + strName + ", Button.Click"})
            << nLength;
    }
}

TEST_F(ControlWndTest, RadioManagersLogTheirOwnEventsBeforeTheClickedRadio)
{
    CChildFrame* pChild = Open(WriteFile("radios.xml", kRadios));
    ASSERT_NE(pChild, nullptr);
    // optSmall loses its check and logs that first; then optMedium logs its own change. One click
    // gives two lines.
    ASSERT_TRUE(CInput::Click(ControlHwnd(pChild, "optMedium")));
    EXPECT_EQ(Lines(pChild), (std::vector<CString>{"0001, optSmall, RadioButton.CheckedChanged",
                                                   "0002, optMedium, RadioButton.CheckedChanged"}));
    ASSERT_TRUE(CInput::Click(ControlHwnd(pChild, "optLarge")));
    // This click hits a radio that is already checked and logs nothing: two lines from optMedium
    // and two from the first click on optLarge make four.
    ASSERT_TRUE(CInput::Click(ControlHwnd(pChild, "optLarge")));
    const std::vector<CString> lines = Lines(pChild);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "0003, optMedium, RadioButton.CheckedChanged");
    EXPECT_EQ(lines[3], "0004, optLarge, RadioButton.CheckedChanged");
    EXPECT_EQ(SendMessage(ControlHwnd(pChild, "optLarge"), BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(SendMessage(ControlHwnd(pChild, "optSmall"), BM_GETCHECK), BST_UNCHECKED);
}

TEST_F(ControlWndTest, OpeningShowsTheFirstGroupAndSelectingShowsOnlyDirectMembers)
{
    const HWND hTree = TreeCtrlOf(m_pChild);
    // The caret item is what a tree control calls its selected item.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(hTree, TVM_GETNEXTITEM, TVGN_CARET)),
              FindItem(hTree, "A"));
    EXPECT_EQ(m_pControlWnd->GetTreeWnd()->GetSelectedGroup(), m_pControlWnd->GetGroups()[0]);
    for (const char* pszName : {"a1", "a2", "l1"})
        EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, pszName))) << pszName;
    EXPECT_EQ(GetDlgCtrlID(ControlHwnd(m_pChild, "a1")), 10000);

    // B's own members only; its sub-group's button stays away.
    ASSERT_TRUE(SelectGroup(m_pChild, "B"));
    // A control that is not on show is not found by name at all, so null is expected here and not
    // a hidden window.
    for (const char* pszName : {"a1", "a2", "l1", "b1sub"})
        EXPECT_EQ(ControlHwnd(m_pChild, pszName), nullptr) << pszName;
    for (const char* pszName : {"b1", "l2", "l3"})
        EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, pszName))) << pszName;
    // Counting the visible children also catches windows that no name above asks for. Hidden ones
    // are skipped, since pooled windows may stay on the surface.
    int nVisible = 0;
    for (HWND h = GetWindow(m_pControlWnd->GetSurface()->GetSafeHwnd(), GW_CHILD); h;
         h = GetWindow(h, GW_HWNDNEXT))
        nVisible += IsWindowVisible(h) ? 1 : 0;
    EXPECT_EQ(nVisible, 3);
}

TEST_F(ControlWndTest, AGroupWhoseControlsAllLieInSubGroupsLeavesTheSurfaceEmpty)
{
    CChildFrame* pChild = Open(WriteFile("nested.xml", R"(<ControlWnd><ControlGroups>
      <ControlGroup Name="Outer"><ControlGroups><ControlGroup Name="Inner"><Controls>
        <Button Name="deep" Text="Deep" LocationX="8" LocationY="8" SizeWidth="80" SizeHeight="24"/>
      </Controls></ControlGroup></ControlGroups></ControlGroup>
    </ControlGroups></ControlWnd>)"));
    ASSERT_NE(pChild, nullptr);
    // Outer is selected on opening and has no controls of its own. No group was shown before it,
    // so there is not even a pooled window and the surface has no child whatsoever.
    EXPECT_EQ(GetWindow(ControlWnd(pChild)->GetSurface()->GetSafeHwnd(), GW_CHILD), nullptr);
    ASSERT_TRUE(SelectGroup(pChild, "Inner"));
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(pChild, "deep")));
}

TEST_F(ControlWndTest, ArrowKeysInTheTreeSwitchGroupsAndLeaveTheFocusInTheTree)
{
    const HWND hTree = TreeCtrlOf(m_pChild);
    ASSERT_TRUE(CInput::Click(hTree));
    ASSERT_EQ(GetFocus(), hTree);
    // The posted switch has been handled by the time Key returns, so the new group can be checked
    // at once.
    CInput::Key(VK_DOWN);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(hTree, TVM_GETNEXTITEM, TVGN_CARET)),
              FindItem(hTree, "B"));
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, "b1")));
    // If showing a group took the focus away, the next arrow key would no longer reach the tree.
    EXPECT_EQ(GetFocus(), hTree);
    CInput::Key(VK_UP);
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, "a1")));
    EXPECT_EQ(GetFocus(), hTree);
}

TEST_F(ControlWndTest, GroupSwitchesArePostedAndReselectingPostsNothing)
{
    const HWND hTree = TreeCtrlOf(m_pChild);
    const HWND hTreeWnd = m_pControlWnd->GetTreeWnd()->GetSafeHwnd();
    const HTREEITEM hA = FindItem(hTree, "A");
    const HTREEITEM hB = FindItem(hTree, "B");
    CWindowSystem& system = CWindowSystem::Instance();
    // The checks below read the queue as a whole, so a message left over from opening the file
    // would make them meaningless.
    ASSERT_FALSE(system.HasPostedMessages());

    // The tree reports the selected item again: nothing is posted.
    NMHDR hdr{hTree, IDC_GROUPTREE, static_cast<UINT>(TVN_SELCHANGED)};
    // Sent by hand to the pane, which is the tree's parent and the window that receives its
    // notifications. A is selected already, so nothing has changed.
    SendMessage(hTreeWnd, WM_NOTIFY, IDC_GROUPTREE, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_FALSE(system.HasPostedMessages());
    SendMessage(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hA));
    EXPECT_FALSE(system.HasPostedMessages());

    // Another item: the switch waits for the posted message.
    SendMessage(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hB));
    EXPECT_TRUE(system.HasPostedMessages());
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, "a1")));
    EXPECT_EQ(ControlHwnd(m_pChild, "b1"), nullptr);
    // Until here A's controls were still up although the tree had B selected.
    m_services.Pump();
    EXPECT_EQ(ControlHwnd(m_pChild, "a1"), nullptr);
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, "b1")));

    // Two posted switches in a row: each shows the group selected when it is handled.
    SendMessage(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hA));
    SendMessage(hTree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hB));
    // Two messages are waiting and B is selected by now, so both handlers show B. The message does
    // not say which group was meant when it was posted.
    m_services.Pump();
    EXPECT_TRUE(IsWindowVisible(ControlHwnd(m_pChild, "b1")));
    EXPECT_EQ(ControlHwnd(m_pChild, "a1"), nullptr);
}

TEST_F(ControlWndTest, AClickInsideMovesTheFocusThroughTheControlWindowToTheClickedWindow)
{
    // Opening a second file makes its frame the active one, which leaves m_pChild inactive for the
    // click.
    CChildFrame* pOther = Open(Example("empty.xml"));
    ASSERT_NE(pOther, nullptr);
    ASSERT_EQ(ActiveChild(), pOther);
    // A press in the inactive child's event list activates that child; the list takes the
    // focus after the control window had it.
    ASSERT_TRUE(CInput::Click(ListBoxOf(m_pChild)));
    EXPECT_EQ(ActiveChild(), m_pChild);
    EXPECT_EQ(GetFocus(), ListBoxOf(m_pChild));
    // A press on a button of the surface: the button ends with the focus.
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "a2")));
    EXPECT_EQ(GetFocus(), ControlHwnd(m_pChild, "a2"));
}

TEST_F(ControlWndTest, ClosingTheChildFrameDestroysEverythingInsideIt)
{
    // Going from A to B leaves a window over in the pool, so the close is also tested with a
    // hidden control window.
    ASSERT_TRUE(SelectGroup(m_pChild, "B"));
    ASSERT_TRUE(CInput::Click(ControlHwnd(m_pChild, "b1")));
    const std::vector<HWND> windows = WindowsOfChild();
    // The frame, the view, the control window with its five, and four control windows (three
    // shown, one pooled).
    ASSERT_EQ(windows.size(), 12u);
    ASSERT_TRUE(CInput::Command(m_hMain, ID_FILE_CLOSE));
    for (HWND h : windows)
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(ActiveChild(), nullptr);
    EXPECT_TRUE(m_pMain->GetMDIChildren().empty());
}

TEST(ControlWndCreationTest, AControlWindowThatCannotBeMadeEndsItself)
{
    // Without a parent window there is no window; the object has deleted itself, as the view
    // relies on (LeakSanitizer reports it otherwise).
    CWnd noParent;
    auto* pControlWnd = new CControlWnd;
    // Once this returns false the pointer is stale: it may be neither used nor deleted.
    EXPECT_FALSE(pControlWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                     &noParent, IDC_CONTROLWND));
}

TEST_F(ControlWndTest, ASurfaceWhoseWindowIsGoneIsFoundNoMoreAndTheFocusStaysOnTheControlWindow)
{
    // The surface deletes itself with its window; the control window must not reach it after.
    const HWND hSurface = m_pControlWnd->GetSurface()->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hSurface));
    // Only the surface goes; the control window and both left panes stay.
    DestroyWindow(hSurface);
    EXPECT_EQ(m_pControlWnd->GetSurface(), nullptr);
    // Setting the focus normally passes it on to a window inside. With the surface gone there is
    // nothing to pass it to, so the control window keeps it.
    m_pControlWnd->SetFocus();
    EXPECT_EQ(GetFocus(), m_pControlWnd->GetSafeHwnd());
}
