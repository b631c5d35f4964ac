/*
 * Exercises drop-down list combo boxes through picks, keys, focus changes and program messages.
 * The tests compare the selected index, the shown text, the dropped state and the codes the parent
 * received. Two rules run through them: text and selection go together, and changes made by the
 * program send the parent nothing, while those made by user input do. Some tests act on the raw
 * window through messages, others through CComboBox, and both reach the same kind of control.
 */
#include <gtest/gtest.h>

#include "platform/controls/CComboBox.h"
#include "tests/platform/controls/ControlTest.h"

namespace
{
class ComboBoxClassTest : public ControlTest
{
protected:
    // Fills the box with CB_INSERTSTRING at index -1, which appends and keeps the given order even
    // in a sorted box. Notices are cleared last, so a test starts with an empty list.
    HWND MakeCombo(std::initializer_list<const char*> items, DWORD dwStyle = CBS_DROPDOWNLIST,
                   UINT nId = 60, const char* pszText = "")
    {
        const HWND hCombo = MakeControl(WC_COMBOBOX, WS_VSCROLL | dwStyle, nId, pszText);
        for (const char* pszItem : items)
            SendMessage(hCombo, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(pszItem));
        m_parent.m_notices.clear();
        return hCombo;
    }

    static int CurSel(HWND hCombo) { return static_cast<int>(SendMessage(hCombo, CB_GETCURSEL)); }
    static bool Dropped(HWND hCombo) { return SendMessage(hCombo, CB_GETDROPPEDSTATE) != 0; }
};

using Codes = std::vector<int>;
// The full sequence of one successful pick made with CInput::Choose. It holds no focus code,
// whereas a first Click on the box also brings CBN_SETFOCUS.
const Codes kPick = {CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP};
} // namespace

TEST_F(ComboBoxClassTest, PickOpensSelectsAndClosesInOrder)
{
    const HWND hCombo = MakeCombo({"red", "green", "blue"});
    struct Seen
    {
        int nCode;
        bool bDropped;
        int nSelected;
        CString strText;
    };
    std::vector<Seen> seen;
    // Takes a snapshot at each notice, because state read after the pick would show only the end
    // result.
    m_parent.m_pfnAct = [&](const Notice& note)
    {
        EXPECT_EQ(note.hFrom, hCombo);
        EXPECT_EQ(note.nId, 60u);
        seen.push_back({note.nCode, Dropped(hCombo), CurSel(hCombo), GetWindowText(hCombo)});
    };

    ASSERT_TRUE(CInput::Choose(hCombo, 1));

    // Must hold before seen is indexed: four codes mean four snapshots. At CBN_DROPDOWN the list
    // is open with nothing selected, at CBN_SELCHANGE item 1 and "green" are already in place, and
    // at CBN_CLOSEUP the list is shut.
    ASSERT_EQ(m_parent.Codes(), kPick);
    EXPECT_TRUE(seen[0].bDropped);
    EXPECT_EQ(seen[0].nSelected, CB_ERR);
    EXPECT_EQ(seen[1].nSelected, 1);
    EXPECT_EQ(seen[1].strText, "green");
    EXPECT_FALSE(seen[3].bDropped);
    EXPECT_EQ(GetWindowText(hCombo), "green");
    EXPECT_FALSE(Dropped(hCombo));

    // Picking the selected item again is a pick like any other.
    m_parent.m_notices.clear();
    CInput::Choose(hCombo, 1);
    EXPECT_EQ(m_parent.Codes(), kPick);

    m_parent.m_notices.clear();
    // Three items have indexes 0 to 2, so 3 names none. Nothing is sent, not even the opening, and
    // the old selection stays.
    CInput::Choose(hCombo, 3);
    EXPECT_TRUE(m_parent.m_notices.empty());
    EXPECT_EQ(CurSel(hCombo), 1);
}

TEST_F(ComboBoxClassTest, SetCurSelShowsInTheStateAndTextAndSendsNothing)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 80), &m_parent, 61));
    for (const char* pszItem : {"one", "two", "three"})
        combo.AddString(pszItem);
    ForgetJournal();
    EXPECT_EQ(combo.SetCurSel(2), 2);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(GetWindowText(combo), "three");
    const std::vector<JournalEntry> journal = CWindowSystem::Instance().TakeJournal();
    EXPECT_EQ(journal.size(), 2u); // its state and its text

    // Index -1 clears the selection on purpose, yet the answer is CB_ERR, so that value alone
    // doesn't mean failure.
    EXPECT_EQ(combo.SetCurSel(-1), CB_ERR);
    EXPECT_EQ(GetWindowText(combo), "");
    combo.SetCurSel(0);
    // An index past the end also clears the selection instead of keeping item 0, which was
    // selected just before to make this visible.
    EXPECT_EQ(combo.SetCurSel(3), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(GetWindowText(combo), "");
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(ComboBoxClassTest, ProgramMessagesEditTheItems)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 80), &m_parent, 62));
    EXPECT_EQ(combo.AddString("b"), 0);
    EXPECT_EQ(combo.InsertString(0, "a"), 0);
    EXPECT_EQ(combo.InsertString(-1, "c"), 2);
    // With three items, 3 would be the last valid place to insert, so 4 is refused and the count
    // stays 3.
    EXPECT_EQ(combo.InsertString(4, "x"), CB_ERR);
    EXPECT_EQ(combo.GetCount(), 3);
    CString strText;
    combo.GetLBText(2, strText);
    EXPECT_EQ(strText, "c");
    // A bad index empties the string, so the "c" from the call before doesn't linger.
    combo.GetLBText(3, strText);
    EXPECT_EQ(strText, "");
    EXPECT_EQ(combo.GetLBTextLen(0), 1);
    EXPECT_EQ(combo.GetLBTextLen(3), CB_ERR);

    // The selection and the text follow the selected item; they go when it goes.
    combo.SetCurSel(1);
    // Follows "b" through the edits: it moves from index 1 to 2 when an item goes in before it,
    // back to 1 when that item is deleted, and its own deletion leaves no selection. DeleteString
    // returns the number of items left, here 3 and then 2.
    combo.InsertString(0, "first");
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.DeleteString(1), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(GetWindowText(combo), "");
    EXPECT_EQ(combo.DeleteString(5), CB_ERR);

    combo.SetCurSel(0);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(GetWindowText(combo), "");
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(ComboBoxClassTest, SortedComboPlacesAddedItemsInOrder)
{
    // Starts empty and adds with CB_ADDSTRING, since only that message sorts. The expected order
    // ignores case: comparing bytes would put "Banana" before "apple".
    const HWND hCombo = MakeCombo({}, CBS_DROPDOWNLIST | CBS_SORT);
    for (const char* pszItem : {"pear", "apple", "Banana"})
        SendMessage(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszItem));
    std::vector<CString> items;
    for (int i = 0; i < 3; ++i)
    {
        // CB_GETLBTEXT isn't told the buffer's size, so the buffer must hold the longest item and
        // its terminating zero, here 7 bytes.
        char buffer[16] = {};
        SendMessage(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        items.push_back(buffer);
    }
    EXPECT_EQ(items, (std::vector<CString>{"apple", "Banana", "pear"}));
}

