/*
 * Drives edit controls by messages, by simulated input and through CEdit, then compares the text,
 * the selection and the notifications the parent recorded. CInput plays the person and
 * SetWindowText the program; the two differ where a control is read-only, has a length limit or is
 * given the text it already holds. The parent's notices pile up until a test clears them, so later
 * counts in a test are running totals. Offsets and limits count bytes, so a two-byte character
 * moves the caret by two.
 */
#include <gtest/gtest.h>

#include "platform/controls/CEdit.h"
#include "tests/platform/controls/ControlTest.h"

namespace
{
class EditClassTest : public ControlTest
{
protected:
    // Sets the text after creation, which itself notifies the parent, and then clears the notices
    // so that a test counts from zero. The journal is not cleared; a test that reads it calls
    // ForgetJournal first. The caret is left at 0.
    HWND MakeEdit(const char* pszText = "", UINT nId = 30, DWORD dwStyle = ES_AUTOHSCROLL)
    {
        const HWND hEdit = MakeControl(WC_EDIT, dwStyle, nId);
        SetWindowText(hEdit, pszText);
        m_parent.m_notices.clear();
        return hEdit;
    }

    static std::pair<int, int> Selection(HWND hEdit)
    {
        // No test expects an offset of 99, so a value the control failed to write stands out.
        DWORD dwStart = 99;
        DWORD dwEnd = 99;
        // EM_GETSEL answers twice, through the pointers and packed into the result, and both must
        // agree. The packed form has 16 bits for each offset, so this helper suits texts below
        // 65536 bytes.
        const LRESULT packed = SendMessage(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                                           reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(packed)), dwStart);
        EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(packed)), dwEnd);
        return {static_cast<int>(dwStart), static_cast<int>(dwEnd)};
    }

    // Counts EN_CHANGE alone, so focus notices do not disturb it. It covers all edits under the
    // parent, not one of them.
    int Changes() const
    {
        const std::vector<int> codes = m_parent.Codes();
        return static_cast<int>(std::count(codes.begin(), codes.end(), EN_CHANGE));
    }
};

using Sel = std::pair<int, int>;
// What one successful change sends: EN_UPDATE, then EN_CHANGE.
const std::vector<int> kChange = {EN_UPDATE, EN_CHANGE};

// Remembers every key that reaches the object before the class procedure sees it.
class CKeyWatchingEdit : public CEdit
{
public:
    // 'd' for down or 'u' for up, with the key code, in order of arrival.
    std::vector<std::pair<char, UINT>> m_keys;
    std::vector<CString> m_textAtKeyUp;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        m_keys.push_back({'d', nChar});
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        m_keys.push_back({'u', nChar});
        // Read before the base class handles the release, so it shows what the key press alone has
        // done.
        m_textAtKeyUp.push_back(::GetWindowText(m_hWnd));
        CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
    }
};
} // namespace

