/*
 * Drives the spin button and track bar models against their control windows and checks that value,
 * range and position stay in step on both sides. A typical test sets properties on a model, calls
 * Activate to give it a window, simulates input through CInput, then compares the model, the
 * window and what the listeners saw. A value the track bar model wrote itself is looked at again
 * when a notification arrives, so those tests pump messages before they compare. Some tests use a
 * window twice to show that the earlier settings do not survive.
 */
#include <gtest/gtest.h>

#include "controls/CSpinButtonModel.h"
#include "controls/CTrackBarModel.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "tests/controls/ControlTestFixture.h"
#include "tests/support/CEventList.h"
#include "tests/support/CSpyWnd.h"

using namespace bctest;

namespace
{
using RangeControlsTest = ControlTest;

// Reads the spin model's value while its event is delivered.
class CValueListener : public IControlListener
{
public:
    void OnControlEvent(CControlEvent* pEvent) override
    {
        // The source can be either model, so both casts are tried. A failed cast gives null and
        // adds nothing, which leaves one entry per event.
        if (auto* p = dynamic_cast<CSpinButtonModel*>(pEvent->GetSource()))
            m_values.push_back(p->GetValue());
        if (auto* q = dynamic_cast<CTrackBarModel*>(pEvent->GetSource()))
            m_values.push_back(q->GetValue());
    }
    // Kept in delivery order. An entry is what the model held while it raised, not what it settled
    // on later.
    std::vector<int> m_values;
};

int SpinPos(HWND h)
{
    // UDM_GETPOS returns the position in the low word and an error flag in the high word. The cast
    // to short brings the sign back: 0xFFFF becomes -1 and 0x8000 becomes -32768.
    return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(::SendMessage(h, UDM_GETPOS))));
}
} // namespace

TEST(RangeModels, Defaults)
{
    CSpinButtonModel spin;
    EXPECT_EQ(spin.GetType(), "SpinButton");
    EXPECT_EQ(spin.GetMinimum(), 0);
    EXPECT_EQ(spin.GetMaximum(), 100);
    EXPECT_EQ(spin.GetValue(), 0);
    CTrackBarModel track;
    EXPECT_EQ(track.GetType(), "TrackBar");
    EXPECT_EQ(track.GetMinimum(), 0);
    EXPECT_EQ(track.GetMaximum(), 100);
    EXPECT_EQ(track.GetValue(), 50);
    EXPECT_EQ(track.GetTickFrequency(), 10);
}

TEST_F(RangeControlsTest, ASpinButtonIsCreatedHiddenAndShownByTheApply)
{
    auto& wnd = MakeWnd<CSpyWnd<CSpinButtonCtrl>>();
    CSpinButtonModel model;
    model.SetSize(SIZE{16, 24});
    // These steps are made by hand instead of through Activate, so that the style can be read
    // between creation and apply.
    model.AttachWnd(&wnd);
    ASSERT_TRUE(model.CreateWnd(&m_host, 10003));
    // The whole style is compared, which also proves that WS_VISIBLE is still off at this point.
    EXPECT_EQ(wnd.GetStyle(), WS_CHILD | 0x00A2u);
    model.ApplyToWnd();
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(wnd.GetStyle() & WS_TABSTOP);
    // Range and position are pushed at creation and again at the apply.
    EXPECT_EQ(wnd.Count(UDM_SETRANGE), 2u);
    EXPECT_EQ(wnd.Count(UDM_SETPOS), 2u);
    model.DetachWnd();
}

