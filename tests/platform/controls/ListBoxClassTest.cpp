/*
 * Drives a list box through raw messages, the CListBox wrapper and simulated input, and checks its
 * rows, selection, scrolling and the notices its parent receives. MakeList builds a filled list
 * under m_parent and empties the notice log, so a test sees only what its own steps cause. Tests
 * that count state changes call ForgetJournal first and read the count with Recorded afterwards. A
 * selection made by a message is expected to leave the notice log empty, while a choice through
 * CInput adds LBN_SELCHANGE if the style asks for it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/controls/CListBox.h"
#include "platform/core/CFont.h"
#include "tests/platform/controls/ControlTest.h"

namespace
{
class ListBoxClassTest : public ControlTest
{
protected:
    // 60 pixels high without a border: four whole rows of the default 13-pixel height.
    HWND MakeList(std::initializer_list<const char*> items, DWORD dwStyle = LBS_NOTIFY,
                  UINT nId = 50)
    {
        const HWND hList = MakeControl(WC_LISTBOX, dwStyle, nId);
        for (const char* pszItem : items)
            SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
        // Whatever creation and filling reported is dropped here, so tests can compare the whole
        // log with the codes they expect.
        m_parent.m_notices.clear();
        return hList;
    }

    // Reads the rows back through messages alone, so it serves a bare handle and a CListBox alike.
    static std::vector<CString> ItemsOf(HWND hList)
    {
        std::vector<CString> items;
        for (int i = 0; i < SendMessage(hList, LB_GETCOUNT); ++i)
        {
            // LB_GETTEXTLEN leaves out the terminating null but LB_GETTEXT writes it, hence the
            // extra character. For "end" the buffer holds 4, and the returned 3 cuts the null off
            // again.
            std::string buffer(static_cast<size_t>(SendMessage(hList, LB_GETTEXTLEN, i)) + 1, '\0');
            const LRESULT n = SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                                          reinterpret_cast<LPARAM>(buffer.data()));
            items.push_back(buffer.substr(0, static_cast<size_t>(n)));
        }
        return items;
    }

    // Narrowed to int so that it compares directly with a row number or with LB_ERR, which means
    // no selection.
    static int CurSel(HWND hList) { return static_cast<int>(SendMessage(hList, LB_GETCURSEL)); }
    static int Top(HWND hList) { return static_cast<int>(SendMessage(hList, LB_GETTOPINDEX)); }
};

using Items = std::vector<CString>;
} // namespace

TEST_F(ListBoxClassTest, ProgramMessagesEditTheItems)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_parent, 51));
    EXPECT_EQ(list.AddString("b"), 0);
    // Without LBS_SORT an added item goes to the end, so "a" lands behind "b".
    EXPECT_EQ(list.AddString("a"), 1);
    EXPECT_EQ(list.InsertString(-1, "end"), 2);
    EXPECT_EQ(list.InsertString(0, "first"), 0);
    // Index 9 is past the end of the four rows. It is refused, not clamped, and the list below
    // shows that nothing was added.
    EXPECT_EQ(list.InsertString(9, "nowhere"), LB_ERR);
    EXPECT_EQ(ItemsOf(list), (Items{"first", "b", "a", "end"}));
    CString strText;
    list.GetText(3, strText);
    EXPECT_EQ(strText, "end");
    // strText still holds "end" here, so the empty result proves that a failed read clears the
    // string.
    list.GetText(4, strText);
    EXPECT_EQ(strText, "");
    EXPECT_EQ(list.GetTextLen(3), 3);
    EXPECT_EQ(list.GetTextLen(4), LB_ERR);
    // The buffer is a string literal, which must not be written to, so the index has to be refused
    // before any text is copied.
    EXPECT_EQ(list.SendMessage(LB_GETTEXT, 4, reinterpret_cast<LPARAM>("")), LB_ERR);

    // The answer is the number of rows left, 4 - 1 = 3, which makes 3 the first invalid index for
    // the next call.
    EXPECT_EQ(list.DeleteString(1), 3);
    EXPECT_EQ(list.DeleteString(3), LB_ERR);
    EXPECT_EQ(ItemsOf(list), (Items{"first", "a", "end"}));
    list.SetCurSel(1);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(ListBoxClassTest, SortedListPlacesAddedItemsInOrderButInsertsWhereAsked)
{
    const HWND hList = MakeList({}, LBS_SORT);
    // Each nIndex is the row at the moment of adding. Case is ignored and an equal item goes
    // behind the one already there: with Apple, banana and pear in the list, "apple" lands at 1.
    const struct
    {
        const char* pszItem;
        LRESULT nIndex;
    } adds[] = {{"pear", 0}, {"Apple", 0}, {"banana", 1}, {"apple", 1}};
    for (const auto& add : adds)
        EXPECT_EQ(SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(add.pszItem)),
                  add.nIndex)
            << add.pszItem;
    // An insertion takes the index literally even with LBS_SORT, so "zebra" stays in front.
    SendMessage(hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra"));
    EXPECT_EQ(ItemsOf(hList), (Items{"zebra", "Apple", "apple", "banana", "pear"}));
}

TEST_F(ListBoxClassTest, SetCurSelShowsInTheStateAndSendsNothing)
{
    const HWND hList = MakeList({"a", "b", "c"});
    ForgetJournal();
    EXPECT_EQ(SendMessage(hList, LB_SETCURSEL, 1), 1);
    EXPECT_EQ(CurSel(hList), 1);
    EXPECT_EQ(Recorded(EChange::State, hList), 1);

    // -1 clears and answers LB_ERR; so does an index out of range.
    EXPECT_EQ(SendMessage(hList, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(CurSel(hList), LB_ERR);
    // A valid row is selected first; otherwise the LB_ERR read afterwards could be left over from
    // the clearing above.
    SendMessage(hList, LB_SETCURSEL, 2);
    EXPECT_EQ(SendMessage(hList, LB_SETCURSEL, 3), LB_ERR);
    EXPECT_EQ(CurSel(hList), LB_ERR);
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(ListBoxClassTest, SelectionFollowsItsItem)
{
    const HWND hList = MakeList({"a", "b", "c"});
    SendMessage(hList, LB_SETCURSEL, 1);
    // The new row pushes the selected "b" from 1 to 2, and deleting it brings "b" back to 1.
    // Deleting "c" behind it changes nothing, and deleting "b" itself leaves no selection instead
    // of passing it to a neighbour.
    SendMessage(hList, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("z"));
    EXPECT_EQ(CurSel(hList), 2);
    SendMessage(hList, LB_DELETESTRING, 0);
    EXPECT_EQ(CurSel(hList), 1);
    SendMessage(hList, LB_DELETESTRING, 2);
    EXPECT_EQ(CurSel(hList), 1);
    SendMessage(hList, LB_DELETESTRING, 1);
    EXPECT_EQ(CurSel(hList), LB_ERR);
}

TEST_F(ListBoxClassTest, PersonsChoiceNotifiesOnlyWithNotifyStyle)
{
    for (const DWORD dwStyle : {LBS_NOTIFY, DWORD{0}})
    {
        SCOPED_TRACE(dwStyle);
        const HWND hList = MakeList({"a", "b", "c"}, dwStyle);
        ForgetJournal();
        ASSERT_TRUE(CInput::Choose(hList, 1));
        EXPECT_EQ(CurSel(hList), 1);
        EXPECT_EQ(Recorded(EChange::State, hList), 1);
        // Choosing the selected row again is a choice too.
        CInput::Choose(hList, 1);
        // Two choices give two codes although the second did not move the selection. Keys behave
        // differently: they notify only when the row changes.
        const std::vector<int> expected =
            dwStyle ? std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE} : std::vector<int>{};
        EXPECT_EQ(m_parent.Codes(), expected);
        if (dwStyle)
        {
            EXPECT_EQ(m_parent.m_notices[0].hFrom, hList);
        }

        // A row that does not exist cannot be chosen.
        m_parent.m_notices.clear();
        CInput::Choose(hList, 3);
        CInput::Choose(hList, -1);
        EXPECT_EQ(CurSel(hList), 1);
        EXPECT_TRUE(m_parent.m_notices.empty());
        // Both rounds use the same control id, so the first list goes before the second is made.
        DestroyWindow(hList);
    }
}

TEST_F(ListBoxClassTest, KeysMoveTheSelectionAndNotifyWhenItMoves)
{
    const HWND hList = MakeList({"apple", "banana", "avocado", "cherry"});
    SetFocus(hList);
    // Taking the focus may notify by itself, so the log is emptied before the first key.
    m_parent.m_notices.clear();
    // The steps build on each other, starting from no selection, so the first VK_DOWN selects row
    // 0. A letter searches from behind the current row and wraps round: 'A' goes from 0 to
    // "avocado" at 2, then back to "apple" at 0. 'Z' matches nothing and leaves the row alone.
    const struct
    {
        UINT nKey;
        int nSelected;
        bool bNotified;
    } steps[] = {
        {VK_DOWN, 0, true}, {VK_DOWN, 1, true},  {VK_UP, 0, true},   {VK_UP, 0, false},
        {VK_END, 3, true},  {VK_DOWN, 3, false}, {VK_HOME, 0, true}, {'A', 2, true},
        {'A', 0, true},     {'C', 3, true},      {'Z', 3, false},
    };
    for (const auto& step : steps)
    {
        CInput::Key(step.nKey);
        EXPECT_EQ(CurSel(hList), step.nSelected) << step.nKey;
        EXPECT_EQ(m_parent.m_notices.size(), step.bNotified ? 1u : 0u) << step.nKey;
        m_parent.m_notices.clear();
    }
}

TEST_F(ListBoxClassTest, ListScrollsOnlyToShowTheSelectedRow)
{
    const HWND hList = MakeList({});
    for (int i = 0; i < 10; ++i)
        SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("line"));
    EXPECT_EQ(Top(hList), 0);

    // Four rows fit, so showing row 7 at the bottom puts 7 - 3 = 4 at the top. Row 5 is then
    // already in view, and row 1, above the top, becomes the top itself.
    SendMessage(hList, LB_SETCURSEL, 7);
    EXPECT_EQ(Top(hList), 4);
    SendMessage(hList, LB_SETCURSEL, 5);
    EXPECT_EQ(Top(hList), 4);
    CInput::Choose(hList, 1);
    EXPECT_EQ(Top(hList), 1);

    // The top stops where the last row is at the bottom.
    EXPECT_EQ(SendMessage(hList, LB_SETTOPINDEX, 9), 0);
    EXPECT_EQ(Top(hList), 6);
    EXPECT_EQ(SendMessage(hList, LB_SETTOPINDEX, 10), LB_ERR);
    // With three rows left everything fits, so the top has to fall back from 6 to 0.
    while (SendMessage(hList, LB_GETCOUNT) > 3)
        SendMessage(hList, LB_DELETESTRING, 0);
    EXPECT_EQ(Top(hList), 0);
}

TEST_F(ListBoxClassTest, RowHeightFollowsTheFont)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &m_parent, 52));
    EXPECT_EQ(list.GetItemHeight(), 13);
    CFont font;
    // The size is in tenths of a point, so 160 means 16 points.
    font.CreatePointFont(160, "MS Sans Serif");
    list.SetFont(&font);
    EXPECT_EQ(list.GetItemHeight(), 26);
}

TEST_F(ListBoxClassTest, APageDownInTheTallestListStopsAtTheLastItem)
{
    CListBox list;
    // With rows 1 pixel high a page is about INT_MAX rows, so simply adding it to the current
    // index could overflow an int.
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, INT_MAX), &m_parent, 56));
    CFont font;
    font.CreatePointFont(4, "MS Sans Serif");
    list.SetFont(&font);
    ASSERT_EQ(list.GetItemHeight(), 1) << "as many rows as the window is high";
    for (const char* pszItem : {"a", "b", "c"})
        list.AddString(pszItem);
    // The click gives the list the focus, which the keys need.
    CInput::Click(list);
    for (int nStart : {1, 2})
    {
        list.SetCurSel(nStart);
        CInput::Key(VK_NEXT);
        EXPECT_EQ(list.GetCurSel(), 2) << nStart;
    }
    CInput::Key(VK_PRIOR);
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(ListBoxClassTest, HorizontalExtentIsKept)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &m_parent, 53));
    EXPECT_EQ(list.GetHorizontalExtent(), 0);
    ForgetJournal();
    list.SetHorizontalExtent(400);
    EXPECT_EQ(list.GetHorizontalExtent(), 400);
    EXPECT_EQ(Recorded(EChange::State, list), 1);
}

TEST_F(ListBoxClassTest, FocusChangesReachTheParent)
{
    const HWND hList = MakeList({"a"}, 0, 54);
    const HWND hOther = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 55);
    // The list was made without LBS_NOTIFY, and the focus codes are still expected.
    CInput::Click(hList);
    EXPECT_EQ(GetFocus(), hList);
    SetFocus(hOther);
    EXPECT_EQ(m_parent.CodesFrom(54), (std::vector<int>{LBN_SETFOCUS, LBN_KILLFOCUS}));
    // A click without a row chooses nothing.
    EXPECT_EQ(CurSel(hList), LB_ERR);
}

TEST_F(ListBoxClassTest, ParentMayDestroyTheListWhileItNotifies)
{
    const HWND hList = MakeList({"a", "b"});
    // The window disappears inside its own notification, so the list must not rely on it once the
    // parent returns.
    m_parent.m_pfnAct = [&](const Notice&) { DestroyWindow(hList); };
    CInput::Choose(hList, 1);
    EXPECT_FALSE(IsWindow(hList));
    EXPECT_EQ(m_parent.Codes(), std::vector<int>{LBN_SELCHANGE});
}
