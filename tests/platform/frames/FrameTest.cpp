/*
 * Checks the life of a plain frame window: loading from resources, failing creation, closing,
 * self-deletion, layout and the handling of commands and accelerators; a last test covers
 * AfxExtractSubString, which picks one part out of a string. Frames made with new delete
 * themselves when their window is destroyed, so a test ends one by destroying its window and must
 * not use the pointer afterwards. Since the object is then gone, deletions are counted in static
 * members, which the tests that read them set to 0 first.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/CMenu.h"

using namespace frametest;

namespace
{
// A frame whose window cannot be made: its WM_CREATE fails.
class CFailingFrame : public CFrameWnd
{
public:
    static inline int s_nDeleted = 0;
    ~CFailingFrame() override { ++s_nDeleted; }

protected:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};

// Counts destructor runs across objects, so that a test can tell one deletion from none or two.
class CCountedFrame : public CFrameWnd
{
public:
    static inline int s_nDeleted = 0;
    ~CCountedFrame() override { ++s_nDeleted; }
};

// A single-document frame with a view as its first pane and both bars.
class CSdiFrame : public CFrameWnd
{
public:
    explicit CSdiFrame(CommandTrace* pTrace) : m_wndView(pTrace) {}
    CTestView m_wndView;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;

protected:
    // The base class runs first, then the view and the two bars are made. The first step that
    // fails ends the chain, and the -1 makes LoadFrame fail too.
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
        // The empty rectangle is enough, as the frame's layout stretches the pane with
        // AFX_IDW_PANE_FIRST over the room the bars leave.
        if (!m_wndView.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 0, 0), this,
                              AFX_IDW_PANE_FIRST) ||
            !m_wndToolBar.CreateEx(this) || !m_wndToolBar.LoadToolBar(kMainResource) ||
            !m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
            return -1;
        return 0;
    }
};

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterResources(); }
    // Declared before m_app, which keeps its address, so that it outlives it.
    CommandTrace m_trace;
    CTestApp m_app{&m_trace};
};

// Gives the whole window, border included, in the coordinates of its parent's client area, by
// converting both screen corners. hWnd must be a child window, as the parent supplies the origin.
CRect ClientRectOf(HWND hWnd)
{
    RECT r;
    GetWindowRect(hWnd, &r);
    const HWND hParent = GetParent(hWnd);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(hParent, &topLeft);
    ScreenToClient(hParent, &bottomRight);
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}
} // namespace

TEST_F(FrameTest, LoadFrameTakesTitleMenuAcceleratorsAndIconFromTheResource)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(kMainResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    const HWND hFrame = pFrame->GetSafeHwnd();
    EXPECT_EQ(pFrame->GetTitle(), "Brindlecove");
    EXPECT_EQ(GetWindowText(hFrame), "Brindlecove");
    EXPECT_EQ(pFrame->GetStyle() & (WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE),
              WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
    const std::vector<MenuItemInfo> items = GetMenuItems(GetMenu(hFrame));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].strText, "&File");
    EXPECT_EQ(items[1].strText, "&View");
    EXPECT_EQ(AcceleratorTableOf(pFrame->GetAccelerators()),
              CResources::Instance().FindAccelerators(kMainResource));
    EXPECT_EQ(pFrame->GetIconId(), kMainResource);
    // Fetched while the window exists; afterwards there is no window to ask for it.
    const HMENU hMenu = GetMenu(hFrame);
    DestroyWindow(hFrame);
    // The frame's own menu went with it.
    EXPECT_FALSE(IsMenu(hMenu));
}

TEST_F(FrameTest, MissingResourcesLeaveTheFrameWithoutThem)
{
    auto* pFrame = new CFrameWnd;
    // No resource is registered under 4711, yet the frame is still created.
    ASSERT_TRUE(pFrame->LoadFrame(4711));
    EXPECT_EQ(GetMenu(pFrame->GetSafeHwnd()), nullptr);
    EXPECT_EQ(pFrame->GetAccelerators(), nullptr);
    EXPECT_EQ(pFrame->GetIconId(), 0u);
    EXPECT_EQ(pFrame->GetTitle(), "");
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, FailedLoadFrameEndsAFrameMadeWithNew)
{
    CFailingFrame::s_nDeleted = 0;
    auto* pFrame = new CFailingFrame;
    // Set before LoadFrame, so that the check for nullptr below shows that the failing frame was
    // taken out again.
    m_app.m_pMainWnd = pFrame;
    EXPECT_FALSE(pFrame->LoadFrame(kMainResource));
    // Deleted once (the sanitizer would see a second time) and no longer the main window.
    EXPECT_EQ(CFailingFrame::s_nDeleted, 1);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
}

TEST_F(FrameTest, FramesDeleteThemselvesUnlessAutoDeleteIsOff)
{
    CCountedFrame::s_nDeleted = 0;
    auto* pHeap = new CCountedFrame;
    ASSERT_TRUE(pHeap->LoadFrame(kMainResource));
    // WM_CLOSE destroys the window and with it the object, so pHeap is dangling from here on.
    pHeap->SendMessage(WM_CLOSE);
    EXPECT_EQ(CCountedFrame::s_nDeleted, 1);

    {
        CCountedFrame frame;
        // A frame on the stack must not delete itself, so this has to be set before its window is
        // destroyed.
        frame.SetAutoDelete(false);
        ASSERT_TRUE(frame.LoadFrame(kMainResource));
        const HWND hFrame = frame.GetSafeHwnd();
        frame.SendMessage(WM_CLOSE);
        EXPECT_FALSE(IsWindow(hFrame));
        EXPECT_EQ(CCountedFrame::s_nDeleted, 1);
        // The object outlives its window and can be given a new one.
        EXPECT_TRUE(frame.LoadFrame(kMainResource));
    }
    // Going out of scope destroyed the second window and ended the object once.
    EXPECT_EQ(CCountedFrame::s_nDeleted, 2);

    // Deleting a frame whose window still exists destroys the window, without a second delete.
    auto* pDeleted = new CCountedFrame;
    ASSERT_TRUE(pDeleted->LoadFrame(kMainResource));
    const HWND hDeleted = pDeleted->GetSafeHwnd();
    delete pDeleted;
    EXPECT_FALSE(IsWindow(hDeleted));
    EXPECT_EQ(CCountedFrame::s_nDeleted, 3);
}

TEST_F(FrameTest, PaneFillsTheClientAreaBetweenToolbarAndStatusBar)
{
    auto* pFrame = new CSdiFrame(&m_trace);
    ASSERT_TRUE(pFrame->LoadFrame(kMainResource));
    const HWND hFrame = pFrame->GetSafeHwnd();
    CRect client;
    GetClientRect(hFrame, &client);
    EXPECT_EQ(ClientRectOf(pFrame->m_wndToolBar.GetSafeHwnd()), CRect(0, 0, client.right, 26));
    EXPECT_EQ(ClientRectOf(pFrame->m_wndStatusBar.GetSafeHwnd()),
              CRect(0, client.bottom - 20, client.right, client.bottom));
    EXPECT_EQ(ClientRectOf(pFrame->m_wndView.GetSafeHwnd()),
              CRect(0, 26, client.right, client.bottom - 20));

    // The layout follows the frame's size.
    pFrame->MoveWindow(0, 0, 500, 400);
    // Read again, as the sizes above belong to the old window. With a client area 300 high the
    // pane would run from 26 to 280.
    GetClientRect(hFrame, &client);
    EXPECT_EQ(ClientRectOf(pFrame->m_wndView.GetSafeHwnd()),
              CRect(0, 26, client.right, client.bottom - 20));
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, SdiRouteIsViewThenFrameThenApplication)
{
    auto* pFrame = new CSdiFrame(&m_trace);
    ASSERT_TRUE(pFrame->LoadFrame(kMainResource));
    // Both the view and the application could run 1001, so the trace shows who is asked first;
    // 1002 gets past the view.
    pFrame->m_wndView.m_handlers.m_handled = {1001};
    m_app.m_handlers.m_handled = {1001, 1002};
    ASSERT_TRUE(CInput::Command(pFrame->GetSafeHwnd(), 1001));
    ASSERT_TRUE(CInput::Command(pFrame->GetSafeHwnd(), 1002));
    EXPECT_EQ(m_trace.ran, (std::vector<CString>{"view", "app"}));
    // The frame's own bar toggles sit between the two.
    pFrame->m_wndView.m_handlers.m_handled = {ID_VIEW_TOOLBAR};
    ASSERT_TRUE(CInput::Command(pFrame->GetSafeHwnd(), ID_VIEW_TOOLBAR));
    // Still visible: the view took the command, so the frame's toggle did not run.
    EXPECT_TRUE(pFrame->m_wndToolBar.IsVisible());
    EXPECT_EQ(m_trace.ran.back(), "view");
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, AcceleratorsSendEnabledCommandsAndSwallowDisabledOnes)
{
    m_app.m_handlers.m_handled = {ID_FILE_OPEN};
    auto* pFrame = new CSdiFrame(&m_trace);
    ASSERT_TRUE(pFrame->LoadFrame(kMainResource));
    pFrame->m_wndView.SetFocus();

    CInput::KeyDown(VK_CONTROL);
    CInput::Key('O');
    // Ctrl+N is in the accelerator table, but ID_FILE_NEW has no handler, so it leaves no entry in
    // the trace.
    CInput::Key('N');
    CInput::KeyUp(VK_CONTROL);
    EXPECT_EQ(m_trace.ran, std::vector<CString>{"app"});
    // Neither key reached the view, nor did the letters they would type: both matched.
    EXPECT_EQ(pFrame->m_wndView.m_keys, std::vector<UINT>{VK_CONTROL});
    EXPECT_EQ(pFrame->m_wndView.m_strTyped, "");
    // Without the modifier the same keys type.
    CInput::Key('O');
    CInput::Key('N');
    EXPECT_EQ(pFrame->m_wndView.m_strTyped, "on");
    EXPECT_EQ(m_trace.ran.size(), 1u);
    pFrame->DestroyWindow();
}

TEST_F(FrameTest, SetTitleSetsTheCaption)
{
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(kMainResource));
    pFrame->SetTitle("Other");
    EXPECT_EQ(GetWindowText(pFrame->GetSafeHwnd()), "Other");
    EXPECT_EQ(pFrame->GetTitle(), "Other");
    pFrame->DestroyWindow();
}

TEST(AfxExtractSubString, PicksTheNthPart)
{
    // Parts are counted from 0 and separated by newlines. A string that starts with a newline has
    // an empty part 0; an empty string has one empty part, a null pointer has none.
    const struct
    {
        const char* pszFull;
        int nIndex;
        BOOL bFound;
        const char* pszPart;
    } cases[] = {
        {"\nBrindlecove\nBrindlecove", 0, TRUE, ""},
        {"\nBrindlecove\nBrindlecove", 1, TRUE, "Brindlecove"},
        {"Open XML file\nOpen", 0, TRUE, "Open XML file"},
        {"Open XML file\nOpen", 1, TRUE, "Open"},
        {"Open XML file\nOpen", 2, FALSE, ""},
        {"Ready", 0, TRUE, "Ready"},
        {"", 0, TRUE, ""},
        {nullptr, 0, FALSE, ""},
    };
    for (const auto& c : cases)
    {
        // Filled beforehand, so that an empty result shows that the function clears the string
        // even when it returns FALSE.
        CString strPart = "junk";
        EXPECT_EQ(AfxExtractSubString(strPart, c.pszFull, c.nIndex), c.bFound) << c.nIndex;
        EXPECT_EQ(strPart, c.pszPart);
    }
}
