/*
 * Drives button windows with simulated mouse and key input and with messages, then checks the
 * check mark, pushed flag, focus, style and what the parent was told. The controls sit under a
 * recording parent, m_parent in most tests, whose notice list shows which clicks got through. Its
 * m_pfnAct hook runs while a notice is being handled, which lets a test inspect or destroy the
 * button in the middle of a click. Changes of state and style are counted from the window system's
 * journal, so a test calls ForgetJournal first where earlier entries would spoil an exact count.
 */
#include <gtest/gtest.h>

#include "platform/controls/CButton.h"
#include "tests/platform/controls/ControlTest.h"

namespace
{
enum class EClickWay
{
    Mouse,
    SpaceKey,
    ClickMessage
};

// One button type with its mark before and after a single click. The name becomes part of the
// generated test's name, so it must be unique in the table and hold only letters, digits or
// underscores.
struct ClickCase
{
    const char* pszName;
    DWORD dwType;
    int nCheckBefore;
    int nCheckAfter;
    bool bNotifies;
};

// Automatic types move their own mark, while plain check boxes and radios leave that to the
// program, so their before and after values are equal. The three-state row starts at the last
// state, where one click leads back to unchecked. The group box is the one row that expects no
// notice.
const ClickCase kClickCases[] = {
    {"Push", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED, true},
    {"DefPush", BS_DEFPUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED, true},
    {"AutoCheckOn", BS_AUTOCHECKBOX, BST_UNCHECKED, BST_CHECKED, true},
    {"AutoCheckOff", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED, true},
    {"PlainCheckKeepsOff", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED, true},
    {"PlainCheckKeepsOn", BS_CHECKBOX, BST_CHECKED, BST_CHECKED, true},
    {"PlainRadioKeepsOff", BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED, true},
    {"PlainRadioKeepsOn", BS_RADIOBUTTON, BST_CHECKED, BST_CHECKED, true},
    {"AutoRadio", BS_AUTORADIOBUTTON, BST_UNCHECKED, BST_CHECKED, true},
    {"Auto3StateWraps", BS_AUTO3STATE, BST_INDETERMINATE, BST_UNCHECKED, true},
    {"GroupBox", BS_GROUPBOX, BST_UNCHECKED, BST_UNCHECKED, false},
};

// The default branch serves ClickMessage and also gives the function a value to return on every
// path.
const char* WayName(EClickWay way)
{
    switch (way)
    {
    case EClickWay::Mouse:
        return "Mouse";
    case EClickWay::SpaceKey:
        return "Space";
    default:
        return "BmClick";
    }
}

class ButtonClickTest : public ControlTest,
                        public ::testing::WithParamInterface<std::tuple<ClickCase, EClickWay>>
{
};

// Keys go to the window that has the focus, so the Space way must set it first. The mouse way
// names its target, and BM_CLICK is sent straight to the button.
void ClickAs(HWND hButton, EClickWay way)
{
    switch (way)
    {
    case EClickWay::Mouse:
        CInput::Click(hButton);
        break;
    case EClickWay::SpaceKey:
        SetFocus(hButton);
        CInput::Key(VK_SPACE);
        break;
    case EClickWay::ClickMessage:
        SendMessage(hButton, BM_CLICK, 0, 0);
        break;
    }
}
} // namespace

// The mark is checked twice: inside the parent's handler, which proves that the button updates it
// before notifying, and again after the click has ended. For the group box the handler doesn't
// run, so only the second check counts.
TEST_P(ButtonClickTest, ClickChangesOnlyAutomaticMarksThenNotifies)
{
    const auto& [row, way] = GetParam();
    const HWND hButton = MakeControl(WC_BUTTON, row.dwType, 41, "b");
    SendMessage(hButton, BM_SETCHECK, static_cast<WPARAM>(row.nCheckBefore), 0);
    // Copied into the lambda: Clang 14 cannot capture a structured binding.
    m_parent.m_pfnAct = [&, nCheckAfter = row.nCheckAfter](const Notice&)
    {
        // The parent reads the new mark in its handler.
        EXPECT_EQ(SendMessage(hButton, BM_GETCHECK, 0, 0), nCheckAfter);
    };

    ClickAs(hButton, way);

    EXPECT_EQ(SendMessage(hButton, BM_GETCHECK, 0, 0), row.nCheckAfter);
    EXPECT_EQ(SendMessage(hButton, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    if (row.bNotifies)
    {
        // An assertion that stops the test here, because the next lines index the first notice.
        ASSERT_EQ(m_parent.m_notices.size(), 1u);
        EXPECT_EQ(m_parent.m_notices[0].nId, 41u);
        EXPECT_EQ(m_parent.m_notices[0].nCode, BN_CLICKED);
        EXPECT_EQ(m_parent.m_notices[0].hFrom, hButton);
    }
    else
        EXPECT_TRUE(m_parent.m_notices.empty());
}

// Combines 11 rows with 3 ways into 33 tests, named for example "AutoCheckOn_Mouse". A new row is
// thus tried with all three ways.
INSTANTIATE_TEST_SUITE_P(Styles, ButtonClickTest,
                         ::testing::Combine(::testing::ValuesIn(kClickCases),
                                            ::testing::Values(EClickWay::Mouse, EClickWay::SpaceKey,
                                                              EClickWay::ClickMessage)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).pszName) + "_" +
                                    WayName(std::get<1>(info.param));
                         });

