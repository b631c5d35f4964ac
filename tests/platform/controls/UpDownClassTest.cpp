/*
 * Drives an up-down control with simulated clicks and keys, then checks the position it keeps and
 * the notices its parent receives. The fixture builds a new parent and control for each test. The
 * parent logs what it hears until Take empties the log, and two callbacks let a test sample the
 * position during a notice or change the answer to it. Tests set the range and position by
 * message, act through CInput, and compare the log and position.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "tests/support/CRecordingParent.h"

using namespace bctest;

namespace
{
constexpr UINT kUpDownId = 10002;
// The arrow key test depends on UDS_ARROWKEYS. No buddy window is attached here, so
// UDS_SETBUDDYINT has no text to write.
constexpr DWORD kSpinStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

class UpDownClass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        ASSERT_TRUE(
            m_spin.Create(kSpinStyle | WS_VISIBLE, CRect(10, 10, 30, 40), &m_parent, kUpDownId));
        // The result ends up in a notice's strProbe, so it shows the position at the time the
        // parent was told and not at the time the test looks. The cast to short makes a negative
        // position print with its sign.
        m_parent.m_pfnProbe = [this]
        {
            CString str;
            str.Format("%d", static_cast<short>(LOWORD(m_spin.GetPos())));
            return str;
        };
        // Anything that creation reported is delivered and thrown away here, because the tests
        // count notices exactly and index them from zero.
        CWindowSystem::Instance().Pump();
        m_parent.Take();
    }

    // The range as the model sends it: maximum in the low word, minimum in the high word.
    void SetRange(int nMin, int nMax)
    {
        // Both halves are masked so that the sign bits of a negative maximum cannot spill into the
        // minimum. For -10 to 10 the low 32 bits are 0xFFF6000A.
        m_spin.SendMessage(UDM_SETRANGE, 0, ((nMin & 0xFFFF) << 16) | (nMax & 0xFFFF));
    }

    // Drops the error word in the upper half and restores the sign: 0xFFFB becomes -5.
    short Pos() { return static_cast<short>(LOWORD(m_spin.GetPos())); }

    CRecordingParent m_parent;
    CSpinButtonCtrl m_spin;
};
} // namespace

// The default range is inverted, with the minimum above the maximum, so an up arrow on an
// unconfigured control counts down.
TEST_F(UpDownClass, ANewUpDownRunsFromHundredDownToZeroAtZero)
{
    const auto range = static_cast<std::uintptr_t>(m_spin.SendMessage(UDM_GETRANGE));
    EXPECT_EQ(LOWORD(range), 0);   // maximum
    EXPECT_EQ(HIWORD(range), 100); // minimum
    EXPECT_EQ(m_spin.GetPos(), 0);
}

TEST_F(UpDownClass, RangeAndPositionAreSignedSixteenBitValues)
{
    struct Case
    {
        int nMin;
        int nMax;
        int nSet;
        short nExpected;
        short nLowerRead;
        short nUpperRead;
    };
    // In the last row 40000 is stored as -25536 and 35000 arrives as -30536. The range is then an
    // inverted 0 to -25536, and the position lies beyond its far end, so it is clamped to -25536.
    const Case cases[] = {
        {0, 100, 50, 50, 0, 100},
        {0, 100, 150, 100, 0, 100},          // clamped into the range
        {-10, 10, -5, -5, -10, 10},          //
        {-10, 10, -50, -10, -10, 10},        //
        {100, 0, 30, 30, 100, 0},            // inverted ranges clamp the same way
        {0, 65536 + 100, 80, 80, 0, 100},    // only the low 16 bits are sent
        {0, 40000, 35000, -25536, 0, -25536} // 40000 reads back as a negative 16-bit value
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nSet);
        SetRange(c.nMin, c.nMax);
        m_spin.SendMessage(UDM_SETPOS, 0, c.nSet & 0xFFFF);
        EXPECT_EQ(Pos(), c.nExpected);
        // Without a buddy the position is always valid: the error word is 0.
        EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(m_spin.GetPos())), 0);
        int nLower = 0;
        int nUpper = 0;
        m_spin.GetRange(nLower, nUpper);
        EXPECT_EQ(nLower, c.nLowerRead);
        EXPECT_EQ(nUpper, c.nUpperRead);
    }
    // A negative position is in the low word only, as a 16-bit value.
    SetRange(-10, 10);
    m_spin.SetPos(-5);
    // GetPos hands back the low word without extending its sign, so -5 reads as 65531. SetPos
    // below returns the old position already signed.
    EXPECT_EQ(m_spin.GetPos(), 0xFFFB);
    // Setting returns the old position and notifies nothing.
    EXPECT_EQ(m_spin.SetPos(7), -5);
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(UpDownClass, AnArrowAsksTheParentBeforeTheMoveThenScrollsAndSendsNothingElse)
{
    SetRange(0, 100);
    m_spin.SetPos(10);
    ASSERT_TRUE(CInput::Spin(m_spin, EArrow::Up));
    EXPECT_EQ(Pos(), 11);
    std::vector<Notice> seen = m_parent.Take();
    // Fatal on a mismatch, since the lines below index three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, ENotice::Notify);
    EXPECT_EQ(seen[0].nCode, UDN_DELTAPOS);
    EXPECT_EQ(seen[0].nId, kUpDownId);
    EXPECT_EQ(seen[0].upDown.iPos, 10);
    EXPECT_EQ(seen[0].upDown.iDelta, 1);
    EXPECT_EQ(seen[0].strProbe, "10"); // the parent reads the position before the click
    EXPECT_EQ(seen[1].kind, ENotice::VScroll);
    EXPECT_EQ(seen[1].nCode, SB_THUMBPOSITION);
    // SB_THUMBPOSITION carries the position in the high word of wParam, and by now it is the new
    // one.
    EXPECT_EQ(HIWORD(seen[1].wParam), 11);
    EXPECT_EQ(seen[1].hFrom, m_spin.GetSafeHwnd());
    EXPECT_EQ(seen[2].kind, ENotice::VScroll);
    EXPECT_EQ(seen[2].nCode, SB_ENDSCROLL);
    // Nothing but the one notification reaches the command routing.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i].kind, ENotice::Notify);
}

// The direction of an arrow depends on the order of the range: with minimum 100 and maximum 0, Up
// gives a delta of -1. The reported delta is the one asked for, not the one achieved, so at 100 of
// 0 to 100 it is still 1 while the position stays.
TEST_F(UpDownClass, UpMovesTowardTheMaximumAndStopsAtTheEnds)
{
    struct Case
    {
        int nMin;
        int nMax;
        int nStart;
        EArrow arrow;
        int nDelta;
        short nExpected;
    };
    const Case cases[] = {
        {0, 100, 50, EArrow::Up, 1, 51},   {0, 100, 50, EArrow::Down, -1, 49},
        {100, 0, 50, EArrow::Up, -1, 49},  {100, 0, 50, EArrow::Down, 1, 51},
        {0, 100, 100, EArrow::Up, 1, 100}, {0, 100, 0, EArrow::Down, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nExpected);
        SetRange(c.nMin, c.nMax);
        m_spin.SetPos(c.nStart);
        m_parent.Take();
        ASSERT_TRUE(CInput::Spin(m_spin, c.arrow));
        const std::vector<Notice> seen = m_parent.Take();
        // At an end the parent is still told of the click.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].upDown.iPos, c.nStart);
        EXPECT_EQ(seen[0].upDown.iDelta, c.nDelta);
        EXPECT_EQ(Pos(), c.nExpected);
    }
}

TEST_F(UpDownClass, ANonzeroAnswerCancelsTheMove)
{
    SetRange(0, 100);
    m_spin.SetPos(10);
    // A veto ends the click at once. The log holds the question alone, with neither of the two
    // scroll messages that follow an accepted move.
    m_parent.m_pfnAnswer = [](Notice& n) { return n.nCode == UDN_DELTAPOS ? 1 : 0; };
    ASSERT_TRUE(CInput::Spin(m_spin, EArrow::Up));
    EXPECT_EQ(Pos(), 10);
    const std::vector<Notice> seen = m_parent.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].nCode, UDN_DELTAPOS);
}

TEST_F(UpDownClass, ADeltaTheParentWritesBackMovesAsFarAsTheRangeAllows)
{
    struct Case
    {
        int nDelta;
        short nExpected;
    };
    const Case cases[] = {{INT_MAX, 32767}, {INT_MIN, -32768}, {-5, 5}, {0, 10}};
    // With the full 16-bit range, a clamped result equals the limit of the type itself.
    SetRange(-32768, 32767);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nDelta);
        m_spin.SetPos(10);
        // The notice comes by reference, so the new delta reaches the control, and the answer 0
        // lets the move go on. Starting from 10, -5 gives 5 and 0 stays at 10, while 10 + INT_MAX
        // does not fit an int and must still end at 32767.
        m_parent.m_pfnAnswer = [&c](Notice& n)
        {
            n.upDown.iDelta = c.nDelta;
            return 0;
        };
        ASSERT_TRUE(CInput::Spin(m_spin, EArrow::Up));
        EXPECT_EQ(Pos(), c.nExpected);
    }
}

TEST_F(UpDownClass, ArrowKeysSpinTheFocusedUpDownOnlyWithTheArrowKeyStyle)
{
    SetRange(0, 100);
    m_spin.SetPos(10);
    // The click is there to bring the focus. It must not step the value itself, since 10 + 1 + 1 -
    // 1 already makes the expected 11.
    ASSERT_TRUE(CInput::Click(m_spin));
    ASSERT_EQ(GetFocus(), m_spin.GetSafeHwnd());
    CInput::Key(VK_UP);
    CInput::Key(VK_UP);
    CInput::Key(VK_DOWN);
    EXPECT_EQ(Pos(), 11);

    CSpinButtonCtrl plain;
    ASSERT_TRUE(plain.Create(WS_VISIBLE | UDS_HORZ, CRect(40, 10, 80, 30), &m_parent, 7));
    ASSERT_TRUE(CInput::Click(plain));
    // Clears what the click reported, so the empty log below speaks for the key alone.
    m_parent.Take();
    CInput::Key(VK_UP);
    EXPECT_TRUE(m_parent.Take().empty());
    // A horizontal up-down scrolls horizontally.
    ASSERT_TRUE(CInput::Spin(plain, EArrow::Up));
    const std::vector<Notice> seen = m_parent.Take();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].kind, ENotice::HScroll);
}
