/*
 * Exercises the base class of the control models through a small model on a plain window: its
 * defaults and setters, the applying of its state to the window, and its listeners. The usual path
 * is AttachWnd, CreateWnd, then ApplyToWnd, after which setters such as SetVisible apply the state
 * again. Spy windows record the messages they get, so a test clears the record after activation
 * and then counts what one change sends. The listener tests mostly need no window; they compare a
 * log of deliveries with the expected order.
 */
#include <gtest/gtest.h>

#include "framework/CControlEvent.h"
#include "framework/CControlModel.h"
#include "platform/core/CFont.h"
#include "tests/support/CModelHost.h"
#include "tests/support/CRecordingListener.h"
#include "tests/support/CSpyWnd.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowGeometry.h"

using namespace bctest;

namespace
{
// A model of any type name on a plain window, applied in the fixed order, raising "Test.Click"
// for code 0.
class CTestModel : public CControlModel
{
public:
    // A null type leaves the base class's own type name, "Control", in place. The type is free
    // text here because some visibility steps depend on the name, not on the window class.
    explicit CTestModel(const char* pszType = nullptr, const char* pszName = "")
    {
        if (pszType)
            m_strType = pszType;
        m_strName = pszName;
    }
    // Needs a window object from AttachWnd and fails without one. The id is stored here, after
    // attaching, because AttachWnd replaces it with that of the window object, which is 0 before
    // creation.
    bool CreateWnd(CWnd* pParent, UINT nId) override
    {
        if (!m_pWnd)
            return false;
        m_nCtrlId = nId;
        if (!m_pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, GetModelRect(), pParent, nId))
            return false;
        SendFont();
        return true;
    }
    void ApplyToWnd() override
    {
        // Counted before the check for a live window, so that tests without a window can count
        // applies too.
        ++m_nApplies;
        if (!HasLiveWnd())
            return;
        // Geometry comes before visibility. A web browser about to be shown is first moved back
        // from its parked place, and one about to be hidden is parked last; in the other order the
        // geometry step would pull the parked window straight back to the model's rectangle.
        ApplyGeometry();
        ApplyEnabled();
        ApplyVisibility();
    }
    BOOL HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*) override
    {
        // A command is taken only with events on, a live window, the model's own id and code 0;
        // otherwise FALSE reports it as not handled.
        if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId || nCode != 0)
            return FALSE;
        RaiseEvent("Test.Click");
        return TRUE;
    }
    void Raise(const char* pszEvent) { RaiseEvent(pszEvent); }
    void SetEventsEnabled(bool b) { m_bEventsEnabled = b; }
    int m_nApplies = 0;
};

// A listener that raises an event on another model while it hears one.
class CRelayListener : public IControlListener
{
public:
    CRelayListener(CTestModel& target, const char* pszEvent)
        : m_target(target), m_pszEvent(pszEvent)
    {
    }
    // Runs inside the delivery loop of the model it listens to, so the event raised here is nested
    // in the one being delivered.
    void OnControlEvent(CControlEvent*) override { m_target.Raise(m_pszEvent); }

private:
    CTestModel& m_target;
    const char* m_pszEvent;
};

class ControlModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_host.CreateTop()); }

    // Attaches the window object, creates its window on the host and applies, as the manager
    // does for a new window.
    void Activate(CControlModel& model, CWnd& wnd, UINT nId = 10000)
    {
        model.AttachWnd(&wnd);
        ASSERT_TRUE(model.CreateWnd(&m_host, nId));
        model.ApplyToWnd();
    }

    CModelHost m_host;
};
} // namespace

