/*
 * Checks a main frame with MDI children: titles, menu switching, activation order, arranging, the
 * window list, command routing and closing. Most tests open children through NewChild, act through
 * CInput or a direct message and then look at the active child, the frame's caption or the shared
 * trace. Commands travel from the active child's view to the child, the main frame and the
 * application, and each of these writes its name into the trace when it is offered one. Closing a
 * child deletes its object, so window handles are taken beforehand where they are needed later.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/core/CInput.h"
#include "platform/frames/CMenu.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/core/CWindowSystem.h"

using namespace frametest;

namespace
{
class MdiFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterResources();
        // Children are made from their runtime class without arguments, so they take the trace
        // from this static; it must be set before the first one.
        CTestChildFrame::s_pTrace = &m_trace;
        m_pFrame = new CTestMainFrame(&m_trace);
        m_app.m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(kMainResource));
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->ShowWindow(SW_SHOW);
        // Kept now, because GetMenu returns the child menu as soon as a child is active.
        m_hMainMenu = GetMenu(m_hFrame);
        m_hChildMenu = LoadMenu(kChildResource);
    }

    void TearDown() override
    {
        // The children go with the frame, and only then is the menu destroyed that an active child
        // puts on the frame.
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        DestroyMenu(m_hChildMenu);
        // The static would otherwise keep pointing into a fixture that no longer exists.
        CTestChildFrame::s_pTrace = nullptr;
        EXPECT_EQ(CTestChildFrame::s_nLiving, 0);
    }

    // Returns null when no child could be made. With a title it sets both the frame object's title
    // and the window text. All children made here share one menu, which TearDown destroys.
    CTestChildFrame* NewChild(const char* pszTitle = nullptr)
    {
        auto* pChild = static_cast<CTestChildFrame*>(m_pFrame->CreateNewChild(
            RUNTIME_CLASS(CTestChildFrame), kChildResource, m_hChildMenu, nullptr));
        if (pChild && pszTitle)
        {
            pChild->SetTitle(pszTitle);
            pChild->SetWindowText(pszTitle);
        }
        return pChild;
    }

    CString Caption() const { return GetWindowText(m_hFrame); }

    CommandTrace m_trace;
    CTestApp m_app{&m_trace};
    CTestMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HMENU m_hMainMenu = nullptr;
    HMENU m_hChildMenu = nullptr;
};

// A frame, but not an MDI child, so CreateNewChild has to refuse its class.
class CNotAChildFrame : public CFrameWnd
{
};

// A proper child class whose window cannot be made, as its OnCreate returns -1; the static count
// tells whether the object was deleted.
class CFailingChildFrame : public CMDIChildWnd
{
public:
    static inline int s_nDeleted = 0;
    ~CFailingChildFrame() override { ++s_nDeleted; }

protected:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};
} // namespace

TEST_F(MdiFrameTest, NewChildStartsTitledFromItsResourceThenTakesTheFileName)
{
    CTestChildFrame* pChild = NewChild();
    ASSERT_NE(pChild, nullptr);
    // The text was read inside OnCreate, so the title is in place before the window's creation has
    // ended. It is not the first part of the child's resource string, which is empty.
    EXPECT_EQ(pChild->m_strTextAtCreation, "Brindlecove");
    EXPECT_EQ(pChild->GetTitle(), "Brindlecove");
    EXPECT_EQ(m_pFrame->MDIGetActive(), pChild);
    EXPECT_EQ(GetParent(pChild->GetSafeHwnd()), m_pFrame->m_hWndMDIClient);
    EXPECT_TRUE(pChild->GetStyle() & FWS_ADDTOTITLE);
    // The main frame's title, a separator and the active child's title; here both titles are the
    // same word.
    EXPECT_EQ(Caption(), "Brindlecove - Brindlecove");

    pChild->SetTitle("name.xml");
    pChild->SetWindowText("name.xml");
    EXPECT_EQ(GetWindowText(pChild->GetSafeHwnd()), "name.xml");
    EXPECT_EQ(Caption(), "Brindlecove - name.xml");
}

TEST_F(MdiFrameTest, CaptionIsTheApplicationTitleAloneWithoutChildren)
{
    EXPECT_EQ(Caption(), "Brindlecove");
    CTestChildFrame* pChild = NewChild("a.xml");
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(Caption(), "Brindlecove - a.xml");
    pChild->SendMessage(WM_CLOSE);
    EXPECT_EQ(Caption(), "Brindlecove");
}

TEST_F(MdiFrameTest, MenuSwitchesToTheChildMenuWhileAChildIsActive)
{
    ASSERT_NE(m_hMainMenu, nullptr);
    EXPECT_EQ(GetMenuItems(m_hMainMenu).size(), 2u);
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    EXPECT_EQ(GetMenu(m_hFrame), m_hChildMenu);
    // a is not the active child, so its end leaves the menu of b on the frame.
    a->SendMessage(WM_CLOSE);
    EXPECT_EQ(GetMenu(m_hFrame), m_hChildMenu);
    b->SendMessage(WM_CLOSE);
    EXPECT_EQ(GetMenu(m_hFrame), m_hMainMenu);
    // The main frame's own menu is still a menu: it belongs to the frame.
    EXPECT_TRUE(IsMenu(m_hMainMenu));
}

TEST_F(MdiFrameTest, ClosingTheActiveChildActivatesTheMostRecentlyActiveOther)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    CTestChildFrame* c = NewChild("c.xml");
    ASSERT_TRUE(a && b && c);
    const HWND hA = a->GetSafeHwnd();
    const HWND hB = b->GetSafeHwnd();
    // Activation order now: a, c, b. Closing a hands over to c, not to b.
    m_pFrame->MDIActivate(a);
    // The command goes to the active child, whose OnFrameCmdMsg sends itself WM_CLOSE.
    ASSERT_TRUE(CInput::Command(m_hFrame, ID_FILE_CLOSE));
    EXPECT_FALSE(IsWindow(hA));
    EXPECT_EQ(m_pFrame->MDIGetActive(), c);
    EXPECT_EQ(Caption(), "Brindlecove - c.xml");
    EXPECT_EQ(CTestChildFrame::s_nLiving, 2);

    // The order left is c, b, so this closes c and the next one b.
    ASSERT_TRUE(CInput::Command(m_hFrame, ID_FILE_CLOSE));
    EXPECT_EQ(m_pFrame->MDIGetActive(), b);
    ASSERT_TRUE(CInput::Command(m_hFrame, ID_FILE_CLOSE));
    EXPECT_FALSE(IsWindow(hB));
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(Caption(), "Brindlecove");
    // With no child the keys go to the main frame, so that its accelerators still work.
    EXPECT_EQ(GetFocus(), m_hFrame);
    // Close has no handler without a child frame.
    EXPECT_FALSE(IsCommandEnabled(m_pFrame, ID_FILE_CLOSE));
}

TEST_F(MdiFrameTest, ActivationTellsTheOldChildAndTheNewOne)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    EXPECT_EQ(a->m_activations, (std::vector<CString>{"on", "off"}));
    EXPECT_EQ(b->m_activations, (std::vector<CString>{"on"}));
    m_pFrame->MDIActivate(a);
    EXPECT_EQ(a->m_activations.back(), "on");
    EXPECT_EQ(b->m_activations.back(), "off");
    // The active child stands on top of the others and has the focus.
    EXPECT_EQ(GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD), a->GetSafeHwnd());
    EXPECT_EQ(GetFocus(), a->GetSafeHwnd());
    // The presenter learns of the change from the journal.
    CWindowSystem& system = CWindowSystem::Instance();
    system.SetJournalEnabled(true);
    // Taking the journal empties it, so that the next call returns only what the activation of b
    // adds.
    system.TakeJournal();
    m_pFrame->MDIActivate(b);
    const std::vector<JournalEntry> journal = system.TakeJournal();
    system.SetJournalEnabled(false);
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(),
                            [&](const JournalEntry& e) {
                                return e.kind == EChange::State &&
                                       e.hWnd == m_pFrame->m_hWndMDIClient;
                            }));
    // Activating the active one again changes nothing.
    const size_t nBefore = b->m_activations.size();
    m_pFrame->MDIActivate(b);
    EXPECT_EQ(b->m_activations.size(), nBefore);
}

TEST_F(MdiFrameTest, PressInsideAnInactiveChildActivatesIt)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    ASSERT_EQ(m_pFrame->MDIGetActive(), b);
    // The press lands on the view, not on the child frame itself, and still activates the frame
    // around it.
    ASSERT_TRUE(CInput::Press(a->m_wndView.GetSafeHwnd()));
    CInput::Release(a->m_wndView.GetSafeHwnd());
    EXPECT_EQ(m_pFrame->MDIGetActive(), a);
    EXPECT_EQ(Caption(), "Brindlecove - a.xml");
}

TEST_F(MdiFrameTest, CommandsRouteThroughViewChildMainFrameThenApplication)
{
    CTestChildFrame* pChild = NewChild("a.xml");
    ASSERT_NE(pChild, nullptr);
    // Each command is handled by its target and every target after it on the route.
    pChild->m_wndView.m_handlers.m_handled = {1001};
    pChild->m_handlers.m_handled = {1001, 1002};
    m_pFrame->m_handlers.m_handled = {1001, 1002, 1003};
    m_app.m_handlers.m_handled = {1001, 1002, 1003, 1004};
    const struct
    {
        UINT nID;
        const char* pszRunner;
    } cases[] = {{1001, "view"}, {1002, "child"}, {1003, "main"}, {1004, "app"}};
    for (const auto& c : cases)
    {
        m_trace = CommandTrace{};
        EXPECT_TRUE(CInput::Command(m_hFrame, c.nID)) << c.nID;
        EXPECT_EQ(m_trace.ran, std::vector<CString>{c.pszRunner}) << c.nID;
    }
    // The whole route, in order, for the command that only the application handles.
    EXPECT_EQ(m_trace.offered, (std::vector<CString>{"view", "child", "main", "app"}));

    // A command without a handler is disabled and does nothing, also when sent directly.
    m_trace = CommandTrace{};
    EXPECT_FALSE(IsCommandEnabled(m_pFrame, 1005));
    EXPECT_FALSE(CInput::Command(m_hFrame, 1005));
    // This goes straight to the frame and past CInput::Command; the id stands in the low word, and
    // the 0 in the high word marks a menu command.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(1005, 0), 0);
    EXPECT_TRUE(m_trace.ran.empty());
}

TEST_F(MdiFrameTest, HandlerExistenceDecidesWhetherACommandIsEnabled)
{
    m_app.m_handlers.m_handled = {ID_FILE_OPEN};
    // Open is handled by the application's test handlers and Close by the child frame itself. The
    // window commands need a child; New, Copy and the others marked false twice have no handler on
    // the route either way.
    const struct
    {
        UINT nID;
        bool bWithoutChild;
        bool bWithChild;
    } cases[] = {
        {ID_FILE_OPEN, true, true},         {ID_APP_EXIT, true, true},
        {ID_FILE_CLOSE, false, true},       {ID_WINDOW_CASCADE, false, true},
        {ID_WINDOW_TILE_HORZ, false, true}, {ID_WINDOW_ARRANGE, false, true},
        {ID_VIEW_TOOLBAR, true, true},      {ID_VIEW_STATUS_BAR, true, true},
        {ID_FILE_NEW, false, false},        {ID_EDIT_COPY, false, false},
        {ID_EDIT_PASTE, false, false},      {ID_FILE_PRINT, false, false},
        {ID_NEXT_PANE, false, false},       {ID_APP_ABOUT, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCommandEnabled(m_pFrame, c.nID), c.bWithoutChild) << c.nID;
    ASSERT_NE(NewChild("a.xml"), nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(IsCommandEnabled(m_pFrame, c.nID), c.bWithChild) << c.nID;
    // Asking ran nothing: nothing was closed or rearranged.
    EXPECT_EQ(CTestChildFrame::s_nLiving, 1);
    // Offer fills in the handler info and returns before it writes to ran.
    EXPECT_TRUE(m_trace.ran.empty());
}

TEST_F(MdiFrameTest, UpdateHandlerThatDisablesACommandKeepsItFromRunning)
{
    m_pFrame->m_handlers.m_handled = {1003};
    // 1003 stays among the handled commands, so it is the update handler alone that stops it.
    m_pFrame->m_handlers.m_disabled = {1003};
    EXPECT_FALSE(IsCommandEnabled(m_pFrame, 1003));
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(1003, 0), 0);
    EXPECT_TRUE(m_trace.ran.empty());
    m_pFrame->m_handlers.m_disabled.clear();
    // The same message as before now runs, so the state is asked anew for each command.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(1003, 0), 0);
    EXPECT_EQ(m_trace.ran, std::vector<CString>{"main"});
}

TEST_F(MdiFrameTest, MainFrameAcceleratorsReachTheRouteFromAChildsView)
{
    m_app.m_handlers.m_handled = {ID_FILE_OPEN};
    CTestChildFrame* pChild = NewChild("a.xml");
    pChild->m_wndView.SetFocus();
    const struct
    {
        std::vector<UINT> modifiers;
        UINT nKey;
        std::vector<CString> ran;
        bool bReachesView;
    } cases[] = {
        {{VK_CONTROL}, 'O', {"app"}, false},
        // Ctrl+N has no handler: used up, nothing happens.
        {{VK_CONTROL}, 'N', {}, false},
        {{}, VK_F6, {}, false},
        {{VK_SHIFT}, VK_F6, {}, false},
        // Modifiers must match exactly; a key that matches nothing goes on to the view.
        {{VK_CONTROL, VK_SHIFT}, 'O', {}, true},
        {{}, 'O', {}, true},
    };
    for (const auto& c : cases)
    {
        m_trace = CommandTrace{};
        pChild->m_wndView.m_keys.clear();
        for (UINT nModifier : c.modifiers)
            CInput::KeyDown(nModifier);
        CInput::Key(c.nKey);
        for (UINT nModifier : c.modifiers)
            CInput::KeyUp(nModifier);
        EXPECT_EQ(m_trace.ran, c.ran) << c.nKey;
        // Looks for nKey alone, since the modifiers' own key presses can reach the view too.
        const bool bReached =
            std::find(pChild->m_wndView.m_keys.begin(), pChild->m_wndView.m_keys.end(), c.nKey) !=
            pChild->m_wndView.m_keys.end();
        EXPECT_EQ(bReached, c.bReachesView) << c.nKey;
    }
}

TEST_F(MdiFrameTest, CreateNewChildFailsQuietly)
{
    CTestChildFrame* pActive = NewChild("a.xml");
    // No class, a class that is not an MDI child, and a class whose window fails: three ways to
    // get null.
    EXPECT_EQ(m_pFrame->CreateNewChild(nullptr, kChildResource), nullptr);
    EXPECT_EQ(m_pFrame->CreateNewChild(RUNTIME_CLASS(CNotAChildFrame), kChildResource), nullptr);
    CFailingChildFrame::s_nDeleted = 0;
    EXPECT_EQ(
        m_pFrame->CreateNewChild(RUNTIME_CLASS(CFailingChildFrame), kChildResource, m_hChildMenu),
        nullptr);
    // The failed frame ended itself; the active child stays.
    EXPECT_EQ(CFailingChildFrame::s_nDeleted, 1);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pActive);
    EXPECT_EQ(m_pFrame->GetMDIChildren().size(), 1u);
    EXPECT_EQ(Caption(), "Brindlecove - a.xml");
}

TEST_F(MdiFrameTest, WindowCommandsArrangeTheChildren)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    CTestChildFrame* c = NewChild("c.xml");
    CRect area;
    GetClientRect(m_pFrame->m_hWndMDIClient, &area);
    // Gives a window rectangle in the coordinates of the MDI client. The casts treat left and top
    // as one POINT and right and bottom as another, which relies on RECT holding its four members
    // in that order.
    const auto rectOf = [](CWnd* p)
    {
        RECT r;
        GetWindowRect(p->GetSafeHwnd(), &r);
        ScreenToClient(GetParent(p->GetSafeHwnd()), reinterpret_cast<POINT*>(&r.left));
        ScreenToClient(GetParent(p->GetSafeHwnd()), reinterpret_cast<POINT*>(&r.right));
        return CRect(r);
    };

    ASSERT_TRUE(CInput::Command(m_hFrame, ID_WINDOW_TILE_HORZ));
    // Strips one above the other, the active child at the top, the last taking the rest.
    const int nEach = area.Height() / 3;
    EXPECT_EQ(rectOf(c), CRect(0, 0, area.Width(), nEach));
    EXPECT_EQ(rectOf(b), CRect(0, nEach, area.Width(), 2 * nEach));
    // The rounding goes into the last strip: an area 500 high would give strips of 166 from 0 and
    // 166, and one of 168 from 332.
    EXPECT_EQ(rectOf(a), CRect(0, 2 * nEach, area.Width(), area.Height()));

    ASSERT_TRUE(CInput::Command(m_hFrame, ID_WINDOW_CASCADE));
    // Each one a caption lower; the active child in front at the last step.
    const int cx = area.Width() - 48;
    // 48 is two steps of 24 for three children, so the last one just fits: an area 500 high gives
    // 452, and 48 + 452 = 500.
    const int cy = area.Height() - 48;
    EXPECT_EQ(rectOf(a), CRect(0, 0, cx, cy));
    EXPECT_EQ(rectOf(b), CRect(24, 24, 24 + cx, 24 + cy));
    EXPECT_EQ(rectOf(c), CRect(48, 48, 48 + cx, 48 + cy));
    EXPECT_EQ(m_pFrame->MDIGetActive(), c);

    // Arrange touches only minimised children.
    a->ModifyStyle(0, WS_MINIMIZE);
    ASSERT_TRUE(CInput::Command(m_hFrame, ID_WINDOW_ARRANGE));
    // A minimised child becomes 160 by 24 and sits in the bottom left corner of the area.
    EXPECT_EQ(rectOf(a), CRect(0, area.Height() - 24, 160, area.Height()));
    EXPECT_EQ(rectOf(b), CRect(24, 24, 24 + cx, 24 + cy));
}

TEST_F(MdiFrameTest, WindowListNamesTheChildrenAndActivatesTheChosenOne)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    const std::vector<MDIWindowItem> items = m_pFrame->GetWindowMenuItems();
    ASSERT_EQ(items.size(), 2u);
    // a comes first although b is active and on top; the ampersand marks the digit as the key to
    // press.
    EXPECT_EQ(items[0].strText, "&1 a.xml");
    EXPECT_EQ(items[0].hWnd, a->GetSafeHwnd());
    EXPECT_FALSE(items[0].bActive);
    EXPECT_EQ(items[1].strText, "&2 b.xml");
    EXPECT_TRUE(items[1].bActive);
    int nCheck = 0;
    EXPECT_TRUE(IsCommandEnabled(m_pFrame, items[1].nID, &nCheck));
    EXPECT_EQ(nCheck, 1);
    ASSERT_TRUE(CInput::Command(m_hFrame, items[0].nID));
    EXPECT_EQ(m_pFrame->MDIGetActive(), a);
    // Two children use the first two ids, so the third one names no child and is disabled.
    EXPECT_FALSE(IsCommandEnabled(m_pFrame, AFX_IDM_FIRST_MDICHILD + 2));
    (void)b;
}

TEST_F(MdiFrameTest, NextChildActivatesTheOneBelowAndSendsTheActiveOneDown)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    CTestChildFrame* c = NewChild("c.xml");
    // From top to bottom the order is c, b, a. The first call makes it b, a, c and the second a,
    // c, b.
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), b);
    EXPECT_EQ(GetWindow(GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD), GW_HWNDLAST),
              c->GetSafeHwnd());
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), a);
}

TEST_F(MdiFrameTest, ChildWindowKeysCloseAndCycleTheChildren)
{
    CTestChildFrame* a = NewChild("a.xml");
    CTestChildFrame* b = NewChild("b.xml");
    CTestChildFrame* c = NewChild("c.xml");
    c->m_wndView.SetFocus();
    const auto press = [](std::vector<UINT> modifiers, UINT nKey)
    {
        for (UINT nModifier : modifiers)
            CInput::KeyDown(nModifier);
        CInput::Key(nKey);
        for (UINT nModifier : modifiers)
            CInput::KeyUp(nModifier);
    };
    // The frame's accelerators list F6 alone and with Shift. Ctrl+F6 matches neither and is left
    // to the MDI keys.
    press({VK_CONTROL}, VK_F6);
    EXPECT_EQ(m_pFrame->MDIGetActive(), b);
    // Shift reverses the direction: the order b, a, c turns back into c, b, a.
    press({VK_CONTROL, VK_SHIFT}, VK_F6);
    EXPECT_EQ(m_pFrame->MDIGetActive(), c);
    press({VK_CONTROL}, VK_TAB);
    EXPECT_EQ(m_pFrame->MDIGetActive(), b);
    const HWND hB = b->GetSafeHwnd();
    press({VK_CONTROL}, 0x73 /* F4 */);
    EXPECT_FALSE(IsWindow(hB));
    EXPECT_EQ(m_pFrame->GetMDIChildren().size(), 2u);
    ASSERT_NE(m_pFrame->MDIGetActive(), nullptr);
    // The Tab of Ctrl+Tab typed nothing anywhere.
    EXPECT_EQ(a->m_wndView.m_strTyped + c->m_wndView.m_strTyped, "");
}

