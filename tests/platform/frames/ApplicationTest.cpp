/*
 * Runs the application object through start-up, message handling and exit, using real frames built
 * from the registered test resources. AfxWinMain calls InitInstance on the living application and
 * returns with the program still running, so a test can inspect it, close the main frame, and call
 * Run to handle what is queued. The tests share global state: the current application and the
 * static counters in the frame classes. Each application therefore lives in a local scope that
 * ends before the next one is made.
 */
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"

using namespace frametest;

namespace
{
// An application that starts as the program does: main frame, menus, show.
class CStartingApp : public CTestApp
{
public:
    bool m_bFailAfterFrame = false;
    // Kept apart from m_pMainWnd, which is null after a failed start, so that a test can still ask
    // whether the window is gone.
    HWND m_hMainAtStart = nullptr;
    int m_nExitCalls = 0;

    BOOL InitInstance() override
    {
        Enable3dControls();
        SetRegistryKey("Local AppWizard-Generated Applications");
        auto* pFrame = new CTestMainFrame;
        m_pMainWnd = pFrame;
        if (!pFrame->LoadFrame(kMainResource))
            return FALSE;
        m_hMainAtStart = pFrame->GetSafeHwnd();
        pFrame->ShowWindow(m_nCmdShow);
        pFrame->UpdateWindow();
        // Failing here, with the frame already loaded and shown, is a different case from a failed
        // LoadFrame: a live window has to be taken down.
        return m_bFailAfterFrame ? FALSE : TRUE;
    }
    int ExitInstance() override
    {
        ++m_nExitCalls;
        return CTestApp::ExitInstance();
    }
};

// Fails its WM_CREATE, as a main frame whose toolbar cannot be made does.
class CFailingMainFrame : public CMDIFrameWnd
{
public:
    // Static because the frame is already deleted when the test reads the count.
    static inline int s_nDeleted = 0;
    ~CFailingMainFrame() override { ++s_nDeleted; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override
    {
        // The base class runs first, so the failure comes after its own creation work. Returning
        // -1 from OnCreate makes the window creation fail.
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        return -1;
    }
};

class CFailingStartApp : public CTestApp
{
public:
    BOOL InitInstance() override
    {
        // The pointer is stored before LoadFrame, so a failed load has to clear it again;
        // otherwise m_pMainWnd would point to a deleted frame.
        m_pMainWnd = new CFailingMainFrame;
        return static_cast<CFrameWnd*>(m_pMainWnd)->LoadFrame(kMainResource);
    }
};

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterResources(); }
};
} // namespace

TEST_F(ApplicationTest, TheApplicationIsTheNewestLivingObject)
{
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CTestApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_EQ(AfxGetThread(), &app);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(app.m_nCmdShow, SW_SHOWNORMAL);
        EXPECT_EQ(app.m_pszRegistryKey, nullptr);
        // The title comes from the string table when no name was given.
        EXPECT_EQ(app.m_pszAppName, nullptr);
        // The name is filled in here, not by the constructor, and only when none was given:
        // "Named" below stays as it is.
        ASSERT_TRUE(app.InitApplication());
        EXPECT_STREQ(app.m_pszAppName, "Brindlecove");
        EXPECT_STREQ(AfxGetAppName(), "Brindlecove");
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    CWinApp named("Named");
    named.InitApplication();
    EXPECT_STREQ(named.m_pszAppName, "Named");
}

TEST_F(ApplicationTest, StartUpShowsTheMainFrameAndStoresOnlyTheKeyName)
{
    CStartingApp app;
    // Zero means that start-up succeeded, not that the program has ended; ExitInstance has not
    // been called yet.
    ASSERT_EQ(AfxWinMain(), 0);
    ASSERT_TRUE(app.IsRunning());
    CWnd* pMain = AfxGetMainWnd();
    ASSERT_NE(pMain, nullptr);
    EXPECT_TRUE(pMain->IsWindowVisible());
    EXPECT_STREQ(app.m_pszRegistryKey, "Local AppWizard-Generated Applications");
    EXPECT_TRUE(app.Enable3dControls());
    EXPECT_EQ(app.m_nExitCalls, 0);
    DestroyWindow(pMain->GetSafeHwnd());
    EXPECT_FALSE(app.IsRunning());
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // Run after the end still returns 0, and the count of 1 shows that ExitInstance is not called
    // a second time.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_nExitCalls, 1);
}