TEST(ControlModelDefaults, ANewModelHoldsTheDefaults)
{
    CTestModel model;
    EXPECT_EQ(model.GetType(), "Control");
    EXPECT_EQ(model.GetName(), "");
    EXPECT_TRUE(model.IsVisible());
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_FALSE(model.IsReadOnly());
    EXPECT_TRUE(model.AreEventsEnabled());
    EXPECT_EQ(model.GetModelRect(), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(model.GetCtrlId(), 0u);
    EXPECT_EQ(model.GetWnd(), nullptr);
    EXPECT_EQ(model.GetFont(), nullptr);
    EXPECT_TRUE(model.GetListeners().empty());
    EXPECT_TRUE(model.GetLinked().empty());
}

TEST(ControlModelDefaults, GetModelRectAddsSizeToLocation)
{
    CTestModel model;
    model.SetLocation(POINT{5, 7});
    model.SetSize(SIZE{20, 10});
    EXPECT_EQ(model.GetModelRect(), (RECT{5, 7, 25, 17}));
    // The sum keeps the sign: -3 + 20 = 17 and -4 + 10 = 6.
    model.SetLocation(POINT{-3, -4});
    EXPECT_EQ(model.GetModelRect(), (RECT{-3, -4, 17, 6}));
}

TEST(ControlModelDefaults, SettersStoreAndApplyButSetNameOnlyStores)
{
    CTestModel model("Control", "a");
    model.SetName("b");
    EXPECT_EQ(model.m_nApplies, 0);
    EXPECT_EQ(model.GetName(), "b");
    model.SetVisible(false);
    model.SetEnabled(false);
    model.SetReadOnly(true);
    model.SetLocation(POINT{1, 2});
    model.SetSize(SIZE{3, 4});
    EXPECT_EQ(model.m_nApplies, 5);
    EXPECT_FALSE(model.IsVisible());
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_TRUE(model.IsReadOnly());
    EXPECT_EQ(model.GetModelRect(), (RECT{1, 2, 4, 6}));
}

TEST_F(ControlModelTest, AttachWndTakesTheControlIdOfALiveWindowOnly)
{
    CWnd live;
    ASSERT_TRUE(live.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), &m_host, 4321));
    CWnd fresh;
    CTestModel model;

    model.AttachWnd(&live);
    EXPECT_EQ(model.GetCtrlId(), 4321u);
    EXPECT_EQ(model.GetWnd(), &live);

    // This object has no window yet, so the 4321 of the one before must not linger.
    model.AttachWnd(&fresh);
    EXPECT_EQ(model.GetCtrlId(), 0u);
    EXPECT_EQ(model.GetWnd(), &fresh);
    EXPECT_TRUE(model.CreateWnd(&m_host, 77));
    EXPECT_EQ(model.GetCtrlId(), 77u);

    model.AttachWnd(nullptr);
    EXPECT_EQ(model.GetCtrlId(), 0u);
    EXPECT_EQ(model.GetWnd(), nullptr);

    model.AttachWnd(&live);
    model.DetachWnd();
    EXPECT_EQ(model.GetCtrlId(), 0u);
    EXPECT_EQ(model.GetWnd(), nullptr);
    EXPECT_TRUE(::IsWindow(live.GetSafeHwnd())) << "detaching leaves the window alone";
}

TEST_F(ControlModelTest, CreateWndWithoutAWindowObjectFails)
{
    CTestModel model;
    EXPECT_FALSE(model.CreateWnd(&m_host, 5));
    EXPECT_EQ(model.GetCtrlId(), 0u);
}

TEST_F(ControlModelTest, ApplyWithoutALiveWindowOnlyStores)
{
    CSpyWnd<CWnd> wnd;
    CTestModel model;
    model.AttachWnd(&wnd);
    model.SetVisible(false);
    model.SetLocation(POINT{3, 3});
    EXPECT_TRUE(wnd.m_messages.empty());
    // The model stands at 3, 3, but with no window there is nothing to compare, so the answer is
    // false.
    EXPECT_FALSE(model.WndGeometryDiffers());
}

struct GeometryCase
{
    const char* pszWhat;
    RECT model;
    // Chooses a child window or a top-level one; position counts only for a child.
    bool bWithParent;
    bool bDiffers;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.pszWhat;
}

class WndGeometryDiffersTest : public ::testing::TestWithParam<GeometryCase>
{
};

TEST_P(WndGeometryDiffersTest, ComparesSizeAndWithAParentPosition)
{
    const GeometryCase& c = GetParam();
    // The window stands at 10, 20 with size 30 x 40, in its parent's client area or, without a
    // parent, on the screen; the parent has a border, so client and window origins differ.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, kDefaultWndClass, "p", WS_OVERLAPPED | WS_BORDER | WS_VISIBLE,
                                50, 60, 300, 200, nullptr, 0));
    CWnd wnd;
    if (c.bWithParent)
        ASSERT_TRUE(
            wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 20, 40, 60), &parent, 1));
    else
        ASSERT_TRUE(wnd.CreateEx(0, kDefaultWndClass, "w", WS_OVERLAPPED | WS_VISIBLE, 10, 20, 30,
                                 40, nullptr, 0));
    // Set before attaching: an apply would move the window.
    CTestModel probe;
    probe.SetLocation(POINT{c.model.left, c.model.top});
    // Right minus left and bottom minus top: the edges 10, 20, 41, 60 become a size of 31 x 40
    // against the window's 30 x 40.
    probe.SetSize(SIZE{c.model.right - c.model.left, c.model.bottom - c.model.top});
    probe.AttachWnd(&wnd);
    EXPECT_EQ(probe.WndGeometryDiffers(), c.bDiffers) << c.pszWhat;
}

