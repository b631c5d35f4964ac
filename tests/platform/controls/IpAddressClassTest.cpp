#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/core/CFont.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "tests/support/CRecordingParent.h"

using namespace bctest;

namespace
{
constexpr UINT kIpId = 10001;

class IpAddressClass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        ASSERT_TRUE(m_ip.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 170, 32),
                                &m_parent, kIpId));
        m_parent.m_pfnProbe = [this] { return Snapshot(); };
        CWindowSystem::Instance().Pump();
        m_parent.Take();
    }

    // "filled:a.b.c.d|f0,f1,f2,f3": what GetAddress answers and what the four edits show.
    CString Snapshot()
    {
        if (!IsWindow(m_ip))
            return "(gone)";
        BYTE b[4] = {};
        const int nFilled = m_ip.GetAddress(b[0], b[1], b[2], b[3]);
        CString str;
        str.Format("%d:%d.%d.%d.%d|", nFilled, b[0], b[1], b[2], b[3]);
        for (int i = 0; i < kIpAddressFieldCount; ++i)
        {
            if (i)
                str += ",";
            str += GetWindowText(m_ip.GetFieldWindow(i));
        }
        return str;
    }

    CRecordingParent m_parent;
    CIPAddressCtrl m_ip;
};
} // namespace

TEST_F(IpAddressClass, FourBlankEditFieldsAreItsChildrenLeftToRight)
{
    int nChildren = 0;
    for (HWND h = GetWindow(m_ip, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    {
        // The Z-order reads the fields in order, first on top.
        EXPECT_EQ(h, m_ip.GetFieldWindow(nChildren));
        EXPECT_EQ(GetClassName(h), CString(WC_EDIT));
        ++nChildren;
    }
    EXPECT_EQ(nChildren, 4);
    RECT previous{-1, 0, -1, 0};
    RECT control;
    ASSERT_TRUE(GetWindowRect(m_ip, &control));
    for (int i = 0; i < kIpAddressFieldCount; ++i)
    {
        RECT r;
        ASSERT_TRUE(GetWindowRect(m_ip.GetFieldWindow(i), &r));
        EXPECT_GE(r.left, previous.right);
        EXPECT_GT(r.right, r.left);
        // Inside the control's frame, on no frame of their own, their digits centred: the
        // control looks like one edit box.
        EXPECT_GT(r.left, control.left);
        EXPECT_GT(r.top, control.top);
        EXPECT_LT(r.right, control.right);
        EXPECT_LT(r.bottom, control.bottom);
        const DWORD dwStyle = GetWindowStyle(m_ip.GetFieldWindow(i));
        EXPECT_EQ(dwStyle & (WS_BORDER | ES_CENTER), ES_CENTER);
        previous = r;
    }
    EXPECT_EQ(m_ip.GetFieldWindow(4), nullptr);
    EXPECT_TRUE(m_ip.IsBlank());
    EXPECT_EQ(Snapshot(), "0:0.0.0.0|,,,");
    EXPECT_EQ(GetWindowText(m_ip), "0.0.0.0");
}

TEST_F(IpAddressClass, SettingTheAddressWritesAllFieldsThenNotifiesOnce)
{
    for (int round = 0; round < 2; ++round)
    {
        // The same address again still reports: a program's setting always does.
        m_ip.SetAddress(192, 168, 0, 1);
        const std::vector<Notice> seen = m_parent.Take();
        ASSERT_EQ(seen.size(), 1u) << round;
        EXPECT_EQ(seen[0].kind, ENotice::Command);
        EXPECT_EQ(seen[0].nId, kIpId);
        EXPECT_EQ(seen[0].nCode, EN_CHANGE);
        EXPECT_EQ(seen[0].hFrom, m_ip.GetSafeHwnd());
        EXPECT_EQ(seen[0].strProbe, "4:192.168.0.1|192,168,0,1");
    }
    EXPECT_EQ(GetWindowText(m_ip), "192.168.0.1");
    EXPECT_FALSE(m_ip.IsBlank());
    DWORD dwAddress = 0;
    EXPECT_EQ(m_ip.GetAddress(dwAddress), 4);
    EXPECT_EQ(static_cast<LPARAM>(dwAddress), MAKEIPADDRESS(192, 168, 0, 1));

    m_ip.ClearAddress();
    const std::vector<Notice> seen = m_parent.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].strProbe, "0:0.0.0.0|,,,");
    EXPECT_TRUE(m_ip.IsBlank());
}