TEST_F(RangeControlsTest, SpinSettingsAreCutToSixteenBits)
{
    struct Case
    {
        int nMin, nMax, nValue;
        // The range message carries the maximum in its low word and the minimum in its high word.
        // For 70000 and 10 the minimum is cut to 70000 - 65536 = 4464 = 0x1170, giving 0x1170000A;
        // the value 65537 is cut to 1.
        LPARAM range, pos;
    };
    const Case cases[] = {
        {0, 100, 0, 0x00000064, 0},
        {0, 65636, 7, 0x00000064, 7},    // two to the sixteenth plus 100 is sent as 100
        {-5, 5, -1, 0xFFFB0005, 0xFFFF}, // negative values in two's complement words
        {70000, 10, 65537, 0x1170000A, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMax);
        auto& wnd = MakeWnd<CSpyWnd<CSpinButtonCtrl>>();
        CSpinButtonModel model;
        model.SetMinimum(c.nMin);
        model.SetMaximum(c.nMax);
        model.SetValue(c.nValue);
        Activate(model, &wnd);
        const auto ranges = wnd.Only({UDM_SETRANGE});
        const auto positions = wnd.Only({UDM_SETPOS});
        ASSERT_FALSE(ranges.empty());
        ASSERT_FALSE(positions.empty());
        // The last message counts, because creation and apply each send one.
        EXPECT_EQ(ranges.back().lParam, c.range);
        EXPECT_EQ(ranges.back().wParam, 0u);
        EXPECT_EQ(positions.back().lParam, c.pos);
        EXPECT_EQ(model.GetMaximum(), c.nMax) << "the model keeps what it was given";
        Deactivate(model);
    }
}

TEST_F(RangeControlsTest, EverySpinNotificationRaisesWithThePositionAfterTheClick)
{
    CEventList events;
    CValueListener values;
    CSpinButtonModel model;
    model.SetName("spn");
    model.SetValue(5);
    model.SetSize(SIZE{16, 24});
    model.AddListener(&values);
    model.AddListener(&events);
    Activate(model);

    ASSERT_TRUE(CInput::Spin(Hwnd(model), EArrow::Up));
    EXPECT_EQ(SpinPos(Hwnd(model)), 6);
    ASSERT_TRUE(CInput::Spin(Hwnd(model), EArrow::Up));
    ASSERT_TRUE(CInput::Spin(Hwnd(model), EArrow::Down));
    // From 5 the clicks give 6, 7 and 6. The listener reads GetValue inside the event, so this
    // also proves that the model takes the new position before it raises.
    EXPECT_EQ(values.m_values, (std::vector<int>{6, 7, 6}));
    EXPECT_EQ(model.GetValue(), 6);
    EXPECT_EQ(SpinPos(Hwnd(model)), 6);
    EXPECT_EQ(events.m_lines.size(), 3u);
    EXPECT_EQ(events.m_lines[0], "spn, SpinButton.Click");
    EXPECT_TRUE(m_host.Routed().back().bHandled);

    // Any code is taken, also when the position did not change.
    EXPECT_TRUE(model.HandleCmdMsg(model.GetCtrlId(), 12345, nullptr, nullptr));
    EXPECT_EQ(events.m_lines.size(), 4u);
    EXPECT_EQ(model.GetValue(), 6);
}

// Each case clicks twice, so a start one step from a limit shows the position stopping there: 99
// goes to 100 and stays. On the inverted range Up still moves towards the maximum, which is 0, so
// 3 becomes 2 and then 1.
TEST_F(RangeControlsTest, ASpinButtonShownAgainShowsWhereItWasSpunTo)
{
    struct Case
    {
        const char* pszWhat;
        int nMin, nMax, nValue;
        EArrow arrow;
        int nExpected;
    };
    const Case cases[] = {
        {"up twice from 3", 0, 100, 3, EArrow::Up, 5},
        {"down twice from 3", 0, 100, 3, EArrow::Down, 1},
        {"up at the maximum", 0, 100, 99, EArrow::Up, 100},
        {"down at the minimum", 0, 100, 1, EArrow::Down, 0},
        {"up on an inverted range", 100, 0, 3, EArrow::Up, 1},
        {"up at the top of 16 bits", -32768, 32767, 32766, EArrow::Up, 32767},
        {"down at the bottom of 16 bits", -32768, 32767, -32767, EArrow::Down, -32768},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CSpinButtonModel model;
        model.SetMinimum(c.nMin);
        model.SetMaximum(c.nMax);
        model.SetValue(c.nValue);
        model.SetSize(SIZE{16, 24});
        Activate(model);
        ASSERT_TRUE(CInput::Spin(Hwnd(model), c.arrow));
        ASSERT_TRUE(CInput::Spin(Hwnd(model), c.arrow));
        EXPECT_EQ(model.GetValue(), c.nExpected);
        // Another group is shown and this one again: the apply pushes the model's value.
        Deactivate(model);
        Activate(model);
        EXPECT_EQ(SpinPos(Hwnd(model)), c.nExpected);
        Deactivate(model);
    }
}