// The cases for left and top shift both opposite edges, as 11 to 41 does, so the size stays 30 x
// 40 and the position alone makes the difference. Without a parent, the model at 0, 0 with the
// same size counts as equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, WndGeometryDiffersTest,
    ::testing::Values(GeometryCase{"same, with parent", {10, 20, 40, 60}, true, false},
                      GeometryCase{"width differs", {10, 20, 41, 60}, true, true},
                      GeometryCase{"height differs", {10, 20, 40, 59}, true, true},
                      GeometryCase{"left differs, with parent", {11, 20, 41, 60}, true, true},
                      GeometryCase{"top differs, with parent", {10, 19, 40, 59}, true, true},
                      GeometryCase{"same, no parent", {10, 20, 40, 60}, false, false},
                      GeometryCase{"position differs, no parent", {0, 0, 30, 40}, false, false},
                      GeometryCase{"size differs, no parent", {10, 20, 40, 61}, false, true}),
    bctest::NamedBy(&GeometryCase::pszWhat));

TEST_F(ControlModelTest, ApplyMovesTheWindowOnlyWhenItsGeometryDiffers)
{
    CSpyWnd<CWnd> wnd;
    CTestModel model;
    model.SetLocation(POINT{5, 6});
    model.SetSize(SIZE{70, 20});
    Activate(model, wnd);
    EXPECT_EQ(RectInParent(wnd), (RECT{5, 6, 75, 26}));
    // Creating the window sent its own messages; dropping them leaves the next count to this apply
    // alone.
    wnd.m_messages.clear();
    model.ApplyToWnd();
    EXPECT_EQ(wnd.Count(WM_MOVE) + wnd.Count(WM_SIZE), 0u);
    model.SetLocation(POINT{8, 9});
    EXPECT_EQ(RectInParent(wnd), (RECT{8, 9, 78, 29}));
}

TEST_F(ControlModelTest, EnabledIsAppliedOnlyWhenTheWindowDiffers)
{
    CSpyWnd<CWnd> wnd;
    CTestModel model;
    Activate(model, wnd);
    wnd.m_messages.clear();
    // The new window is enabled already, so the apply finds no difference and sends nothing.
    model.SetEnabled(true);
    EXPECT_EQ(wnd.Count(WM_ENABLE), 0u);
    model.SetEnabled(false);
    EXPECT_TRUE(wnd.GetStyle() & WS_DISABLED);
    EXPECT_EQ(wnd.Count(WM_ENABLE), 1u);
    model.SetEnabled(false);
    EXPECT_EQ(wnd.Count(WM_ENABLE), 1u);
    model.SetEnabled(true);
    EXPECT_FALSE(wnd.GetStyle() & WS_DISABLED);
    EXPECT_EQ(wnd.Count(WM_ENABLE), 2u);
}

TEST_F(ControlModelTest, SetNameOnAnActiveModelLeavesTheWindowAlone)
{
    CSpyWnd<CWnd> wnd;
    CTestModel model;
    Activate(model, wnd);
    wnd.m_messages.clear();
    model.SetName("renamed");
    EXPECT_TRUE(wnd.m_messages.empty());
}

