/*
 * Checks the label, text box and IP address controls in both directions: what a model writes into
 * its window, and what it takes back from the window's notifications. A notification goes through
 * the host to the model's HandleCmdMsg, whose result says whether the model took it. The text box
 * takes focus loss and Enter, and Enter travels as a posted command, so order and pumping matter
 * in those tests. The IP address model raises only when the address read from the control differs
 * from its own. The tests of address parsing need no window.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/CIpAddressModel.h"
#include "controls/CLabelModel.h"
#include "controls/CTextBoxEdit.h"
#include "controls/CTextBoxModel.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CStatic.h"
#include "tests/controls/ControlTestFixture.h"
#include "tests/support/CEventList.h"
#include "tests/support/CSpyWnd.h"

using namespace bctest;

namespace
{
using TextControlsTest = ControlTest;

// The TextBox's edit, noting when its key-up handling has finished.
class CTracedEdit : public CTextBoxEdit
{
public:
    // Not owned. While it is null nothing is noted; once set, the vector has to outlive the key
    // handling of this window.
    std::vector<CString>* m_pLog = nullptr;

protected:
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        // The base class runs first and the note follows. An event raised from inside the base
        // handling would therefore stand before "key-up done" in the log.
        CTextBoxEdit::OnKeyUp(nChar, nRepCnt, nFlags);
        if (m_pLog && nChar == VK_RETURN)
            m_pLog->push_back("key-up done");
    }
};

// Writes each event into a shared log together with the text the model held then.
class CTextListener : public IControlListener
{
public:
    // Keeps a reference, so the log must outlive the listener. Giving the same vector to
    // CTracedEdit puts events and key-up notes into one sequence.
    explicit CTextListener(std::vector<CString>& log) : m_log(log) {}
    void OnControlEvent(CControlEvent* pEvent) override
    {
        // The cast is unchecked, so this listener may be added to text box models only.
        auto* pModel = static_cast<CTextBoxModel*>(pEvent->GetSource());
        m_log.push_back(pEvent->GetName() + " " + pModel->GetText());
    }

private:
    std::vector<CString>& m_log;
};

IpOctets AddressInWindow(HWND hWnd)
{
    DWORD dwAddress = 0;
    ::SendMessage(hWnd, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress));
    return IpOctets{static_cast<BYTE>(dwAddress >> 24), static_cast<BYTE>(dwAddress >> 16),
                    static_cast<BYTE>(dwAddress >> 8), static_cast<BYTE>(dwAddress)};
}
} // namespace

TEST_F(TextControlsTest, ALabelShowsItsTextAndNeverRaises)
{
    CEventList events;
    auto& wnd = MakeWnd<CSpyWnd<CStatic>>();
    CLabelModel model;
    EXPECT_EQ(model.GetType(), "Label");
    EXPECT_EQ(model.GetText(), "Label");
    model.SetText("Hello");
    model.SetSize(SIZE{100, 16});
    model.AddListener(&events);
    Activate(model, &wnd);
    EXPECT_EQ(wnd.GetStyle(), 0x50000000u);
    EXPECT_EQ(::GetWindowText(wnd.GetSafeHwnd()), "Hello");
    // Forgets the messages of the activation, so the count below belongs to the second apply
    // alone.
    wnd.m_messages.clear();
    model.ApplyToWnd();
    EXPECT_EQ(wnd.Count(WM_SETTEXT), 0u) << "an equal text is not written again";
    model.SetText("");
    EXPECT_EQ(::GetWindowText(wnd.GetSafeHwnd()), "");
    // Codes that an edit control would send are refused as well: the label takes none of them, and
    // the result tells the caller so.
    for (int nCode : {0, EN_CHANGE, EN_KILLFOCUS})
        EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), nCode, nullptr, nullptr));
    EXPECT_TRUE(events.m_lines.empty());
}

TEST_F(TextControlsTest, ATextBoxIsASunkenAutoScrollingEdit)
{
    CTextBoxModel model;
    EXPECT_EQ(model.GetType(), "TextBox");
    EXPECT_EQ(model.GetText(), "");
    model.SetText("Fish & chips");
    model.SetSize(SIZE{120, 22});
    Activate(model);
    ASSERT_NE(dynamic_cast<CTextBoxEdit*>(model.GetWnd()), nullptr);
    EXPECT_EQ(::GetWindowStyle(Hwnd(model)) & ~ES_READONLY, 0x50010080u);
    EXPECT_TRUE(::GetWindowExStyle(Hwnd(model)) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(::GetWindowText(Hwnd(model)), "Fish & chips");
}

TEST_F(TextControlsTest, TypedTextReachesTheModelOnlyWhenTheFocusLeaves)
{
    std::vector<CString> log;
    CTextListener listener(log);
    CTextBoxModel model, other;
    model.SetName("txt");
    model.SetSize(SIZE{120, 22});
    // Placed 40 down, below the first box with its height of 22, so that the click lands on this
    // one and takes the focus from the other.
    other.SetLocation(POINT{0, 40});
    other.SetSize(SIZE{120, 22});
    model.AddListener(&listener);
    Activate(model);
    Activate(other);

    ASSERT_TRUE(CInput::TypeText(Hwnd(model), "typed"));
    EXPECT_EQ(model.GetText(), "");
    EXPECT_TRUE(log.empty()) << "no event per keystroke";

    ASSERT_TRUE(CInput::Click(Hwnd(other)));
    // The logged text is read from the model during the event. Seeing "typed" there proves that
    // the model fetches the window's text before it raises.
    EXPECT_EQ(log, (std::vector<CString>{"TextBox.LostFocus typed"}));
    EXPECT_EQ(model.GetText(), "typed");
    const std::vector<Notice> routed = m_host.Routed();
    // Searched by id and code, since typing and the focus change can route other notifications
    // before and after this one.
    const auto it = std::find_if(routed.begin(), routed.end(),
                                 [&](const Notice& r)
                                 { return r.nId == model.GetCtrlId() && r.nCode == EN_KILLFOCUS; });
    ASSERT_NE(it, routed.end());
    EXPECT_TRUE(it->bHandled);
}

TEST_F(TextControlsTest, EnterIsReportedAfterTheKeyUpHandlingHasFinished)
{
    std::vector<CString> log;
    CTextListener listener(log);
    auto& edit = MakeWnd<CTracedEdit>();
    edit.m_pLog = &log;
    CTextBoxModel model;
    model.SetSize(SIZE{120, 22});
    model.AddListener(&listener);
    // Passes the traced edit in, so the key-up goes through its OnKeyUp.
    Activate(model, &edit);
    ASSERT_TRUE(CInput::TypeText(Hwnd(model), "go"));

    // Sent on its own, the key-up only posts the command.
    ::SendMessage(Hwnd(model), WM_KEYUP, VK_RETURN, 1);
    EXPECT_EQ(log, (std::vector<CString>{"key-up done"}));
    CInput::Pump();
    // The focus has not moved, yet the model already holds "go": handling Enter fetches the text
    // from the window just as focus loss does.
    EXPECT_EQ(log, (std::vector<CString>{"key-up done", "TextBox.EnterKeyPress go"}));

    log.clear();
    // No Pump follows. When Key returns, the posted command has been delivered too.
    CInput::Key(VK_RETURN);
    EXPECT_EQ(log, (std::vector<CString>{"key-up done", "TextBox.EnterKeyPress go"}));
    EXPECT_EQ(m_host.Routed().back().nCode, EN_ENTERKEYPRESS);
    EXPECT_TRUE(m_host.Routed().back().bHandled);
}

TEST_F(TextControlsTest, OtherKeysPostNothing)
{
    std::vector<CString> log;
    CTextListener listener(log);
    CTextBoxModel model;
    model.SetSize(SIZE{120, 22});
    model.AddListener(&listener);
    Activate(model);
    ::SetFocus(Hwnd(model));
    // Keys that stand for typing, leaving and moving on are tried alike, to show that the command
    // belongs to Enter and not to key-ups in general.
    for (UINT nKey : {VK_SPACE, VK_ESCAPE, static_cast<UINT>('A'), VK_TAB})
        CInput::Key(nKey);
    EXPECT_TRUE(log.empty());
}

TEST_F(TextControlsTest, EnterInAReadOnlyTextBoxStillRaises)
{
    std::vector<CString> log;
    CTextListener listener(log);
    CTextBoxModel model;
    model.SetText("fixed");
    model.SetReadOnly(true);
    model.SetSize(SIZE{120, 22});
    model.AddListener(&listener);
    Activate(model);
    EXPECT_TRUE(::GetWindowStyle(Hwnd(model)) & ES_READONLY);
    ::SetFocus(Hwnd(model));
    CInput::Key(VK_RETURN);
    EXPECT_EQ(log, (std::vector<CString>{"TextBox.EnterKeyPress fixed"}));
}

TEST_F(TextControlsTest, OnlyFocusLossAndEnterAreTheTextBoxs)
{
    CEventList events;
    CTextBoxModel model;
    model.AddListener(&events);
    Activate(model);
    for (int nCode : {EN_CHANGE, EN_SETFOCUS, EN_UPDATE, 0})
        EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), nCode, nullptr, nullptr));
    // The right code under a neighbouring id is refused: id and code both have to match.
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId() + 1, EN_KILLFOCUS, nullptr, nullptr));
    EXPECT_TRUE(events.m_lines.empty());
}

TEST_F(TextControlsTest, APooledReadOnlyTextBoxBecomesWritableForTheNextModel)
{
    CTextBoxModel first, second;
    first.SetReadOnly(true);
    first.SetText("old");
    Activate(first);
    // Remembered to prove below that the second model got the same window.
    const HWND hWnd = Hwnd(first);
    Deactivate(first);
    second.SetText("new");
    Activate(second);
    ASSERT_EQ(Hwnd(second), hWnd);
    // The second model never mentions read-only. Its default must still be written to the window,
    // or the style left by the first model would stay.
    EXPECT_FALSE(::GetWindowStyle(hWnd) & ES_READONLY);
    EXPECT_EQ(::GetWindowText(hWnd), "new");
}

TEST_F(TextControlsTest, AnEnterThatArrivesAfterTheTextBoxLeftIsIgnored)
{
    CEventList events;
    CTextBoxModel model;
    model.AddListener(&events);
    Activate(model);
    // Read while the model is active, because it is needed again after Deactivate.
    const UINT nId = model.GetCtrlId();
    ::SendMessage(Hwnd(model), WM_KEYUP, VK_RETURN, 1);
    // The command posted by the key-up is still in the queue here, and the pump delivers it when
    // the model has already left its window.
    Deactivate(model);
    CInput::Pump();
    // Calls the model directly with its former id, so the refusal is shown to be the model's own
    // and not just a matter of routing.
    EXPECT_FALSE(model.HandleCmdMsg(nId, EN_ENTERKEYPRESS, nullptr, nullptr));
    EXPECT_TRUE(events.m_lines.empty());
}

// The text is split at dots, empty pieces are skipped, and reading ends after four numbers; places
// without a number are 0. Each number keeps its low byte: 300 - 256 = 44, and -1 gives 255. In "
// 8x.+9.a.256" the pieces give 8, 9, 0 for no digits, and 0 for 256.
TEST(IpAddressModel, SetIpReadsADottedAddress)
{
    struct Case
    {
        const char* pszIp;
        IpOctets expected;
    };
    const Case cases[] = {
        {"192.168.0.1", {192, 168, 0, 1}},
        {"10.1", {10, 1, 0, 0}},
        {"1..2.3", {1, 2, 3, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"300.1.1.1", {44, 1, 1, 1}},
        {"-1.0.0.0", {255, 0, 0, 0}},
        {".7.", {7, 0, 0, 0}},
        {" 8x.+9.a.256", {8, 9, 0, 0}},
        {"99999999999999999999999", {255, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszIp);
        CIpAddressModel model;
        model.SetIp(c.pszIp);
        EXPECT_EQ(model.GetAddress(), c.expected);
    }
}

// Each number is read as strtoll reads it, saturating at either end, and keeps its low byte.
TEST(IpAddressModel, SetIpReadsEachNumberAsStrtollDoes)
{
    // Too large a number stops at the highest 64-bit value, whose low byte is 255, and too small a
    // one at the lowest, whose low byte is 0. "-0x1F" ends at the x and gives 0, "+-3" holds no
    // number and gives 0, and the zero-padded 257 gives 1.
    const char* const pieces[] = {"-99999999999999999999999",
                                  "9223372036854775807",
                                  "9223372036854775808",
                                  "-9223372036854775808",
                                  "-9223372036854775809",
                                  "\t\v\f\r\n-0x1F",
                                  "+-3",
                                  "0000000000000000000000257"};
    for (const char* pszPiece : pieces)
    {
        SCOPED_TRACE(pszPiece);
        CIpAddressModel model;
        // The added ".1" shows that overflow or stray characters in one piece do not stop the next
        // from being read.
        model.SetIp(CString(pszPiece) + ".1");
        // Going through an unsigned type makes the low byte of a negative result well defined.
        const auto nExpected = static_cast<BYTE>(
            static_cast<unsigned long long>(std::strtoll(pszPiece, nullptr, 10)) & 0xFF);
        EXPECT_EQ(model.GetAddress(), (IpOctets{nExpected, 1, 0, 0}));
    }
}

TEST(IpAddressModel, AnEmptyIpChangesNothing)
{
    CIpAddressModel model;
    EXPECT_EQ(model.GetType(), "IpAddress");
    model.SetIp("");
    EXPECT_EQ(model.GetAddress(), (IpOctets{0, 0, 0, 0}));
    model.SetIp("1.2.3.4");
    model.SetIp("");
    EXPECT_EQ(model.GetAddress(), (IpOctets{1, 2, 3, 4}));
}

TEST_F(TextControlsTest, TheAddressIsWrittenIntoTheControlWithoutAnEvent)
{
    CEventList events;
    CIpAddressModel model;
    model.SetName("ip");
    model.SetIp("192.168.0.1");
    model.SetSize(SIZE{130, 22});
    model.AddListener(&events);
    Activate(model);
    EXPECT_EQ(::GetWindowStyle(Hwnd(model)), 0x50010000u);
    EXPECT_EQ(AddressInWindow(Hwnd(model)), (IpOctets{192, 168, 0, 1}));

    // No apply is called: on an active model SetIp writes to the window itself.
    model.SetIp("10.0.0.7");
    EXPECT_EQ(AddressInWindow(Hwnd(model)), (IpOctets{10, 0, 0, 7}));
    EXPECT_TRUE(events.m_lines.empty()) << "the control's own EN_CHANGE finds the same address";
    ASSERT_FALSE(m_host.Routed().empty()) << "the control did notify";
    EXPECT_EQ(m_host.Routed().back().nCode, EN_CHANGE);
    EXPECT_FALSE(m_host.Routed().back().bHandled);
}

TEST_F(TextControlsTest, EditingAFieldRaisesOnlyWhenTheAddressChanged)
{
    CEventList events;
    CIpAddressModel model;
    model.SetName("ip");
    model.SetIp("192.168.0.1");
    model.SetSize(SIZE{130, 22});
    model.AddListener(&events);
    Activate(model);

    ASSERT_TRUE(CInput::EditIpField(Hwnd(model), 2, "5"));
    EXPECT_EQ(model.GetAddress(), (IpOctets{192, 168, 5, 1}));
    EXPECT_EQ(events.m_lines, (std::vector<CString>{"ip, IpAddress.TextChanged"}));
    EXPECT_TRUE(m_host.Routed().back().bHandled);

    // Edits that leave the four values as they were raise nothing, whether or not the control
    // reports them.
    const size_t nRouted = m_host.Routed().size();
    ASSERT_TRUE(CInput::EditIpField(Hwnd(model), 0, "192"));
    // "05" is another text but the same number 5, and the model compares numbers.
    ASSERT_TRUE(CInput::EditIpField(Hwnd(model), 2, "05"));
    EXPECT_EQ(model.GetAddress(), (IpOctets{192, 168, 5, 1}));
    EXPECT_EQ(events.m_lines.size(), 1u);
    for (size_t i = nRouted; i < m_host.Routed().size(); ++i)
        EXPECT_FALSE(m_host.Routed()[i].bHandled);
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), EN_CHANGE, nullptr, nullptr));
    EXPECT_FALSE(model.HandleCmdMsg(model.GetCtrlId(), EN_KILLFOCUS, nullptr, nullptr));
    EXPECT_EQ(events.m_lines.size(), 1u);
}

TEST_F(TextControlsTest, APooledIpControlShowsTheNextModelsAddress)
{
    CIpAddressModel first, second;
    first.SetIp("1.2.3.4");
    Activate(first);
    const HWND hWnd = Hwnd(first);
    Deactivate(first);
    Activate(second);
    ASSERT_EQ(Hwnd(second), hWnd);
    EXPECT_EQ(AddressInWindow(hWnd), (IpOctets{0, 0, 0, 0}));
}