TEST_F(MdiFrameTest, ClosingTheMainFrameClosesEveryChildFirst)
{
    const HWND hA = NewChild("a.xml")->GetSafeHwnd();
    const HWND hB = NewChild("b.xml")->GetSafeHwnd();
    // Deletes the main frame too, so m_pFrame must not be used below; TearDown sees that the
    // window is gone.
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(IsWindow(hA));
    EXPECT_FALSE(IsWindow(hB));
    EXPECT_FALSE(IsWindow(m_hFrame));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(CWindowSystem::Instance().QuitRequested());
}

TEST_F(MdiFrameTest, InitMenuPopupShowsTheUpdateRuleInTheMenu)
{
    m_app.m_handlers.m_handled = {ID_FILE_OPEN};
    // Hidden beforehand, so that the View popup has to show one item without a check mark and one
    // with it.
    m_pFrame->m_wndToolBar.ShowWindow(SW_HIDE);
    const HMENU hFile = GetSubMenu(m_hMainMenu, 0);
    const HMENU hView = GetSubMenu(m_hMainMenu, 1);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 1);
    EXPECT_FALSE(IsMenuCommandChoosable(m_hMainMenu, ID_FILE_NEW));
    EXPECT_TRUE(IsMenuCommandChoosable(m_hMainMenu, ID_FILE_OPEN));
    EXPECT_TRUE(IsMenuCommandChoosable(m_hMainMenu, ID_APP_EXIT));
    EXPECT_FALSE(GetMenuState(m_hMainMenu, ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(m_hMainMenu, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);

    // The read API gives the same without touching the menu.
    const std::vector<CommandState> states = m_pFrame->GetMenuCommandStates();
    // Three commands under File and two under View: the separator between Open and Exit is left
    // out, so index 2 is Exit and 3 the toolbar.
    ASSERT_EQ(states.size(), 5u);
    EXPECT_EQ(states[0].nID, ID_FILE_NEW);
    EXPECT_FALSE(states[0].bEnabled);
    EXPECT_EQ(states[1].nID, ID_FILE_OPEN);
    EXPECT_TRUE(states[1].bEnabled);
    EXPECT_EQ(states[3].nID, ID_VIEW_TOOLBAR);
    EXPECT_EQ(states[3].nCheck, 0);
    EXPECT_EQ(states[4].nCheck, 1);
}