TEST_F(ControlModelTest, HidingAnOrdinaryModelHidesItsWindowAndShowingBringsItBack)
{
    CSpyWnd<CWnd> wnd;
    CTestModel model("Label");
    Activate(model, wnd);
    wnd.m_messages.clear();
    model.SetVisible(true);
    EXPECT_EQ(wnd.Count(WM_SHOWWINDOW), 0u);
    model.SetVisible(false);
    EXPECT_FALSE(wnd.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(wnd.Count(BM_SETSTYLE), 0u) << "only a push button has its style reset";
    model.SetVisible(true);
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
    // One for hiding and one for showing; the first SetVisible(true) found the window visible.
    EXPECT_EQ(wnd.Count(WM_SHOWWINDOW), 2u);
}

TEST_F(ControlModelTest, AHiddenButtonLosesTheDefaultButtonLookBeforeItIsHidden)
{
    CSpyWnd<CWnd> wnd;
    // The type name alone selects the extra step; the window is still a plain CWnd, which just
    // records BM_SETSTYLE.
    CTestModel model("Button");
    Activate(model, wnd);
    wnd.m_messages.clear();
    model.SetVisible(false);
    const auto seen = wnd.Only({BM_SETSTYLE, WM_SHOWWINDOW});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, BM_SETSTYLE);
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(BS_PUSHBUTTON));
    EXPECT_EQ(seen[0].lParam, TRUE);
    EXPECT_EQ(seen[1].message, WM_SHOWWINDOW);
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(wnd.GetStyle() & WS_VISIBLE);
}

TEST_F(ControlModelTest, AHiddenWebBrowserIsParkedOffScreenAndComesBackOnShow)
{
    CSpyWnd<CWnd> wnd;
    CTestModel model("WebBrowser");
    model.SetLocation(POINT{20, 30});
    model.SetSize(SIZE{200, 100});
    Activate(model, wnd);
    wnd.m_messages.clear();

    model.SetVisible(false);
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE) << "a browser window is never hidden";
    // Parked at -100, -100 with size 10 x 10, the right and bottom edges lie at -90, wholly
    // outside the client area.
    EXPECT_EQ(RectInParent(wnd), (RECT{-100, -100, -90, -90}));
    EXPECT_EQ(wnd.Count(WM_SHOWWINDOW), 0u);
    EXPECT_EQ(wnd.Count(BM_SETSTYLE), 0u);

    // The geometry step, which runs before the visibility step, brings it back.
    model.SetVisible(true);
    // The parked rectangle differs from the model's, so the geometry step moves the window; its
    // far edges become 20 + 200 = 220 and 30 + 100 = 130.
    EXPECT_EQ(RectInParent(wnd), (RECT{20, 30, 220, 130}));
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
}

TEST_F(ControlModelTest, TypeNamesOfTheSpecialCasesAreExact)
{
    // "webbrowser" is an ordinary type: it is hidden, not parked.
    CSpyWnd<CWnd> wnd;
    CTestModel model("webbrowser");
    model.SetSize(SIZE{50, 50});
    Activate(model, wnd);
    model.SetVisible(false);
    EXPECT_FALSE(wnd.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(RectInParent(wnd), (RECT{0, 0, 50, 50}));
}

TEST_F(ControlModelTest, FreeVisibilityHelpers)
{
    CWnd wnd;
    // Created without WS_VISIBLE, so the first call meets a hidden window.
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD, CRect(1, 2, 31, 42), &m_host, 3));
    ParkOffScreen(&wnd);
    EXPECT_EQ(RectInParent(wnd), (RECT{1, 2, 31, 42})) << "a hidden window is left in place";
    ShowIfHidden(&wnd);
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
    ParkOffScreen(&wnd);
    EXPECT_EQ(RectInParent(wnd), (RECT{-100, -100, -90, -90}));
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
    HideIfVisible(&wnd);
    EXPECT_FALSE(wnd.GetStyle() & WS_VISIBLE);
    ShowIfHidden(nullptr);
    HideIfVisible(nullptr);
    ParkOffScreen(nullptr);
}

TEST_F(ControlModelTest, CreateWndGivesTheWindowTheModelFont)
{
    // Declared before the window and the model so that it is destroyed after both. CreatePointFont
    // takes tenths of a point, so 80 means 8 points.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    CWnd wnd;
    CTestModel model;
    // Attached before activation, because CreateWnd is what sends the font.
    model.AttachFont(&font);
    EXPECT_EQ(model.GetFont(), &font);
    Activate(model, wnd);
    EXPECT_EQ(reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT)), static_cast<HFONT>(font));
}

TEST_F(ControlModelTest, DeletingAModelLeavesItsWindowAlive)
{
    CWnd wnd;
    auto* pModel = new CTestModel;
    Activate(*pModel, wnd);
    delete pModel;
    EXPECT_TRUE(::IsWindow(wnd.GetSafeHwnd()));
}