TEST_F(EditClassTest, TypingReplacesTheSelectionAndNotifiesAfterEveryCharacter)
{
    const HWND hEdit = MakeEdit("old");
    std::vector<CString> seen;
    // Reads the text from inside the notification, which proves that the new text is already in
    // place when EN_CHANGE arrives.
    m_parent.m_pfnAct = [&](const Notice& note)
    {
        if (note.nCode == EN_CHANGE)
            seen.push_back(GetWindowText(note.hFrom));
    };

    // The caret stands at 0 with nothing selected, yet the result is "ab" and not "abold":
    // TypeText takes the focus and replaces the whole text. The focus accounts for the single
    // EN_SETFOCUS ahead of the two pairs.
    ASSERT_TRUE(CInput::TypeText(hEdit, "ab"));

    EXPECT_EQ(GetWindowText(hEdit), "ab");
    EXPECT_EQ(seen, (std::vector<CString>{"a", "ab"}));
    EXPECT_EQ(m_parent.Codes(),
              (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(m_parent.m_notices.back().nId, 30u);
    EXPECT_EQ(Selection(hEdit), Sel(2, 2));
}

TEST_F(EditClassTest, CharactersEditAtTheCaret)
{
    // In the third row bytes 1 to 4 of "hello", "ell", give way to "i", leaving "hio" with the
    // caret at 2. The row with {4, 1} gives its ends in reverse and still removes the same bytes.
    // Rows with 0 changes cover Backspace at the start, a lone continuation byte and control
    // characters, none of which may notify.
    const struct
    {
        const char* pszText;
        Sel selection;
        const char* pszTyped;
        const char* pszResult;
        Sel after;
        int nChanges;
    } rows[] = {
        {"hello", {5, 5}, "!", "hello!", {6, 6}, 1},
        {"hello", {0, 0}, "X", "Xhello", {1, 1}, 1},
        {"hello", {1, 4}, "i", "hio", {2, 2}, 1},
        {"hello", {0, 0}, "\b", "hello", {0, 0}, 0},
        {"hello", {5, 5}, "\b\b", "hel", {3, 3}, 2},
        {"hello", {4, 1}, "\b", "ho", {1, 1}, 1},
        // A character of several bytes goes as a whole, and arrives as a whole.
        {"h\xC3\xA9", {3, 3}, "\b", "h", {1, 1}, 1},
        {"a", {1, 1}, "\xC3\xA9", "a\xC3\xA9", {3, 3}, 1},
        {"a", {1, 1}, "\xA9", "a", {1, 1}, 0},
        {"ab", {2, 2}, "\t\r\x1b", "ab", {2, 2}, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.pszResult);
        const HWND hEdit = MakeEdit(row.pszText);
        // TypeChar names no window and types into the focused one. The EN_SETFOCUS this causes is
        // cleared below, before the typing.
        SetFocus(hEdit);
        SendMessage(hEdit, EM_SETSEL, static_cast<WPARAM>(row.selection.first),
                    row.selection.second);
        m_parent.m_notices.clear();
        // Sends one byte at a time, so the two-byte character arrives in two calls and must still
        // make a single change.
        for (const char* p = row.pszTyped; *p; ++p)
            CInput::TypeChar(*p);
        EXPECT_EQ(GetWindowText(hEdit), row.pszResult);
        EXPECT_EQ(Selection(hEdit), row.after);
        EXPECT_EQ(Changes(), row.nChanges);
        DestroyWindow(hEdit);
    }
}

TEST_F(EditClassTest, ArrowsMoveTheCaretAndDeleteRemovesAfterIt)
{
    const HWND hEdit = MakeEdit("abc");
    SetFocus(hEdit);
    // Setting the text left the caret at 0, so it is moved to the end to give VK_LEFT room.
    SendMessage(hEdit, EM_SETSEL, 3, 3);
    m_parent.m_notices.clear();

    CInput::Key(VK_LEFT);
    EXPECT_EQ(Selection(hEdit), Sel(2, 2));
    // With Shift held the far end stays at 2 while the caret goes on to 1, which selects "b".
    // Moving and selecting send the parent nothing.
    CInput::KeyDown(VK_SHIFT);
    CInput::Key(VK_LEFT);
    CInput::KeyUp(VK_SHIFT);
    EXPECT_EQ(Selection(hEdit), Sel(1, 2));
    EXPECT_TRUE(m_parent.m_notices.empty());

    CInput::Key(VK_DELETE);
    EXPECT_EQ(GetWindowText(hEdit), "ac");
    EXPECT_EQ(m_parent.Codes(), kChange);
    CInput::Key(VK_END);
    // The caret is already at the end of "ac", so Right leaves it at 2 and the Delete after it
    // finds nothing to remove. The count of 1 at the end confirms that.
    CInput::Key(VK_RIGHT);
    EXPECT_EQ(Selection(hEdit), Sel(2, 2));
    CInput::Key(VK_DELETE);
    CInput::Key(VK_HOME);
    EXPECT_EQ(Selection(hEdit), Sel(0, 0));
    EXPECT_EQ(GetWindowText(hEdit), "ac");
    EXPECT_EQ(Changes(), 1);
}

TEST_F(EditClassTest, SetSelOrdersClampsAndDeselects)
{
    const HWND hEdit = MakeEdit("hello");
    // An end of -1 means the end of the text, reversed ends are swapped and 99 is cut to 5. A
    // start of -1 deselects at the caret, which the row before left at 5, so the order of the rows
    // matters.
    const struct
    {
        int nStart;
        int nEnd;
        Sel expected;
    } rows[] = {
        {0, -1, {0, 5}}, {2, 4, {2, 4}}, {4, 2, {2, 4}}, {3, 99, {3, 5}}, {-1, 0, {5, 5}},
    };
    // Each row starts from the last one: deselecting keeps the caret where it was.
    SendMessage(hEdit, EM_SETSEL, 1, 5);
    for (const auto& row : rows)
    {
        SendMessage(hEdit, EM_SETSEL, static_cast<WPARAM>(row.nStart), row.nEnd);
        EXPECT_EQ(Selection(hEdit), row.expected) << row.nStart << "," << row.nEnd;
    }
    // An offset inside a character falls back to its start.
    SetWindowText(hEdit, "h\xC3\xA9");
    // The two-byte character fills bytes 1 and 2, so offset 2 lies inside it and becomes 1.
    SendMessage(hEdit, EM_SETSEL, 2, 2);
    EXPECT_EQ(Selection(hEdit), Sel(1, 1));
    EXPECT_EQ(Changes(), 1); // the SetWindowText only
}

TEST_F(EditClassTest, SetTextNotifiesEveryTimeAndPutsTheCaretFirst)
{
    const HWND hEdit = MakeEdit("");
    SendMessage(hEdit, EM_SETSEL, 0, -1);
    ForgetJournal();
    SetWindowText(hEdit, "x");
    EXPECT_EQ(m_parent.Codes(), kChange);
    EXPECT_EQ(Recorded(EChange::Text, hEdit), 1);
    // The same text again still notifies the parent but is not journalled, since nothing shown has
    // changed. The Recorded call above emptied the journal, so the 0 below speaks for this call
    // alone.
    SetWindowText(hEdit, "x");
    EXPECT_EQ(Changes(), 2);
    EXPECT_EQ(Recorded(EChange::Text, hEdit), 0);
    EXPECT_EQ(Selection(hEdit), Sel(0, 0));
}

TEST_F(EditClassTest, ReplaceSelInsertsAtTheSelectionAndNotifiesOnlyOnChange)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, 31));
    edit.SetWindowText("hello");
    edit.SetSel(1, 4);
    m_parent.m_notices.clear();
    // Replaces bytes 1 to 4 and leaves the caret behind the inserted text, at 1 + 3 = 4.
    edit.ReplaceSel("ELL");
    EXPECT_EQ(GetWindowText(edit), "hELLo");
    int nStart = 0;
    int nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(Sel(nStart, nEnd), Sel(4, 4));
    EXPECT_EQ(m_parent.Codes(), kChange);

    // Nothing is selected and nothing is inserted, so the recorded codes stay at the one pair from
    // before.
    edit.ReplaceSel("");
    EXPECT_EQ(m_parent.Codes(), kChange);
}