// In a drop-down list, WM_SETTEXT works as a selection by name. Text given at creation is dropped,
// "b" selects index 1, and "zz" matches nothing, returns CB_ERR and leaves "b" in place.
TEST_F(ComboBoxClassTest, TextCanOnlyNameAnItem)
{
    const HWND hCombo = MakeCombo({"a", "b"}, CBS_DROPDOWNLIST, 63, "creation text");
    EXPECT_EQ(GetWindowText(hCombo), "");
    EXPECT_EQ(SendMessage(hCombo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("b")), TRUE);
    EXPECT_EQ(CurSel(hCombo), 1);
    EXPECT_EQ(SendMessage(hCombo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("zz")), CB_ERR);
    EXPECT_EQ(GetWindowText(hCombo), "b");
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(ComboBoxClassTest, KeysStepTheSelectionAndNotifyWhenItMoves)
{
    const HWND hCombo = MakeCombo({"apple", "banana", "avocado"});
    CInput::Click(hCombo); // focuses and opens
    CInput::Click(hCombo); // closes
    EXPECT_EQ(m_parent.Codes(), (Codes{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP}));
    m_parent.m_notices.clear();
    // The steps build on each other, starting with no selection. Down and Up stop at the ends
    // without a notice. A letter searches onward from the current item and wraps: 'A' goes from
    // "apple" to "avocado", 'B' wraps to "banana", and a second 'B' finds only itself and stays
    // silent.
    const struct
    {
        UINT nKey;
        int nSelected;
        bool bNotified;
    } steps[] = {
        {VK_DOWN, 0, true}, {VK_UP, 0, false}, {VK_END, 2, true}, {VK_DOWN, 2, false},
        {VK_HOME, 0, true}, {'A', 2, true},    {'B', 1, true},    {'B', 1, false},
    };
    for (const auto& step : steps)
    {
        CInput::Key(step.nKey);
        EXPECT_EQ(CurSel(hCombo), step.nSelected) << step.nKey;
        EXPECT_EQ(m_parent.Codes(), step.bNotified ? Codes{CBN_SELCHANGE} : Codes{}) << step.nKey;
        m_parent.m_notices.clear();
    }
    EXPECT_EQ(GetWindowText(hCombo), "banana");
}

TEST_F(ComboBoxClassTest, OpenListClosesWhenTheFocusLeaves)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 80), &m_parent, 64));
    const HWND hOther = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 65);
    combo.SetFocus();
    ForgetJournal();
    combo.ShowDropDown(TRUE);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(Recorded(EChange::State, combo), 1);
    SetFocus(hOther);
    EXPECT_FALSE(combo.GetDroppedState());
    // Filtered by id because the button that takes the focus shares this parent. The list must
    // close before the loss of focus is reported.
    EXPECT_EQ(m_parent.CodesFrom(64),
              (Codes{CBN_SETFOCUS, CBN_DROPDOWN, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(ComboBoxClassTest, ParentMayChangeOrDestroyTheBoxWhileItDropsDown)
{
    const HWND hCombo = MakeCombo({"a", "b"});
    m_parent.m_pfnAct = [&](const Notice& note)
    {
        if (note.nCode == CBN_DROPDOWN)
            SendMessage(hCombo, CB_RESETCONTENT);
    };
    // The handler empties the box as it opens, so index 1 no longer exists when the pick goes on.
    // The list still closes, but no selection is made or reported.
    CInput::Choose(hCombo, 1);
    EXPECT_EQ(m_parent.Codes(), (Codes{CBN_DROPDOWN, CBN_CLOSEUP}));
    EXPECT_EQ(CurSel(hCombo), CB_ERR);

    const HWND hSecond = MakeCombo({"a", "b"}, CBS_DROPDOWNLIST, 66);
    // Destroys the box at its first notice. The pick must stop there, so CBN_DROPDOWN is the only
    // code from id 66, without even a CBN_CLOSEUP.
    m_parent.m_pfnAct = [&](const Notice&) { DestroyWindow(hSecond); };
    CInput::Choose(hSecond, 1);
    EXPECT_FALSE(IsWindow(hSecond));
    EXPECT_EQ(m_parent.CodesFrom(66), Codes{CBN_DROPDOWN});
}