TEST(ControlModelListeners, DeliveryIsInRegistrationOrderAndEachListenerOnce)
{
    EventLog log;
    CRecordingListener first("first", log);
    CRecordingListener second("second", log);
    CTestModel model("Control", "m");
    model.AddListener(&first);
    model.AddListener(&second);
    // The second add of the same listener and the null are both ignored, leaving two entries and
    // one delivery to each.
    model.AddListener(&first);
    model.AddListener(nullptr);
    ASSERT_EQ(model.GetListeners().size(), 2u);
    model.Raise("Test.Click");
    EXPECT_EQ(log, (EventLog{"first: m Test.Click", "second: m Test.Click"}));
}

TEST(ControlModelListeners, AModelWithoutListenersOrWithEventsOffDeliversNothing)
{
    EventLog log;
    CRecordingListener listener("l", log);
    CTestModel model("Control", "m");
    model.Raise("Test.Click");
    model.AddListener(&listener);
    model.SetEventsEnabled(false);
    model.Raise("Test.Click");
    // The switch also holds for an event passed straight to FireEvent, not only for RaiseEvent.
    // The empty log covers all three attempts.
    CControlEvent event(&model, "Direct");
    model.FireEvent(&event);
    EXPECT_TRUE(log.empty());
}

TEST(ControlModelListeners, NestedEventsAreDeliveredBeforeTheOuterLoopGoesOn)
{
    EventLog log;
    CTestModel outer("Control", "outer");
    CTestModel inner("Control", "inner");
    CRecordingListener a("a", log);
    CRecordingListener b("b", log);
    CRelayListener relay(inner, "Inner.Event");
    inner.AddListener(&b);
    outer.AddListener(&a);
    outer.AddListener(&relay);
    // Registered after the relay and on both models, b shows the order: the outer event reaches a,
    // then the relay raises the inner one and b hears it, and only then does the loop go on to b
    // with the outer one.
    outer.AddListener(&b);
    outer.Raise("Outer.Event");
    EXPECT_EQ(log,
              (EventLog{"a: outer Outer.Event", "b: inner Inner.Event", "b: outer Outer.Event"}));
}

TEST(ControlModelListeners, LinkingIsOneWayAndNeverDuplicates)
{
    EventLog log;
    CTestModel a("Control", "a");
    CTestModel b("Control", "b");
    a.LinkControl(&b);
    a.LinkControl(&b);
    a.LinkControl(nullptr);
    // The model that links becomes a listener of the one it links to, so a appears in b's
    // listeners and b in a's linked list.
    EXPECT_EQ(a.GetLinked(), (CControlModelList{&b}));
    EXPECT_EQ(b.GetListeners(), (CControlListenerList{&a}));
    EXPECT_TRUE(a.GetListeners().empty()) << "b does not hear a";
    EXPECT_TRUE(b.GetLinked().empty());

    // A listener added directly before the link is not added twice by it.
    CTestModel c("Control", "c");
    c.AddListener(&a);
    a.LinkControl(&c);
    EXPECT_EQ(c.GetListeners(), (CControlListenerList{&a}));
    EXPECT_EQ(a.GetLinked(), (CControlModelList{&b, &c}));
}

TEST(ControlModelListeners, TheEventRecordNamesItsSource)
{
    CTestModel model("Control", "m");
    CControlEvent event(&model, "Button.Click");
    EXPECT_EQ(event.GetSource(), &model);
    EXPECT_EQ(event.GetName(), "Button.Click");
}

TEST_F(ControlModelTest, ARoutedCommandReachesOnlyTheModelWithThatId)
{
    EventLog log;
    CRecordingListener listener("l", log);
    CWnd wnd;
    CTestModel model("Control", "m");
    model.AddListener(&listener);
    Activate(model, wnd, 10007);
    m_host.m_models.push_back(&model);
    // Called directly, not through the host, so it does not show up in Routed() below.
    EXPECT_FALSE(model.HandleCmdMsg(10008, 0, nullptr, nullptr));
    // The low word carries the id and the high word code 0, which is the one this model answers.
    m_host.SendMessage(WM_COMMAND, MAKEWPARAM(10007, 0), reinterpret_cast<LPARAM>(wnd.m_hWnd));
    EXPECT_EQ(log, (EventLog{"l: m Test.Click"}));
    ASSERT_EQ(m_host.Routed().size(), 1u);
    EXPECT_TRUE(m_host.Routed()[0].bHandled);
}
