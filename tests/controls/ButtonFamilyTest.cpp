/*
 * Exercises the push button, check box, group box and radio button models against real window
 * objects, comparing what the model says with what the window answers. A test typically fills in a
 * model, calls Activate to give it a window on the host, then clicks through CInput. The click's
 * notification travels from the window to the host, on to the model's HandleCmdMsg, and out to
 * listeners as an event line. Marks and captions set before Activate must reach the window with
 * it, and later ones must be written straight through.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controls/CButtonModel.h"
#include "controls/CCheckBoxModel.h"
#include "controls/CGroupBoxModel.h"
#include "controls/CRadioButtonModel.h"
#include "platform/controls/CButton.h"
#include "tests/controls/ControlTestFixture.h"
#include "tests/support/CEventList.h"
#include "tests/support/CSpyWnd.h"
#include "tests/support/CaseName.h"
#include "tests/support/WindowGeometry.h"

using namespace bctest;

namespace
{
using ButtonFamilyTest = ControlTest;

// Asks the window itself, not the model, so a test can set the answer beside IsChecked and catch
// the two drifting apart.
int CheckOf(HWND hWnd)
{
    return static_cast<int>(::SendMessage(hWnd, BM_GETCHECK));
}

struct CreateCase
{
    const char* pszType;
    const char* pszDefaultText;
    DWORD dwStyle;
    // Compared after masking with WS_EX_TRANSPARENT, so a row holds either that bit or 0.
    DWORD dwExStyleBits;
};
} // namespace

// Calls CreateWnd directly instead of Activate, so ApplyToWnd is not run by the test and the
// style, caption, place, font and id must already be right after creation.
TEST_F(ButtonFamilyTest, EachTypeStartsWithItsCaptionAndCreatesItsStyle)
{
    const CreateCase cases[] = {
        {"Button", "Button", 0x50010000, 0},
        {"CheckBox", "CheckBox", 0x50010003, 0},
        {"GroupBox", "GroupBox", 0x50000007, WS_EX_TRANSPARENT},
        {"RadioButton", "RadioButton", 0x50010004, 0},
    };
    for (const CreateCase& c : cases)
    {
        SCOPED_TRACE(c.pszType);
        std::unique_ptr<CControlModel> pModel(m_registry.NewModel(c.pszType));
        std::unique_ptr<CWnd> pWnd(m_registry.NewWnd(c.pszType));
        pModel->SetLocation(POINT{12, 14});
        pModel->SetSize(SIZE{80, 24});
        pModel->AttachWnd(pWnd.get());
        pModel->AttachFont(&m_font);
        ASSERT_TRUE(pModel->CreateWnd(&m_host, 10042));
        EXPECT_EQ(pModel->GetCtrlId(), 10042u);
        EXPECT_EQ(pWnd->GetStyle(), c.dwStyle);
        EXPECT_EQ(pWnd->GetExStyle() & WS_EX_TRANSPARENT, c.dwExStyleBits);
        EXPECT_EQ(::GetWindowText(pWnd->GetSafeHwnd()), c.pszDefaultText);
        // RECT holds edges, not a size: left 12 plus width 80 gives right 92, top 14 plus height
        // 24 gives bottom 38.
        EXPECT_EQ(RectInParent(*pWnd), (RECT{12, 14, 92, 38}));
        EXPECT_EQ(reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT)),
                  static_cast<HFONT>(m_font));
        EXPECT_EQ(::GetDlgCtrlID(pWnd->GetSafeHwnd()), 10042);
        // pWnd was declared after pModel and is destroyed first; detaching here keeps the model
        // from holding a pointer to a deleted window.
        pModel->DetachWnd();
    }
}

TEST_F(ButtonFamilyTest, AnEmptyCaptionStaysEmpty)
{
    CButtonModel model;
    // An empty caption that was set on purpose counts as a caption: the default text "Button" must
    // not take its place.
    model.SetText("");
    Activate(model);
    EXPECT_EQ(::GetWindowText(Hwnd(model)), "");
}

TEST_F(ButtonFamilyTest, APushButtonClickRaisesButtonClick)
{
    CEventList events;
    CButtonModel model;
    model.SetName("btnGo");
    model.SetSize(SIZE{75, 23});
    model.AddListener(&events);
    Activate(model);
    ASSERT_TRUE(CInput::Click(Hwnd(model)));
    EXPECT_EQ(events.m_lines, (std::vector<CString>{"btnGo, Button.Click"}));
    // Calling back() on an empty list is undefined, so the test stops here if no notification
    // reached the host.
    ASSERT_FALSE(m_host.Routed().empty());
    EXPECT_TRUE(m_host.Routed().back().bHandled);
    // Both the id and the code must match: code 5 under the button's own id is refused, and so is
    // BN_CLICKED under the next id.
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), 5, nullptr, nullptr))
        << "other codes are not the button's";
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId() + 1, BN_CLICKED, nullptr, nullptr));
}

TEST_F(ButtonFamilyTest, AHiddenPushButtonGivesUpTheDefaultButtonLook)
{
    CButtonModel model;
    model.SetSize(SIZE{75, 23});
    Activate(model);
    ::SendMessage(Hwnd(model), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Hiding must do two things: drop WS_VISIBLE and turn the BS_DEFPUSHBUTTON type set just above
    // back into BS_PUSHBUTTON.
    model.SetVisible(false);
    EXPECT_EQ(::GetWindowStyle(Hwnd(model)) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_FALSE(::GetWindowStyle(Hwnd(model)) & WS_VISIBLE);
}

TEST_F(ButtonFamilyTest, AnEqualCaptionIsNotWrittenAgain)
{
    auto& wnd = MakeWnd<CSpyWnd<CButton>>();
    CGroupBoxModel model;
    model.SetText("Frame");
    Activate(model, &wnd);
    // Activate may already have caused WM_SETTEXT messages; clearing the record makes the counts
    // below cover the later SetText calls alone.
    wnd.m_messages.clear();
    model.SetText("Frame");
    EXPECT_EQ(wnd.Count(WM_SETTEXT), 0u);
    // The comparison is case-sensitive: "frame" differs from "Frame", so it is written and the
    // count goes from 0 to 1.
    model.SetText("frame");
    EXPECT_EQ(wnd.Count(WM_SETTEXT), 1u);
    EXPECT_EQ(::GetWindowText(wnd.GetSafeHwnd()), "frame");
}

TEST_F(ButtonFamilyTest, AGroupBoxNeverRaisesAndIsNoTabStop)
{
    CEventList events;
    CGroupBoxModel model;
    model.SetSize(SIZE{100, 60});
    model.AddListener(&events);
    Activate(model);
    EXPECT_FALSE(::GetWindowStyle(Hwnd(model)) & WS_TABSTOP);
    for (int nCode : {BN_CLICKED, 1, 5})
        EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), nCode, nullptr, nullptr));
    // The click's result is left unchecked, since what matters is that no event follows, whether
    // or not the window takes it.
    CInput::Click(Hwnd(model));
    EXPECT_TRUE(events.m_lines.empty());
}

TEST_F(ButtonFamilyTest, ACheckBoxRaisesOnEveryClickAndFollowsTheWindow)
{
    CEventList events;
    CCheckBoxModel model;
    model.SetName("chk");
    model.SetSize(SIZE{80, 20});
    model.AddListener(&events);
    Activate(model);
    EXPECT_EQ(CheckOf(Hwnd(model)), BST_UNCHECKED);

    ASSERT_TRUE(CInput::Click(Hwnd(model)));
    EXPECT_TRUE(model.IsChecked());
    ASSERT_TRUE(CInput::Click(Hwnd(model)));
    EXPECT_FALSE(model.IsChecked());
    EXPECT_EQ(events.m_lines, (std::vector<CString>{"chk, CheckBox.CheckedChanged",
                                                    "chk, CheckBox.CheckedChanged"}));

    // The check state is read from the window, whatever the model thought before.
    ::SendMessage(Hwnd(model), BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK sends no click notification, so the model still holds unchecked from the second
    // click until this call makes it read the window. The call also raises the third event.
    EXPECT_TRUE(model.HandleCmdMsg(model.GetCtrlId(), BN_CLICKED, nullptr, nullptr));
    EXPECT_TRUE(model.IsChecked());
    EXPECT_EQ(events.m_lines.size(), 3u);
}

namespace
{
// A button whose window answers BM_GETCHECK with a fixed value.
class CFixedCheckButton : public CButton
{
public:
    // Set by the test before each notification; the model gets it when it asks for the check
    // state.
    LRESULT m_nCheck = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // BM_GETCHECK alone is intercepted; creation and the rest stay with CButton, so the model
        // still works with a real window.
        if (message == BM_GETCHECK)
            return m_nCheck;
        return CButton::WindowProc(message, wParam, lParam);
    }
};
} // namespace

// Feeds raw answers through a click notification: 2, 1 and 3 count as checked, 0 and -1 do not.
// The rule is therefore greater than zero, not unequal to zero and not equal to BST_CHECKED.
TEST_F(ButtonFamilyTest, ACheckBoxCountsAnyCheckStateAboveZeroAsChecked)
{
    auto& wnd = MakeWnd<CFixedCheckButton>();
    CCheckBoxModel model;
    Activate(model, &wnd);
    for (LRESULT nCheck : {2, 1, 0, -1, 3})
    {
        SCOPED_TRACE(nCheck);
        wnd.m_nCheck = nCheck;
        EXPECT_TRUE(model.HandleCmdMsg(model.GetCtrlId(), BN_CLICKED, nullptr, nullptr));
        EXPECT_EQ(model.IsChecked(), nCheck > 0);
    }
}

TEST_F(ButtonFamilyTest, SetCheckedWritesTheMarkAndRaisesNothing)
{
    CEventList events;
    CCheckBoxModel model;
    model.AddListener(&events);
    // There is no window yet, so the mark waits in the model until Activate. The second SetChecked
    // finds a live window and must reach it at once.
    model.SetChecked(true);
    Activate(model);
    EXPECT_EQ(CheckOf(Hwnd(model)), BST_CHECKED);
    model.SetChecked(false);
    EXPECT_EQ(CheckOf(Hwnd(model)), BST_UNCHECKED);
    EXPECT_TRUE(events.m_lines.empty());
}

// Deactivate hides the window and pools it under its type, and the next Activate of a check box
// takes it from there. Because the window already exists, CreateWnd is skipped, so the rest of
// Activate must overwrite what the first model left behind.
TEST_F(ButtonFamilyTest, APooledCheckBoxWindowTakesTheNewModelsMarkAndCaption)
{
    CCheckBoxModel first;
    first.SetText("first");
    first.SetChecked(true);
    Activate(first);
    // Kept now because Hwnd reads through the attached window object, which Deactivate takes away
    // from the model.
    const HWND hWnd = Hwnd(first);
    Deactivate(first);

    CCheckBoxModel second;
    second.SetText("second");
    second.SetLocation(POINT{5, 50});
    second.SetSize(SIZE{60, 20});
    Activate(second);
    ASSERT_EQ(Hwnd(second), hWnd) << "the pooled window is re-used";
    // SetChecked is not called on second, so its default unchecked state has to be written over
    // the mark left by first.
    EXPECT_EQ(CheckOf(hWnd), BST_UNCHECKED);
    EXPECT_EQ(::GetWindowText(hWnd), "second");
    EXPECT_EQ(RectInParent(hWnd), (RECT{5, 50, 65, 70}));
    EXPECT_TRUE(::GetWindowStyle(hWnd) & WS_VISIBLE);
}

namespace
{
// A manager G with members A and B; the event list subscribes last, as the control window does.
class RadioGroupTest : public ControlTest
{
protected:
    // The base SetUp runs first because it creates the host window and the font that Activate
    // needs.
    void SetUp() override
    {
        ControlTest::SetUp();
        int y = 0;
        for (CRadioButtonModel* p : {&m_g, &m_a, &m_b})
        {
            p->SetSize(SIZE{80, 20});
            // y grows before it is used, giving tops of 25, 50 and 75; with a height of 20 the
            // radios do not overlap, so a click lands on one of them.
            p->SetLocation(POINT{0, y += 25});
        }
        m_g.SetName("G");
        m_a.SetName("A");
        m_b.SetName("B");
        m_g.LinkControl(&m_a);
        m_g.LinkControl(&m_b);
        for (CRadioButtonModel* p : {&m_g, &m_a, &m_b})
            p->AddListener(&m_events);
    }

    CEventList m_events;
    CRadioButtonModel m_g, m_a, m_b;
};

struct RadioCase
{
    const char* pszWhat;
    bool bG, bA, bB; // checked before
    char chClick;    // 'G', 'A' or 'B'
    // Order matters as well as content: in the rows below a clicked member's own line follows
    // those of the radios that were cleared, while a clicked manager's line comes first.
    std::vector<CString> lines;
    bool bGAfter, bAAfter, bBAfter;
};

// ControlTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class RadioScenarioTest : public RadioGroupTest, public ::testing::WithParamInterface<RadioCase>
{
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of RadioCase;
// without it a case would be printed as raw bytes.
void PrintTo(const RadioCase& c, std::ostream* os)
{
    *os << c.pszWhat;
}
} // namespace

TEST_P(RadioScenarioTest, ClickingARadioClearsTheOthersOfItsGroup)
{
    const RadioCase& c = GetParam();
    // The event list is already subscribed, so SetChecked must raise nothing, or extra lines would
    // appear in the comparison. It must also leave the other radios alone, or the row that starts
    // with both G and A checked could not be set up.
    m_g.SetChecked(c.bG);
    m_a.SetChecked(c.bA);
    m_b.SetChecked(c.bB);
    for (CRadioButtonModel* p : {&m_g, &m_a, &m_b})
        Activate(*p);
    CRadioButtonModel& clicked = c.chClick == 'G' ? m_g : c.chClick == 'A' ? m_a : m_b;
    ASSERT_TRUE(CInput::Click(Hwnd(clicked)));

    EXPECT_EQ(m_events.m_lines, c.lines);
    EXPECT_EQ(m_g.IsChecked(), c.bGAfter);
    EXPECT_EQ(m_a.IsChecked(), c.bAAfter);
    EXPECT_EQ(m_b.IsChecked(), c.bBAfter);
    // The marks the person sees agree with the models.
    EXPECT_EQ(CheckOf(Hwnd(m_g)), c.bGAfter ? 1 : 0);
    EXPECT_EQ(CheckOf(Hwnd(m_a)), c.bAAfter ? 1 : 0);
    EXPECT_EQ(CheckOf(Hwnd(m_b)), c.bBAfter ? 1 : 0);
}

// Appended to a CString, so that CString("B") + kChanged gives "B, RadioButton.CheckedChanged";
// two plain char pointers could not be added.
constexpr const char* kChanged = ", RadioButton.CheckedChanged";

// Each row gives the marks of G, A and B, the radio clicked, the expected lines, then the marks
// afterwards. In the last row G and A start checked and B is clicked: G and A are cleared with a
// line each, B's own line follows, and the marks end as false, false, true.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, RadioScenarioTest,
    ::testing::Values(RadioCase{"A while B is checked: B's line comes first",
                                false,
                                false,
                                true,
                                'A',
                                {CString("B") + kChanged, CString("A") + kChanged},
                                false,
                                true,
                                false},
                      RadioCase{"A while G is checked",
                                true,
                                false,
                                false,
                                'A',
                                {CString("G") + kChanged, CString("A") + kChanged},
                                false,
                                true,
                                false},
                      RadioCase{"G while A is checked",
                                false,
                                true,
                                false,
                                'G',
                                {CString("G") + kChanged, CString("A") + kChanged},
                                true,
                                false,
                                false},
                      RadioCase{"a checked radio clicked again raises nothing",
                                false,
                                true,
                                false,
                                'A',
                                {},
                                false,
                                true,
                                false},
                      RadioCase{"nothing checked",
                                false,
                                false,
                                false,
                                'B',
                                {CString("B") + kChanged},
                                false,
                                false,
                                true},
                      RadioCase{"several checked from the file: others are cleared",
                                true,
                                true,
                                false,
                                'B',
                                {CString("G") + kChanged, CString("A") + kChanged,
                                 CString("B") + kChanged},
                                false,
                                false,
                                true}),
    bctest::NamedBy(&RadioCase::pszWhat));

// Clicking C clears its manager A, but A's own change, though raised as an event, must not travel
// on into G's group. G and B therefore stay checked alongside C, and the log holds A, then C.
TEST_F(ButtonFamilyTest, RadioLinksReachOneLevelOnly)
{
    // C names A as its manager, A names G; B is G's other member.
    CEventList events;
    CRadioButtonModel g, a, b, c;
    int y = 0;
    for (auto [p, pszName] : {std::pair{&g, "G"}, {&a, "A"}, {&b, "B"}, {&c, "C"}})
    {
        p->SetName(pszName);
        p->SetSize(SIZE{80, 20});
        p->SetLocation(POINT{0, y += 25});
    }
    g.LinkControl(&a);
    g.LinkControl(&b);
    a.LinkControl(&c);
    for (CRadioButtonModel* p : {&g, &a, &b, &c})
        p->AddListener(&events);
    // Checking all three first means that a radio cleared by mistake would show, both in its mark
    // and as an extra line.
    g.SetChecked(true);
    a.SetChecked(true);
    b.SetChecked(true);
    for (CRadioButtonModel* p : {&g, &a, &b, &c})
        Activate(*p);

    ASSERT_TRUE(CInput::Click(Hwnd(c)));
    EXPECT_EQ(events.m_lines,
              (std::vector<CString>{CString("A") + kChanged, CString("C") + kChanged}));
    EXPECT_TRUE(g.IsChecked());
    EXPECT_TRUE(b.IsChecked());
    EXPECT_FALSE(a.IsChecked());
    EXPECT_TRUE(c.IsChecked());
}

// The first click checks the radio and raises the single line; the second finds it checked and
// neither unchecks it nor raises again. SetChecked(false) can still clear it.
TEST_F(ButtonFamilyTest, ARadioWithoutLinksActsAlone)
{
    CEventList events;
    CRadioButtonModel r;
    r.SetName("R");
    r.SetSize(SIZE{80, 20});
    r.AddListener(&events);
    Activate(r);
    ASSERT_TRUE(CInput::Click(Hwnd(r)));
    ASSERT_TRUE(CInput::Click(Hwnd(r)));
    EXPECT_TRUE(r.IsChecked());
    EXPECT_EQ(CheckOf(Hwnd(r)), BST_CHECKED);
    EXPECT_EQ(events.m_lines, (std::vector<CString>{CString("R") + kChanged}));
    r.SetChecked(false);
    EXPECT_EQ(CheckOf(Hwnd(r)), BST_UNCHECKED);
}

TEST_F(ButtonFamilyTest, ARadioIgnoresEventsOfOtherTypes)
{
    // A check box linked to a radio, against the loader's habits, must not clear anything.
    CEventList events;
    CRadioButtonModel r;
    CCheckBoxModel box;
    r.SetName("R");
    box.SetName("X");
    r.SetChecked(true);
    r.LinkControl(&box);
    // The list listens to the radio alone: the box's own event is not recorded, and an empty log
    // means the radio raised nothing.
    r.AddListener(&events);
    box.SetSize(SIZE{80, 20});
    r.SetSize(SIZE{80, 20});
    r.SetLocation(POINT{0, 30});
    Activate(box);
    Activate(r);
    ASSERT_TRUE(CInput::Click(Hwnd(box)));
    EXPECT_TRUE(box.IsChecked());
    EXPECT_TRUE(r.IsChecked());
    EXPECT_TRUE(events.m_lines.empty());
}