TEST_F(EditClassTest, ReadOnlyEditRefusesThePersonButNotTheProgram)
{
    const HWND hEdit = MakeEdit("fixed");
    ForgetJournal();
    EXPECT_EQ(SendMessage(hEdit, EM_SETREADONLY, TRUE, 0), TRUE);
    EXPECT_NE(GetWindowStyle(hEdit) & ES_READONLY, 0u);
    EXPECT_EQ(Recorded(EChange::Style, hEdit), 1);

    // Four ways a person can alter the text, each of which must leave both the text and the change
    // count alone.
    CInput::TypeText(hEdit, "typed");
    CInput::Key(VK_DELETE);
    CInput::TypeChar('\b');
    CInput::EditText(hEdit, "pasted");
    EXPECT_EQ(GetWindowText(hEdit), "fixed");
    EXPECT_EQ(Changes(), 0);

    // The style binds the person only, so the program's text goes in and is counted as the first
    // change.
    SetWindowText(hEdit, "by program");
    EXPECT_EQ(GetWindowText(hEdit), "by program");
    EXPECT_EQ(Changes(), 1);

    SendMessage(hEdit, EM_SETREADONLY, FALSE, 0);
    EXPECT_EQ(GetWindowStyle(hEdit) & ES_READONLY, 0u);
    CInput::TypeText(hEdit, "ok");
    EXPECT_EQ(GetWindowText(hEdit), "ok");
}