TEST_F(RangeControlsTest, ATrackBarHasTicksOnlyForAPositiveFrequency)
{
    struct Case
    {
        int nFrequency;
        bool bNoTicks;
    };
    CTrackBarModel model;
    model.SetSize(SIZE{150, 30});
    Activate(model);
    EXPECT_EQ(::GetWindowStyle(Hwnd(model)), 0x50010001u);
    // The frequencies alternate so that each step has to flip the style: the default 10 shows
    // ticks, 0 removes them, 10 restores them, -5 removes them and 1 restores them.
    for (const Case& c : {Case{0, true}, Case{10, false}, Case{-5, true}, Case{1, false}})
    {
        SCOPED_TRACE(c.nFrequency);
        model.SetTickFrequency(c.nFrequency);
        EXPECT_EQ((::GetWindowStyle(Hwnd(model)) & TBS_NOTICKS) != 0, c.bNoTicks);
    }
}

TEST_F(RangeControlsTest, APooledTrackBarTakesTheNextModelsSettings)
{
    CTrackBarModel first, second;
    first.SetTickFrequency(0);
    first.SetMaximum(10);
    first.SetValue(3);
    Activate(first);
    const HWND h = Hwnd(first);
    EXPECT_TRUE(::GetWindowStyle(h) & TBS_NOTICKS);
    Deactivate(first);
    Activate(second);
    // Without this check the test would also pass on a fresh window and prove nothing about reuse.
    ASSERT_EQ(Hwnd(second), h);
    EXPECT_FALSE(::GetWindowStyle(h) & TBS_NOTICKS);
    EXPECT_EQ(::SendMessage(h, TBM_GETRANGEMAX), 100);
    // A slider limits its position to the range it has. Had 50 been written last while the old
    // maximum of 10 still held, this would read 10, so the new range must be in place first.
    EXPECT_EQ(::SendMessage(h, TBM_GETPOS), 50);
}

TEST_F(RangeControlsTest, ASlideIsReportedOnceAtTheNextNotification)
{
    CEventList events;
    CValueListener values;
    CTrackBarModel model;
    model.SetName("trk");
    model.SetSize(SIZE{150, 30});
    model.AddListener(&values);
    model.AddListener(&events);
    Activate(model);
    // Drains what creation and the first apply left queued, so that the events below come from the
    // slide alone.
    CInput::Pump();
    EXPECT_TRUE(events.m_lines.empty()) << "values the model wrote raise nothing";

    ASSERT_TRUE(CInput::Slide(Hwnd(model), 70));
    EXPECT_EQ(model.GetValue(), 70);
    EXPECT_EQ(values.m_values, (std::vector<int>{70}));
    ::RedrawWindow(Hwnd(model), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Repainting makes the control notify again. The position still equals the model's 70, so no
    // second event may appear.
    CInput::Pump();
    EXPECT_EQ(events.m_lines, (std::vector<CString>{"trk, TrackBar.ValueChanged"}));
    ASSERT_FALSE(m_host.Routed().empty());
    EXPECT_TRUE(m_host.Routed().back().bHandled) << "every notification is taken";
}

TEST_F(RangeControlsTest, AValueOutsideTheRangeIsReportedAsTheSliderHoldsIt)
{
    CEventList events;
    CTrackBarModel model;
    model.SetName("trk");
    model.SetValue(500);
    model.SetSize(SIZE{150, 30});
    model.AddListener(&events);
    Activate(model);
    // Activation leaves the model's own number alone even though the slider can hold no more than
    // 100.
    EXPECT_EQ(model.GetValue(), 500);
    CInput::Pump();
    // While pumping, a notification makes the model read 100 where it held 500. That difference
    // raises one event; after the repaint 100 meets 100 and nothing is raised.
    EXPECT_EQ(model.GetValue(), 100);
    EXPECT_EQ(events.m_lines, (std::vector<CString>{"trk, TrackBar.ValueChanged"}));
    ::RedrawWindow(Hwnd(model), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(events.m_lines.size(), 1u);
}