TEST_F(IpAddressClass, AFieldEditNotifiesOnlyWhenTheFieldsValueChanges)
{
    struct Case
    {
        int nField;
        const char* pszText;
        bool bNotifies;
        int nValue; // as IPN_FIELDCHANGED reports it, -1 for blank
        const char* pszAfter;
    };
    const Case cases[] = {
        {0, "10", true, 10, "4:10.2.3.4|10,2,3,4"},
        // Above 255 the field shows what was typed until it is left; the address holds 255.
        {1, "300", true, 255, "4:1.255.3.4|1,300,3,4"},
        {2, "a4b", true, 4, "4:1.2.4.4|1,2,4,4"}, // digits only
        {2, "-7", true, 7, "4:1.2.7.4|1,2,7,4"},
        {3, "", true, -1, "3:1.2.3.0|1,2,3,"}, // blank
        {0, "1", false, 0, "4:1.2.3.4|1,2,3,4"},
        {0, "001", false, 0, "4:1.2.3.4|1,2,3,4"}, // the same value in another form
        {3, "99999999999999999999", true, 255, "4:1.2.3.255|1,2,3,999"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszText);
        m_ip.SetAddress(1, 2, 3, 4);
        m_parent.Take();
        ASSERT_TRUE(CInput::EditIpField(m_ip, c.nField, c.pszText));
        const std::vector<Notice> seen = m_parent.Take();
        EXPECT_EQ(Snapshot(), c.pszAfter);
        if (!c.bNotifies)
        {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].kind, ENotice::Notify);
        EXPECT_EQ(seen[0].nCode, IPN_FIELDCHANGED);
        EXPECT_EQ(seen[0].ipAddress.iField, c.nField);
        EXPECT_EQ(seen[0].ipAddress.iValue, c.nValue);
        EXPECT_EQ(seen[1].kind, ENotice::Command);
        EXPECT_EQ(seen[1].nCode, EN_CHANGE);
        // Both find the field already changed.
        EXPECT_EQ(seen[0].strProbe, c.pszAfter);
        EXPECT_EQ(seen[1].strProbe, c.pszAfter);
    }
    // There is no fifth field.
    m_ip.SetAddress(1, 2, 3, 4);
    m_parent.Take();
    CInput::EditIpField(m_ip, 4, "1");
    EXPECT_EQ(Snapshot(), "4:1.2.3.4|1,2,3,4");
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(IpAddressClass, TypingIntoAFieldEditIsAPersonsChange)
{
    m_ip.SetAddress(1, 2, 3, 4);
    m_parent.Take();
    const HWND hField = m_ip.GetFieldWindow(1);
    ASSERT_TRUE(CInput::TypeText(hField, "42"));
    std::vector<Notice> seen = m_parent.Take();
    // "4", then "42": two changes, each reported once to the parent.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].strProbe, "4:1.4.3.4|1,4,3,4");
    EXPECT_EQ(seen[3].strProbe, "4:1.42.3.4|1,42,3,4");

    // Text the field cannot hold is put into its form at once.
    ASSERT_TRUE(CInput::EditText(hField, "4x2"));
    EXPECT_TRUE(m_parent.Take().empty());
    EXPECT_EQ(GetWindowText(hField), "42");
    ASSERT_TRUE(CInput::EditText(hField, "7"));
    seen = m_parent.Take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].strProbe, "4:1.7.3.4|1,7,3,4");
}

TEST_F(IpAddressClass, ATypedValueAbove255Becomes255OnlyWhenItsFieldIsLeft)
{
    m_ip.SetAddress(1, 2, 3, 4);
    m_ip.SetFieldFocus(3);
    m_parent.Take();
    for (char ch : CString("300"))
        CInput::TypeChar(ch);
    // The last field hands the focus on to no other: it holds what was typed.
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(3));
    EXPECT_EQ(Snapshot(), "4:1.2.3.255|1,2,3,300");
    m_parent.Take();

    SetFocus(m_parent);
    const std::vector<Notice> seen = m_parent.Take();
    EXPECT_EQ(Snapshot(), "4:1.2.3.255|1,2,3,255");
    // Corrected as any change of the field is reported, once.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].nCode, IPN_FIELDCHANGED);
    EXPECT_EQ(seen[0].ipAddress.iField, 3);
    EXPECT_EQ(seen[0].ipAddress.iValue, 255);
    EXPECT_EQ(seen[0].strProbe, "4:1.2.3.255|1,2,3,255");
    EXPECT_EQ(seen[1].nCode, EN_CHANGE);

    // A first field full with three digits is left at once, and so corrected at once.
    m_ip.SetFieldFocus(0);
    for (char ch : CString("7001"))
        CInput::TypeChar(ch);
    EXPECT_EQ(Snapshot(), "4:255.1.3.255|255,1,3,255");
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(1));
}

TEST_F(IpAddressClass, BackspaceAtTheStartOfAFieldGoesToTheEndOfThePreviousOne)
{
    m_ip.SetAddress(1, 23, 3, 4);
    m_ip.SetFieldFocus(2);
    CInput::Key(VK_HOME);
    m_parent.Take();
    CInput::Key(VK_BACK);
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(1));
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    SendMessage(m_ip.GetFieldWindow(1), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 2u);
    EXPECT_EQ(dwEnd, 2u);
    // Nothing is erased on the way.
    EXPECT_EQ(Snapshot(), "4:1.23.3.4|1,23,3,4");
    EXPECT_TRUE(m_parent.Take().empty());

    // The next Backspace erases the field's last digit.
    CInput::Key(VK_BACK);
    EXPECT_EQ(Snapshot(), "4:1.2.3.4|1,2,3,4");

    // In the first field there is nowhere to go back to.
    m_ip.SetFieldFocus(0);
    CInput::Key(VK_HOME);
    m_parent.Take();
    CInput::Key(VK_BACK);
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(0));
    EXPECT_EQ(Snapshot(), "4:1.2.3.4|1,2,3,4");
    EXPECT_TRUE(m_parent.Take().empty());
}