TEST_F(ApplicationTest, ExitClosesTheMainFrameWithItsChildrenAndEndsTheRun)
{
    CStartingApp app;
    ASSERT_EQ(AfxWinMain(), 0);
    auto* pFrame = static_cast<CTestMainFrame*>(app.m_pMainWnd);
    // Handles are taken before the exit because the frame objects cannot be used once their
    // windows are destroyed.
    const HWND hFrame = pFrame->GetSafeHwnd();
    HMENU hMenu = LoadMenu(kChildResource);
    const HWND hChild =
        pFrame->CreateNewChild(RUNTIME_CLASS(CTestChildFrame), kChildResource, hMenu)
            ->GetSafeHwnd();

    // Asking whether Exit has a handler does not run it.
    EXPECT_TRUE(IsCommandEnabled(pFrame, ID_APP_EXIT));
    EXPECT_TRUE(IsWindow(hFrame));

    ASSERT_TRUE(CInput::Command(hFrame, ID_APP_EXIT));
    EXPECT_FALSE(IsWindow(hChild));
    EXPECT_FALSE(IsWindow(hFrame));
    EXPECT_EQ(CTestChildFrame::s_nLiving, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(app.IsRunning());
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_nExitCalls, 1);
    DestroyMenu(hMenu);
}

TEST_F(ApplicationTest, RunHandlesWhatIsQueuedAndKeepsRunningWhileTheMainFrameStands)
{
    CStartingApp app;
    ASSERT_EQ(AfxWinMain(), 0);
    const HWND hFrame = app.m_pMainWnd->GetSafeHwnd();
    // The message is handled only in Run, so the text must outlive this call; a string literal
    // does.
    PostMessage(hFrame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Posted"));
    // Run returns once the queue is handled, even though the main frame still stands.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.IsRunning());
    EXPECT_EQ(GetWindowText(hFrame), "Posted");
    // A posted close ends the program within the run.
    PostMessage(hFrame, WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(IsWindow(hFrame));
    EXPECT_EQ(app.m_nExitCalls, 1);
}

TEST_F(ApplicationTest, FailedStartUpEndsWithoutAMainWindow)
{
    {
        // The counter outlives the frames, so it is reset before counting.
        CFailingMainFrame::s_nDeleted = 0;
        CFailingStartApp app;
        EXPECT_EQ(AfxWinMain(), -1);
        // The frame ended itself once and is not left as the main window.
        EXPECT_EQ(CFailingMainFrame::s_nDeleted, 1);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_FALSE(app.IsRunning());
    }
    {
        CStartingApp app;
        app.m_bFailAfterFrame = true;
        EXPECT_EQ(AfxWinMain(), -1);
        EXPECT_FALSE(IsWindow(app.m_hMainAtStart));
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        // ExitInstance is called once even though InitInstance failed.
        EXPECT_EQ(app.m_nExitCalls, 1);
    }
}

TEST_F(ApplicationTest, ExitWithoutAMainWindowDoesNothing)
{
    CTestApp app;
    AFX_CMDHANDLERINFO info;
    // With an info structure the call only reports who would handle the command; with null it
    // carries the command out, which must be harmless without a main window.
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &app);
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(app.OnCmdMsg(ID_FILE_OPEN, CN_COMMAND, nullptr, nullptr));
    // The exit command is answered only for CN_COMMAND; an update request for the same id finds no
    // handler.
    EXPECT_FALSE(app.OnCmdMsg(ID_APP_EXIT, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
}
