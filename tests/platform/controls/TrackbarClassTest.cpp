/*
 * Checks a trackbar's range, position, painting, dragging and keys, largely through the notices
 * its parent records. The fixture installs a probe that reads the slider's position, and its text
 * arrives as strProbe in a notice, showing where the thumb stood when the parent was told. Take
 * hands over the recorded notices and empties the log, and Pump lets pending paints run. Tests
 * therefore pair the two: change something, pump, then take.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/controls/CSliderCtrl.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "tests/support/CRecordingParent.h"

using namespace bctest;

namespace
{
constexpr UINT kTrackbarId = 10003;

class TrackbarClass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS,
                                    CRect(10, 10, 210, 40), &m_parent, kTrackbarId));
        m_parent.m_pfnProbe = [this]
        {
            CString str;
            str.Format("%d", m_slider.GetPos());
            return str;
        };
        // The first paint sends a custom draw notice of its own. It is run and dropped here, or
        // the tests that count paints would find one too many.
        CWindowSystem::Instance().Pump();
        m_parent.Take();
    }

    // Counts paints only, so other notices in the same batch do not disturb the result.
    int CustomDrawCount(const std::vector<Notice>& notices)
    {
        int n = 0;
        for (const Notice& notice : notices)
            n += (notice.kind == ENotice::Notify && notice.nCode == NM_CUSTOMDRAW) ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the slider goes before the parent it belongs to.
    CRecordingParent m_parent;
    CSliderCtrl m_slider;
};
} // namespace

TEST_F(TrackbarClass, StartsAtZeroInZeroToHundredWithTicksEveryStep)
{
    CSliderCtrl fresh;
    ASSERT_TRUE(fresh.Create(WS_CHILD, CRect(0, 0, 10, 10), &m_parent, 1));
    EXPECT_EQ(fresh.GetRangeMin(), 0);
    EXPECT_EQ(fresh.GetRangeMax(), 100);
    EXPECT_EQ(fresh.GetPos(), 0);
    EXPECT_EQ(fresh.GetTicFreq(), 1);
    fresh.SetTicFreq(10);
    EXPECT_EQ(fresh.GetTicFreq(), 10);
    // Zero is kept as given, not raised to 1.
    fresh.SetTicFreq(0);
    EXPECT_EQ(fresh.GetTicFreq(), 0);
}

TEST_F(TrackbarClass, PositionIsKeptInsideTheRangeWheneverEitherChanges)
{
    struct Case
    {
        int nMin;
        int nMax;
        int nPosBefore; // set before the range
        int nPosAfter;  // set after the range, -999 for none
        int nExpected;
    };
    const Case cases[] = {
        {0, 100, 50, 120, 100},    // above the range
        {0, 100, 50, -5, 0},       // below
        {10, 20, 50, -999, 20},    // the new range moves the position in
        {10, 20, 5, -999, 10},     //
        {-50, -10, 0, -30, -30},   // negative ranges
        {30, 10, 50, -999, 10},    // inverted: the maximum, applied last, wins
        {0, 1000, 500, -999, 100}, // clamped earlier: a wider range does not bring it back
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nExpected);
        // Each case starts from 0 to 100, so nPosBefore is itself clamped: in the last case 500
        // becomes 100, and the later range of 0 to 1000 leaves it there.
        m_slider.SetRange(0, 100);
        m_slider.SetPos(c.nPosBefore);
        m_slider.SetRange(c.nMin, c.nMax);
        if (c.nPosAfter != -999)
            m_slider.SetPos(c.nPosAfter);
        EXPECT_EQ(m_slider.GetPos(), c.nExpected);
        // The limits read back as they were given, even when inverted: 30 and 10 stay 30 and 10.
        EXPECT_EQ(m_slider.GetRangeMin(), c.nMin);
        EXPECT_EQ(m_slider.GetRangeMax(), c.nMax);
    }

    // TBM_SETRANGE packs a signed 16-bit minimum (low word) and maximum (high word).
    m_slider.SendMessage(TBM_SETRANGE, FALSE, MAKELONG(static_cast<WORD>(-20), 40));
    EXPECT_EQ(m_slider.GetRangeMin(), -20);
    EXPECT_EQ(m_slider.GetRangeMax(), 40);
}

TEST_F(TrackbarClass, EveryPaintTellsTheParentAndOnlyPaintsDo)
{
    // A program's change of position notifies nothing by itself ...
    m_slider.SetPos(42);
    m_slider.SetRange(0, 50);
    m_slider.SetTicFreq(5);
    EXPECT_TRUE(m_parent.Take().empty());

    // ... but it invalidates, and the paint that follows asks the parent about drawing.
    CWindowSystem::Instance().Pump();
    std::vector<Notice> seen = m_parent.Take();
    // Three changes before one pump end in a single paint. Position 42 fits the new range of 0 to
    // 50, so the probe still reads 42.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, ENotice::Notify);
    EXPECT_EQ(seen[0].nCode, NM_CUSTOMDRAW);
    EXPECT_EQ(seen[0].nId, kTrackbarId);
    EXPECT_EQ(seen[0].hFrom, m_slider.GetSafeHwnd());
    EXPECT_EQ(seen[0].customDraw.hdr.idFrom, kTrackbarId);
    EXPECT_EQ(seen[0].customDraw.dwDrawStage, CDDS_PREPAINT);
    EXPECT_NE(seen[0].customDraw.hdc, nullptr);
    EXPECT_EQ(seen[0].strProbe, "42");

    // Nothing changed: nothing painted, nothing sent.
    CWindowSystem::Instance().Pump();
    EXPECT_TRUE(m_parent.Take().empty());

    // An immediate redraw paints at once.
    m_slider.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(CustomDrawCount(m_parent.Take()), 1);

    // Neither a hidden trackbar nor one with drawing off paints.
    m_slider.SetRedraw(FALSE);
    m_slider.SetPos(1);
    CWindowSystem::Instance().Pump();
    EXPECT_EQ(CustomDrawCount(m_parent.Take()), 0);
    // Turning drawing on again is enough to bring one paint; nothing else changes before the pump.
    m_slider.SetRedraw(TRUE);
    CWindowSystem::Instance().Pump();
    EXPECT_EQ(CustomDrawCount(m_parent.Take()), 1);
    m_slider.ShowWindow(SW_HIDE);
    m_slider.SetPos(2);
    CWindowSystem::Instance().Pump();
    EXPECT_EQ(CustomDrawCount(m_parent.Take()), 0);
}

TEST_F(TrackbarClass, DraggingTheThumbScrollsTheParentThenThePaintTellsIt)
{
    ASSERT_TRUE(CInput::Slide(m_slider, 30));
    EXPECT_EQ(m_slider.GetPos(), 30);
    std::vector<Notice> seen = m_parent.Take();
    // All four notices are there without a pump in this test, so the paint has already run when
    // Slide returns. The probe reads 30 from the first one on: the position is set before the
    // parent hears of it.
    ASSERT_EQ(seen.size(), 4u);
    const int codes[] = {TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(seen[static_cast<size_t>(i)].kind, ENotice::HScroll);
        EXPECT_EQ(seen[static_cast<size_t>(i)].nCode, codes[i]);
        EXPECT_EQ(seen[static_cast<size_t>(i)].hFrom, m_slider.GetSafeHwnd());
        EXPECT_EQ(seen[static_cast<size_t>(i)].strProbe, "30");
    }
    EXPECT_EQ(HIWORD(seen[0].wParam), 30);
    // The scroll messages do not reach the command routing; the paint notification does.
    EXPECT_EQ(seen[3].kind, ENotice::Notify);
    EXPECT_EQ(seen[3].nCode, NM_CUSTOMDRAW);
    EXPECT_EQ(seen[3].strProbe, "30");

    // A drag past the end stops at the end; a vertical trackbar scrolls vertically.
    ASSERT_TRUE(CInput::Slide(m_slider, 500));
    EXPECT_EQ(m_slider.GetPos(), 100);
    // Drops what the drag to the end sent, so that seen[0] below belongs to the vertical drag.
    m_parent.Take();
    m_slider.ModifyStyle(0, TBS_VERT);
    ASSERT_TRUE(CInput::Slide(m_slider, -3));
    EXPECT_EQ(m_slider.GetPos(), 0);
    seen = m_parent.Take();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].kind, ENotice::VScroll);
}

TEST_F(TrackbarClass, ArrowAndEndKeysMoveTheFocusedThumb)
{
    m_slider.SetPos(50);
    // The keys need the focus, and the click gives it without moving the thumb: the first step
    // still counts from 50.
    ASSERT_TRUE(CInput::Click(m_slider));
    ASSERT_EQ(GetFocus(), m_slider.GetSafeHwnd());
    struct Step
    {
        UINT nKey;
        int nExpected;
    };
    // Each step goes on from the one before. An arrow moves by 1 and a page by a fifth of the
    // range, 100 / 5 = 20, so VK_NEXT takes 49 to 69.
    const Step steps[] = {{VK_RIGHT, 51}, {VK_LEFT, 50}, {VK_LEFT, 49}, {VK_NEXT, 69},
                          {VK_HOME, 0},   {VK_LEFT, 0},  {VK_END, 100}, {VK_RIGHT, 100}};
    for (const Step& step : steps)
    {
        CInput::Key(step.nKey);
        EXPECT_EQ(m_slider.GetPos(), step.nExpected) << step.nKey;
    }
}

TEST_F(TrackbarClass, KeysStopAtTheEndsOfTheWidestRange)
{
    // TBM_SETRANGE has only 16 bits for each limit, so the full int range needs the two separate
    // messages.
    m_slider.SendMessage(TBM_SETRANGEMIN, FALSE, INT_MIN);
    m_slider.SendMessage(TBM_SETRANGEMAX, FALSE, INT_MAX);
    ASSERT_TRUE(CInput::Click(m_slider));
    // The range is 4294967295 wide, more than an int can hold, so neither its width nor a step
    // beyond an end may be computed in plain int. VK_UP acts like VK_LEFT and VK_DOWN like
    // VK_RIGHT.
    struct Step
    {
        int nStart;
        UINT nKey;
        int nExpected;
    };
    // A page is a fifth of the range, 858993459 here.
    const Step steps[] = {
        {INT_MAX, VK_RIGHT, INT_MAX},
        {INT_MAX, VK_NEXT, INT_MAX},
        {INT_MAX, VK_LEFT, INT_MAX - 1},
        {INT_MAX, VK_PRIOR, INT_MAX - 858993459},
        {INT_MIN, VK_LEFT, INT_MIN},
        {INT_MIN, VK_PRIOR, INT_MIN},
        {INT_MIN, VK_NEXT, INT_MIN + 858993459},
        {INT_MIN + 1, VK_UP, INT_MIN},
        {INT_MAX - 1, VK_DOWN, INT_MAX},
        {0, VK_END, INT_MAX},
        {0, VK_HOME, INT_MIN},
    };
    for (const Step& step : steps)
    {
        // The position is set anew for every step, so these steps do not depend on their order.
        m_slider.SetPos(step.nStart);
        CInput::Key(step.nKey);
        EXPECT_EQ(m_slider.GetPos(), step.nExpected) << step.nStart << " " << step.nKey;
    }
}