// A field holds three digits. With the caret in a full field (a click into "192" leaves it
// there, nothing selected) a digit is refused and the caret stays; a dot still moves on to the
// next field, which is entered selected, so what is typed there replaces it.
TEST_F(IpAddressClass, AFullFieldRefusesADigitTypedAtItsCaret)
{
    struct Case
    {
        const char* pszName;
        int nCaret; // -1: the whole field selected
        const char* pszTyped;
        const char* pszAfter;
        int nCaretAfter; // in field 0, -1 when the focus went on
    };
    const Case cases[] = {
        // "10" is refused, the dot leaves "192", then 20, 30 and 40 replace the next fields.
        {"caret at the end", 3, "10.20.30.40", "4:192.20.30.40|192,20,30,40", -1},
        {"caret in the middle", 1, "5", "4:192.168.0.1|192,168,0,1", 1},
        {"caret at the start", 0, "55", "4:192.168.0.1|192,168,0,1", 0},
        {"the field selected", -1, "10.20.30.40", "4:10.20.30.40|10,20,30,40", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_ip.SetAddress(192, 168, 0, 1);
        m_ip.SetFieldFocus(0);
        const HWND hFirst = m_ip.GetFieldWindow(0);
        if (c.nCaret >= 0)
            SendMessage(hFirst, EM_SETSEL, static_cast<WPARAM>(c.nCaret), c.nCaret);
        m_parent.Take();
        for (const char* p = c.pszTyped; *p; ++p)
            CInput::TypeChar(*p);
        EXPECT_EQ(Snapshot(), c.pszAfter);
        if (c.nCaretAfter < 0)
            continue;
        // Nothing changed, so nothing is reported, and the caret is where it was.
        EXPECT_TRUE(m_parent.Take().empty());
        EXPECT_EQ(GetFocus(), hFirst);
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
        SendMessage(hFirst, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                    reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ(dwStart, static_cast<DWORD>(c.nCaretAfter));
        EXPECT_EQ(dwEnd, static_cast<DWORD>(c.nCaretAfter));
    }
}

TEST_F(IpAddressClass, TheParentMayPutAnotherValueIntoTheChangedField)
{
    m_parent.m_pfnAnswer = [](Notice& n)
    {
        if (n.nCode == IPN_FIELDCHANGED)
            n.ipAddress.iValue = 5;
        return LRESULT{0};
    };
    ASSERT_TRUE(CInput::EditIpField(m_ip, 2, "9"));
    EXPECT_EQ(Snapshot(), "1:0.0.5.0|,,5,");
}

TEST_F(IpAddressClass, AClickFocusesTheFirstFieldAndSetFocusPicksAField)
{
    ASSERT_TRUE(CInput::Click(m_ip));
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(0));
    m_ip.SetFieldFocus(2);
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(2));
    // Past the last field: the first blank one.
    m_ip.SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
    CInput::EditIpField(m_ip, 1, "");
    m_ip.SetFieldFocus(9);
    EXPECT_EQ(GetFocus(), m_ip.GetFieldWindow(1));
    // The focus events of the fields stay inside the control.
    for (const Notice& n : m_parent.Take())
        EXPECT_TRUE(n.nCode == EN_CHANGE || n.nCode == IPN_FIELDCHANGED) << n.nCode;
}

TEST_F(IpAddressClass, FontAndEnabledStateReachTheFields)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    m_ip.SetFont(&font);
    m_ip.EnableWindow(FALSE);
    for (int i = 0; i < kIpAddressFieldCount; ++i)
    {
        const HWND hField = m_ip.GetFieldWindow(i);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(hField, WM_GETFONT)), font.GetSafeHandle());
        EXPECT_FALSE(IsWindowEnabled(hField));
    }
    EXPECT_FALSE(CInput::EditIpField(m_ip, 0, "1"));
    m_ip.EnableWindow(TRUE);
    EXPECT_TRUE(IsWindowEnabled(m_ip.GetFieldWindow(3)));
}

TEST_F(IpAddressClass, AParentThatDestroysTheControlOnTheFirstReportStopsItQuietly)
{
    auto pIp = std::make_unique<CIPAddressCtrl>();
    ASSERT_TRUE(pIp->Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 160, 122), &m_parent, 7));
    const HWND hIp = pIp->GetSafeHwnd();
    m_parent.m_pfnProbe = nullptr;
    m_parent.m_pfnAct = [&](const Notice&) { pIp->DestroyWindow(); };
    ASSERT_TRUE(CInput::EditIpField(hIp, 0, "8"));
    EXPECT_FALSE(IsWindow(hIp));
    EXPECT_EQ(m_parent.Take().size(), 1u); // IPN_FIELDCHANGED; the EN_CHANGE has no sender left
    pIp->SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(1, 2, 3, 4));
    m_parent.m_pfnAct = nullptr;
}