using ButtonClassTest = ControlTest;

// Splits a click in two. The press takes the focus and sets the pushed flag but tells the parent
// nothing, and the release then clears the flag and sends the one BN_CLICKED.
TEST_F(ButtonClassTest, PressPushesAndOnlyTheReleaseClicks)
{
    const HWND hButton = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 7);
    ASSERT_TRUE(CInput::Press(hButton));
    EXPECT_EQ(GetFocus(), hButton);
    EXPECT_NE(SendMessage(hButton, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    EXPECT_GE(Recorded(EChange::State, hButton), 1);
    EXPECT_TRUE(m_parent.m_notices.empty());

    CInput::Release(hButton);
    EXPECT_EQ(m_parent.Codes(), std::vector<int>{BN_CLICKED});
    EXPECT_EQ(SendMessage(hButton, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(ButtonClassTest, PressThatLosesTheFocusBeforeTheReleaseDoesNotClick)
{
    const HWND hCheck = MakeControl(WC_BUTTON, BS_AUTOCHECKBOX, 7);
    const HWND hOther = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 8);
    CInput::Press(hCheck);
    // Moving the focus away cancels the press, so the release that follows finds nothing to
    // complete and the automatic mark stays off.
    SetFocus(hOther);
    CInput::Release(hCheck);
    EXPECT_TRUE(m_parent.m_notices.empty());
    EXPECT_EQ(SendMessage(hCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Space held on a button that is disabled meanwhile: the key-up clicks nothing either.
    SetFocus(hCheck);
    CInput::KeyDown(VK_SPACE);
    EnableWindow(hCheck, FALSE);
    // Asks for the focus again after disabling, since a key-up is delivered by focus. Even so, the
    // Space press begun earlier must not end in a click.
    SetFocus(hCheck);
    CInput::KeyUp(VK_SPACE);
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(ButtonClassTest, AReleaseOffTheButtonLetsItUpWithoutAClick)
{
    const HWND hCheck = MakeControl(WC_BUTTON, BS_AUTOCHECKBOX, 7);
    RECT client;
    GetClientRect(hCheck, &client);
    ASSERT_GT(client.right, 2);
    const struct
    {
        const char* pszWhere;
        // Client coordinates run from 0 to right - 1 and bottom - 1, so client.right and
        // client.bottom are the first points outside. With a width of 100, x = 100 is off the
        // button and x = 99 is still on it.
        POINT pt;
    } offs[] = {{"left", {-3, 1}}, {"right", {client.right, 1}}, {"below", {1, client.bottom}}};
    // No round may leave a mark or a notice behind, as the next round and the final click both
    // start from an unchecked box and an empty list.
    for (const auto& off : offs)
    {
        SCOPED_TRACE(off.pszWhere);
        CInput::Press(hCheck, EMouseButton::Left, POINT{1, 1});
        CInput::Release(hCheck, EMouseButton::Left, off.pt);
        EXPECT_EQ(SendMessage(hCheck, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
        EXPECT_TRUE(m_parent.m_notices.empty());
        EXPECT_EQ(SendMessage(hCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    }
    // The last point inside still clicks.
    CInput::Press(hCheck, EMouseButton::Left, POINT{1, 1});
    CInput::Release(hCheck, EMouseButton::Left, POINT{client.right - 1, client.bottom - 1});
    EXPECT_EQ(m_parent.Codes(), std::vector<int>{BN_CLICKED});
    EXPECT_EQ(SendMessage(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonClassTest, ProgramMessagesChangeStateSilently)
{
    const HWND hCheck = MakeControl(WC_BUTTON, BS_AUTOCHECKBOX, 7);
    ForgetJournal();
    SendMessage(hCheck, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(Recorded(EChange::State, hCheck), 1);
    // Sets the value the box already has. The count of 0 shows that an unchanged mark makes no
    // journal entry, and also that the earlier Recorded call used up the first one.
    SendMessage(hCheck, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Recorded(EChange::State, hCheck), 0);

    SendMessage(hCheck, BM_SETSTATE, TRUE, 0);
    // BM_GETSTATE reports mark and pushed flag together, which is why the whole value is compared
    // here while other tests mask out BST_PUSHED.
    EXPECT_EQ(SendMessage(hCheck, BM_GETSTATE, 0, 0), BST_CHECKED | BST_PUSHED);
    SendMessage(hCheck, BM_SETSTATE, FALSE, 0);
    EXPECT_TRUE(m_parent.m_notices.empty());

    // A push button has no mark to set.
    const HWND hPush = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 8);
    SendMessage(hPush, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessage(hPush, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// The button type shares the style word with the window styles, so BM_SETSTYLE must swap only the
// type bits. WS_TABSTOP has to survive, and the dialog code must follow the new type at once.
TEST_F(ButtonClassTest, SetStyleReplacesOnlyTheButtonType)
{
    const HWND hButton = MakeControl(WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, 7);
    ForgetJournal();
    SendMessage(hButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowStyle(hButton), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
    EXPECT_EQ(Recorded(EChange::Style, hButton), 1);
    EXPECT_EQ(SendMessage(hButton, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_TRUE(m_parent.m_notices.empty());
}

// A dialog uses these codes to find its default button and its radios. Plain and automatic radios
// answer alike, check boxes add nothing to DLGC_BUTTON, and a group box counts as static text.
TEST_F(ButtonClassTest, DialogCodeTellsTheKindOfButton)
{
    const struct
    {
        DWORD dwType;
        LRESULT nCode;
    } rows[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const auto& row : rows)
    {
        const HWND hButton = MakeControl(WC_BUTTON, row.dwType, 7);
        EXPECT_EQ(SendMessage(hButton, WM_GETDLGCODE, 0, 0), row.nCode) << row.dwType;
        // Removes the button before the next round creates another with the same id.
        DestroyWindow(hButton);
    }
}

TEST_F(ButtonClassTest, ClickOnGroupBoxLeavesTheFocusWhereItWas)
{
    const HWND hEdit = MakeControl(WC_EDIT, 0, 5);
    const HWND hGroup = MakeControl(WC_BUTTON, BS_GROUPBOX, 6, "Group");
    SetFocus(hEdit);
    // Focusing the edit may itself notify the parent, so the list is emptied to leave only what
    // the click causes.
    m_parent.m_notices.clear();

    // The click counts as delivered although the group box does nothing with it. Compare the
    // disabled button, where Click returns false.
    EXPECT_TRUE(CInput::Click(hGroup));
    EXPECT_EQ(GetFocus(), hEdit);
    // Not even the edit hears of it: its focus never moved.
    EXPECT_TRUE(m_parent.m_notices.empty());
    EXPECT_EQ(SendMessage(hGroup, BM_GETSTATE, 0, 0), 0);
}

TEST_F(ButtonClassTest, DisabledButtonCannotBeClicked)
{
    const HWND hButton = MakeControl(WC_BUTTON, BS_AUTOCHECKBOX, 7);
    EnableWindow(hButton, FALSE);
    EXPECT_FALSE(CInput::Click(hButton));
    // BM_CLICK doesn't pass through mouse input, so the button itself has to refuse it while
    // disabled.
    SendMessage(hButton, BM_CLICK, 0, 0);
    EXPECT_TRUE(m_parent.m_notices.empty());
    EXPECT_EQ(SendMessage(hButton, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// The notice is sent from within the button's own click handling, so that code must cope with its
// window being gone when the parent returns. Mouse and BM_CLICK are tried separately, each with a
// fresh button.
TEST_F(ButtonClassTest, ParentMayDestroyTheButtonInItsClickHandler)
{
    const HWND hButton = MakeControl(WC_BUTTON, BS_AUTOCHECKBOX, 7);
    m_parent.m_pfnAct = [&](const Notice&) { DestroyWindow(hButton); };
    CInput::Click(hButton);
    EXPECT_FALSE(IsWindow(hButton));
    EXPECT_EQ(m_parent.Codes(), std::vector<int>{BN_CLICKED});

    const HWND hSecond = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 8);
    m_parent.m_pfnAct = [&](const Notice&) { DestroyWindow(hSecond); };
    SendMessage(hSecond, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindow(hSecond));
}

TEST_F(ButtonClassTest, AutomaticRadioClearsOnlyTheOthersOfItsGroup)
{
    // Siblings in Z-order: a group of three, then the start of the next group.
    std::vector<HWND> radios;
    // WS_GROUP marks the first radio of a group, and the group runs up to the next sibling with
    // that style. Radios 0 to 2 form one group and radio 3 opens another.
    const DWORD styles[] = {WS_GROUP | BS_AUTORADIOBUTTON, BS_AUTORADIOBUTTON, BS_AUTORADIOBUTTON,
                            WS_GROUP | BS_AUTORADIOBUTTON};
    for (DWORD dwStyle : styles)
    {
        // The id comes from the size before the push, giving 20, 21, 22 and 23.
        radios.push_back(MakeControl(WC_BUTTON, dwStyle, 20 + static_cast<UINT>(radios.size())));
        // Sends each new radio to the bottom of the Z-order, so that the siblings stand in the
        // order they were made. Group membership depends on that order.
        SetWindowPos(radios.back(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    SendMessage(radios[0], BM_SETCHECK, BST_CHECKED, 0);
    // Marks a second radio of the same group by message, to show that the click clears all the
    // others and not just one.
    SendMessage(radios[1], BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(radios[3], BM_SETCHECK, BST_CHECKED, 0);

    CInput::Click(radios[2]);
    EXPECT_EQ(SendMessage(radios[0], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(radios[1], BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessage(radios[2], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessage(radios[3], BM_GETCHECK, 0, 0), BST_CHECKED);
    // Only the clicked radio, id 22, notifies. The siblings lose their marks without a notice.
    ASSERT_EQ(m_parent.m_notices.size(), 1u);
    EXPECT_EQ(m_parent.m_notices[0].nId, 22u);
}

namespace
{
// Registers a window class whose bIsDialog flag is set, and returns its name. The static
// initializer runs on the first call only, so later calls don't register the name again.
const char* DialogParentClass()
{
    static const bool bRegistered = []
    {
        WindowClass wc;
        wc.strName = "ButtonTestDialog";
        wc.pfnProc = &::DefWindowProc;
        wc.bIsDialog = true;
        return CWindowSystem::Instance().RegisterClass(wc);
    }();
    (void)bRegistered;
    return "ButtonTestDialog";
}
} // namespace

// The default look travels with the focus: clicking the second button turns the first back into a
// plain push button, and clicking the check box leaves no button with the look. Only the type bits
// change, so WS_TABSTOP stays.
TEST_F(ButtonClassTest, FocusedPushButtonInDialogShowsTheDefaultLook)
{
    CRecordingParent dialog;
    ASSERT_TRUE(dialog.CreateTop({0, 0, 600, 400}, DialogParentClass()));
    const HWND hFirst = MakeControl(WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, 1, "", dialog);
    const HWND hSecond = MakeControl(WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, 2, "", dialog);
    const HWND hCheck = MakeControl(WC_BUTTON, BS_AUTOCHECKBOX, 3, "", dialog);
    ForgetJournal();

    CInput::Click(hFirst);
    EXPECT_EQ(GetWindowStyle(hFirst) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowStyle(hFirst) & WS_TABSTOP, WS_TABSTOP);
    EXPECT_EQ(SendMessage(hFirst, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(Recorded(EChange::Style, hFirst), 1);

    CInput::Click(hSecond);
    EXPECT_EQ(GetWindowStyle(hFirst) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowStyle(hSecond) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    // A check box has no default look to take.
    CInput::Click(hCheck);
    EXPECT_EQ(GetWindowStyle(hSecond) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowStyle(hCheck) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    dialog.DestroyWindow();
}

// The counterpart of the dialog test: the button gets the focus just the same, but under an
// ordinary parent its type stays BS_PUSHBUTTON.
TEST_F(ButtonClassTest, PushButtonOutsideDialogKeepsItsStyleOnFocus)
{
    const HWND hButton = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 1);
    CInput::Click(hButton);
    EXPECT_EQ(GetFocus(), hButton);
    EXPECT_EQ(GetWindowStyle(hButton) & BS_TYPEMASK, BS_PUSHBUTTON);
}