TEST_F(EditClassTest, EditTextReplacesTheWholeTextWithOneChange)
{
    const HWND hEdit = MakeEdit("before");
    // Unlike TypeText this makes one change for the whole text, however long, and brings no focus
    // notice. The caret ends behind the text, at 5.
    ASSERT_TRUE(CInput::EditText(hEdit, "after"));
    EXPECT_EQ(GetWindowText(hEdit), "after");
    EXPECT_EQ(m_parent.Codes(), kChange);
    EXPECT_EQ(Selection(hEdit), Sel(5, 5));

    // A person's edit to the same text is no change, so the total stays at 1; SetWindowText would
    // notify again.
    CInput::EditText(hEdit, "after");
    EXPECT_EQ(Changes(), 1);
}

TEST_F(EditClassTest, FocusChangesReachTheParentInOrder)
{
    const HWND hFirst = MakeEdit("", 1);
    const HWND hSecond = MakeEdit("", 2);
    SetFocus(hFirst);
    // The click moves the focus: the first edit reports losing it before the second reports
    // gaining it.
    CInput::Click(hSecond);
    ASSERT_EQ(m_parent.m_notices.size(), 3u);
    EXPECT_EQ(m_parent.m_notices[0].nId, 1u);
    EXPECT_EQ(m_parent.m_notices[0].nCode, EN_SETFOCUS);
    EXPECT_EQ(m_parent.m_notices[1].nId, 1u);
    EXPECT_EQ(m_parent.m_notices[1].nCode, EN_KILLFOCUS);
    EXPECT_EQ(m_parent.m_notices[1].hFrom, hFirst);
    EXPECT_EQ(m_parent.m_notices[2].nId, 2u);
    EXPECT_EQ(m_parent.m_notices[2].nCode, EN_SETFOCUS);
}

TEST_F(EditClassTest, SubclassSeesEveryKeyBeforeTheEditHandlesIt)
{
    CKeyWatchingEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, 32));
    edit.SetFocus();
    // Without Shift the key enters a lower-case "a", while the handlers see the key code 'A'.
    // Return reaches the handlers too but adds nothing to the text.
    CInput::Key('A');
    CInput::Key(VK_RETURN);
    EXPECT_EQ(GetWindowText(edit), "a");
    EXPECT_EQ(edit.m_keys, (std::vector<std::pair<char, UINT>>{
                               {'d', 'A'}, {'u', 'A'}, {'d', VK_RETURN}, {'u', VK_RETURN}}));
    // The character is in place by the time its key comes up.
    EXPECT_EQ(edit.m_textAtKeyUp.front(), "a");
}

TEST_F(EditClassTest, LimitStopsThePersonButNotTheProgram)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 100, 20), &m_parent, 33));
    edit.SetLimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    edit.SetFocus();
    // Drops the focus notice so that only the typing is counted.
    m_parent.m_notices.clear();
    // "a", "b" and "c" fit and make three changes; "d" is refused, and EN_MAXTEXT is the last code
    // instead of another pair.
    for (char ch : CString("abcd"))
        CInput::TypeChar(ch);
    EXPECT_EQ(GetWindowText(edit), "abc");
    EXPECT_EQ(m_parent.Codes().back(), EN_MAXTEXT);
    EXPECT_EQ(Changes(), 3);

    CInput::EditText(edit, "wxyz");
    EXPECT_EQ(GetWindowText(edit), "wxy");
    edit.SetLimitText(2);
    // The text is three bytes long and the limit two. Cutting at the limit would split the
    // two-byte character, so it is dropped whole and "a" remains.
    CInput::EditText(edit, "a\xC3\xA9");
    EXPECT_EQ(GetWindowText(edit), "a");

    edit.SetWindowText("longer text");
    EXPECT_EQ(GetWindowText(edit), "longer text");
}

TEST_F(EditClassTest, ParentMayDestroyTheEditWhileItNotifies)
{
    const HWND hEdit = MakeEdit("x");
    // EN_UPDATE is the first of the pair, so the window is gone before EN_CHANGE is due. The edit
    // must notice this when the parent returns and send nothing more, which the single recorded
    // code proves.
    m_parent.m_pfnAct = [&](const Notice& note)
    {
        if (note.nCode == EN_UPDATE)
            DestroyWindow(hEdit);
    };
    CInput::EditText(hEdit, "y");
    EXPECT_FALSE(IsWindow(hEdit));
    EXPECT_EQ(m_parent.Codes(), std::vector<int>{EN_UPDATE});
}
