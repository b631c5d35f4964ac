/*
 * Checks a static control's text, its dialog code and that clicks leave the focus and the parent
 * alone, with the shared ControlTest fixture used as it is.
 */
#include <gtest/gtest.h>

#include "platform/controls/CStatic.h"
#include "tests/platform/controls/ControlTest.h"

using StaticClassTest = ControlTest;

TEST_F(StaticClassTest, HoldsItsTextAndTellsTheDialogItIsStatic)
{
    CStatic label;
    ASSERT_TRUE(label.Create("first", WS_VISIBLE | SS_LEFT, CRect(0, 0, 80, 20), &m_parent, 3));
    CString strText;
    label.GetWindowText(strText);
    EXPECT_EQ(strText, "first");

    ForgetJournal();
    label.SetWindowText("second");
    EXPECT_EQ(GetWindowText(label), "second");
    EXPECT_EQ(Recorded(EChange::Text, label), 1);
    // The same text again records nothing. The zero also shows that Recorded does not count a
    // change twice.
    label.SetWindowText("second");
    EXPECT_EQ(Recorded(EChange::Text, label), 0);

    EXPECT_EQ(label.SendMessage(WM_GETDLGCODE), DLGC_STATIC);
    EXPECT_TRUE(m_parent.m_notices.empty());
}

TEST_F(StaticClassTest, ClickNeitherFocusesNorNotifies)
{
    const HWND hButton = MakeControl(WC_BUTTON, BS_PUSHBUTTON, 4);
    const HWND hText = MakeControl(WC_STATIC, SS_LEFT, 5, "text");
    const HWND hIcon = MakeControl(WC_STATIC, SS_ICON, 6, "#128");
    // The button holds the focus beforehand, so a static that took it would be noticed.
    SetFocus(hButton);
    for (HWND hStatic : {hText, hIcon})
    {
        EXPECT_TRUE(CInput::Click(hStatic));
        EXPECT_EQ(GetFocus(), hButton);
    }
    EXPECT_EQ(GetWindowText(hIcon), "#128");
    EXPECT_TRUE(m_parent.m_notices.empty());
}
