#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "platform/core/CRuntimeClass.h"
#include "platform/frames/CMenu.h"

using namespace shelltest;

namespace
{
class ControlHostAppTest : public ShellTest
{
protected:
    std::vector<UINT> ToolbarButtons() const
    {
        // Finds the bar by its control id. Without a toolbar the result is an empty list, so a
        // comparison fails with a readable difference instead of a crash.
        auto* pBar = dynamic_cast<CToolBar*>(m_pMain->GetControlBar(AFX_IDW_TOOLBAR));
        return pBar ? pBar->GetButtons() : std::vector<UINT>{};
    }

    CString Caption() const { return GetWindowText(m_hMain); }
};
} // namespace

TEST_F(ControlHostAppTest, StartsWithAnEmptyMainFrameWithItsBarsAndMenu)
{
    EXPECT_TRUE(IsWindowVisible(m_hMain));
    EXPECT_EQ(Caption(), "Brindlecove");
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    // The mask is also the expected value: each bit in it must be set, and style bits outside it
    // are ignored.
    EXPECT_EQ(GetWindowStyle(m_hMain) & 0x00CF8000u, 0x00CF8000u);

    const std::vector<MenuItemInfo> menu = GetMenuItems(GetMenu(m_hMain));
    // Fatal, because the next lines index entries 0 and 2.
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].strText, "&File");
    EXPECT_EQ(menu[2].strText, "&Help");

    EXPECT_EQ(ToolbarButtons(), (std::vector<UINT>{ID_FILE_NEW, ID_SEPARATOR, ID_EDIT_CUT,
                                                   ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
                                                   ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT}));
    auto* pToolBar = dynamic_cast<CToolBar*>(m_pMain->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(pToolBar, nullptr);
    // The bar style holds other bits besides the side, so it is masked down to the alignment. The
    // docking style is compared whole: the bar may dock on any side although it starts at the top.
    EXPECT_EQ(pToolBar->GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
    EXPECT_EQ(pToolBar->GetDockingStyle(), CBRS_ALIGN_ANY);
    EXPECT_EQ(pToolBar->m_pDockSite, m_pMain);

    auto* pStatus = dynamic_cast<CStatusBar*>(m_pMain->GetControlBar(AFX_IDW_STATUS_BAR));
    ASSERT_NE(pStatus, nullptr);
    ASSERT_EQ(pStatus->GetCount(), 4);
    // Pane 0 is the message area, which has the separator id; the three key indicators follow it,
    // so pane 1 is the one that reads "CAP".
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                               ID_INDICATOR_SCRL};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pStatus->GetItemID(i), indicators[i]) << i;
    EXPECT_EQ(pStatus->GetPaneText(1), "CAP");

    // The registry key is named and nothing else: the shared child menu is menu 129, and
    // there is no accelerator table of the child frames' own.
    ASSERT_NE(m_pApp->m_pszRegistryKey, nullptr);
    EXPECT_STREQ(m_pApp->m_pszRegistryKey, "Local AppWizard-Generated Applications");
    ASSERT_TRUE(IsMenu(m_pApp->GetMDIMenu()));
    // Five top-level entries, against three in the menu of the empty main frame.
    EXPECT_EQ(GetMenuItems(m_pApp->GetMDIMenu()).size(), 5u);
    EXPECT_EQ(m_pApp->GetMDIAccel(), nullptr);
}

TEST_F(ControlHostAppTest, OpenAsksForAnExistingXmlFileAndCancellingChangesNothing)
{
    // The answer must be waiting before the command is sent: the dialog has already run and been
    // counted when Command returns.
    m_services.QueueFileDialogCancel();
    ASSERT_TRUE(CInput::Command(m_hMain, ID_FILE_OPEN));
    ASSERT_EQ(m_services.FileDialogCount(), 1u);
    const FileDialogRequest& request = m_services.LastFileDialog();
    EXPECT_TRUE(request.bOpen);
    EXPECT_EQ(request.strDefaultExt, "xml");
    EXPECT_EQ(request.strFileName, "*.xml");
    // Compared whole, so one flag more or less fails here.
    EXPECT_EQ(request.dwFlags, 0x1004u);
    // Pairs of label and pattern separated by bars, with a double bar closing the list.
    EXPECT_EQ(request.strFilter, "XML files (*.xml)|*.xml|All files (*.*)|*.*||");
    EXPECT_EQ(request.hOwner, nullptr);
    EXPECT_EQ(ActiveChild(), nullptr);

    // A path that names no file is refused by the dialog itself: still no child frame.
    m_services.QueueFileDialogPath(WriteFile("x.xml", "") + ".missing");
    // The suffix turns the path into x.xml.missing, which was never written. Command still returns
    // true, since the command was handled even though no file came of it.
    ASSERT_TRUE(CInput::Command(m_hMain, ID_FILE_OPEN));
    EXPECT_EQ(ActiveChild(), nullptr);
    EXPECT_EQ(Caption(), "Brindlecove");
}

TEST_F(ControlHostAppTest, ChildFrameIsTitledWithTheBareFileNameAndTheCaptionFollows)
{
    CChildFrame* pChild = Open(Example("showcase.xml"));
    ASSERT_NE(pChild, nullptr);
    // Kept as a plain handle so that the window can still be tested after the close, when pChild
    // must no longer be used.
    const HWND hChild = pChild->GetSafeHwnd();
    EXPECT_EQ(pChild->GetTitle(), "showcase.xml");
    EXPECT_EQ(GetWindowText(hChild), "showcase.xml");
    EXPECT_EQ(Caption(), "Brindlecove - showcase.xml");
    // While a child is active the main window carries the shared child menu.
    EXPECT_EQ(GetMenu(m_hMain), m_pApp->GetMDIMenu());
    // The view fills the child frame, the control window fills the view.
    EXPECT_EQ(GetDlgItem(hChild, AFX_IDW_PANE_FIRST), ViewOf(pChild));
    EXPECT_EQ(GetFocus(), ViewOf(pChild));

    ASSERT_TRUE(CInput::Command(m_hMain, ID_FILE_CLOSE));
    EXPECT_FALSE(IsWindow(hChild));
    EXPECT_EQ(Caption(), "Brindlecove");
    // With the last child gone the main window is back on its own menu. The shared one must
    // survive the close, because the next child frame needs it again.
    EXPECT_NE(GetMenu(m_hMain), m_pApp->GetMDIMenu());
    EXPECT_TRUE(IsMenu(m_pApp->GetMDIMenu()));
}

TEST_F(ControlHostAppTest, ANewChildFrameIsTitledFromItsResourceUntilTheFileNameIsSet)
{
    // The child frame as the Open command makes it, before the file is loaded into it.
    auto* pChild = dynamic_cast<CChildFrame*>(m_pMain->CreateNewChild(
        RUNTIME_CLASS(CChildFrame), IDR_BRINDLECOVETYPE, m_pApp->GetMDIMenu(), nullptr));
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetTitle(), "Brindlecove");
    EXPECT_EQ(GetWindowText(pChild->GetSafeHwnd()), "Brindlecove");
    // The caption joins the program name and the child's title, which happen to be the same word
    // here.
    EXPECT_EQ(Caption(), "Brindlecove - Brindlecove");
    // The view, the control window and the five windows inside that: tree pane, tree, list pane,
    // list box and surface. Nothing is loaded, so there are no control windows to add.
    EXPECT_EQ(CountWindows(pChild->GetView()), 7);
}

TEST_F(ControlHostAppTest, FilesThatDoNotLoadStillOpenAnEmptyChildTitledWithTheirName)
{
    const CString strMissing = WriteFile("gone.xml", "") + ".gone";
    // Called directly, since the Open dialog would refuse this path. Path and title are separate
    // arguments: the path ends in gone.xml.gone, yet the frame is titled gone.xml.
    CChildFrame* pChild = m_pApp->OpenDefinition(strMissing, "gone.xml");
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->GetTitle(), "gone.xml");
    EXPECT_EQ(Caption(), "Brindlecove - gone.xml");
    EXPECT_TRUE(ControlWnd(pChild)->GetGroups().empty());
    // The same seven windows as in a child frame into which no file was ever loaded.
    EXPECT_EQ(ShowCount(ViewOf(pChild)), 7);
}

TEST_F(ControlHostAppTest, TheSameFileOpenedTwiceGivesTwoIndependentChildFrames)
{
    const CString strPath = WriteFile("twice.xml", kTwoGroups);
    CChildFrame* pFirst = Open(strPath);
    CChildFrame* pSecond = Open(strPath);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetTitle(), pSecond->GetTitle());
    EXPECT_EQ(m_pMain->GetMDIChildren().size(), 2u);

    // The click is logged in the second child only, and numbered from 1 there. That shows that
    // event list and control windows belong to one child frame, even with equal titles and equal
    // control names.
    ASSERT_TRUE(CInput::Click(ControlHwnd(pSecond, "a1")));
    EXPECT_EQ(Lines(pSecond), std::vector<CString>{"0001, a1, Button.Click"});
    EXPECT_TRUE(Lines(pFirst).empty());
    EXPECT_NE(ControlHwnd(pFirst, "a1"), ControlHwnd(pSecond, "a1"));
}

TEST_F(ControlHostAppTest, CommandsWithoutAHandlerAreDisabledAndDoNothing)
{
    CChildFrame* pChild = Open(WriteFile("one.xml", kTwoGroups));
    ASSERT_NE(pChild, nullptr);
    // The states are asked for with one child open; nothing is claimed here about the main frame
    // on its own.
    const struct
    {
        UINT nID;
        bool bEnabled;
    } cases[] = {
        {ID_FILE_OPEN, true},       {ID_FILE_CLOSE, true},       {ID_APP_EXIT, true},
        {ID_APP_ABOUT, true},       {ID_VIEW_TOOLBAR, true},     {ID_VIEW_STATUS_BAR, true},
        {ID_WINDOW_CASCADE, true},  {ID_WINDOW_TILE_HORZ, true}, {ID_WINDOW_ARRANGE, true},
        {ID_SHOW_CWND_COUNT, true}, {ID_CLEAR_EVENT_LIST, true}, {ID_FILE_NEW, false},
        {ID_FILE_PRINT, false},     {ID_EDIT_UNDO, false},       {ID_EDIT_CUT, false},
        {ID_EDIT_COPY, false},      {ID_EDIT_PASTE, false},      {ID_NEXT_PANE, false},
        {ID_PREV_PANE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCommandEnabled(m_pMain, c.nID), c.bEnabled) << c.nID;

    // Of the toolbar only About is ever enabled.
    auto* pToolBar = dynamic_cast<CToolBar*>(m_pMain->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(pToolBar, nullptr);
    for (const CommandState& state : pToolBar->GetButtonStates())
        EXPECT_EQ(state.bEnabled, state.nID == ID_APP_ABOUT) << state.nID;

    // The keys of disabled commands do nothing, with the focus where the frame's accelerators
    // see them (the tree) and inside the control surface (a dialog, which keeps its keys).
    ASSERT_TRUE(CInput::Click(ControlHwnd(pChild, "a1")));
    // The click on a1 put a line in the event list, so the comparison below is not between two
    // empty lists. This second click moves the focus to the tree.
    ASSERT_TRUE(CInput::Click(TreeCtrlOf(pChild)));
    const std::vector<CString> linesBefore = Lines(pChild);
    CInput::KeyDown(VK_CONTROL);
    CInput::Key('N');
    CInput::Key('X');
    // Control is released before F6, so that F6 arrives as a plain key.
    CInput::KeyUp(VK_CONTROL);
    CInput::Key(VK_F6);
    // The focus is set directly: a click on a2 would log an event of its own and spoil the
    // comparison with linesBefore.
    SetFocus(ControlHwnd(pChild, "a2"));
    CInput::KeyDown(VK_CONTROL);
    CInput::Key('N');
    CInput::KeyUp(VK_CONTROL);
    EXPECT_EQ(m_pMain->GetMDIChildren().size(), 1u);
    EXPECT_EQ(ActiveChild(), pChild);
    EXPECT_EQ(Lines(pChild), linesBefore);
    // A disabled command is reported as not handled, unlike the true that the working commands
    // return.
    EXPECT_FALSE(CInput::Command(m_hMain, ID_FILE_NEW));
}

TEST_F(ControlHostAppTest, AboutRunsDialog100ModallyWithOrWithoutAChild)
{
    auto* pToolBar = dynamic_cast<CToolBar*>(m_pMain->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(pToolBar, nullptr);
    EXPECT_TRUE(IsCommandEnabled(m_pMain, ID_APP_ABOUT));
    ASSERT_TRUE(CInput::Command(m_hMain, ID_APP_ABOUT));
    // The dialog has been opened and ended by the time Command returns; what is left is the record
    // of it.
    ASSERT_EQ(m_services.ModalDialogs().size(), 1u);
    EXPECT_EQ(m_services.ModalDialogs()[0].strCaption, "About Brindlecove");
    EXPECT_EQ(m_services.ModalDialogs()[0].nResult, IDOK);
    EXPECT_FALSE(IsWindow(m_services.ModalDialogs()[0].hDialog));

    ASSERT_NE(Open(Example("empty.xml")), nullptr);
    ASSERT_TRUE(CInput::Command(m_hMain, ID_APP_ABOUT));
    EXPECT_EQ(m_services.ModalDialogs().size(), 2u);
    // A modal dialog disables its owner while it runs, so the main window must be enabled again
    // afterwards.
    EXPECT_TRUE(IsWindowEnabled(m_hMain));
}

TEST_F(ControlHostAppTest, ExitClosesEveryChildFrameAndTheMainFrame)
{
    // Only the handles are kept, because the frames do not outlive the exit command.
    const HWND hFirst = Open(Example("showcase.xml"))->GetSafeHwnd();
    const HWND hSecond = Open(WriteFile("two.xml", kTwoGroups))->GetSafeHwnd();
    ASSERT_TRUE(CInput::Command(m_hMain, ID_APP_EXIT));
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_FALSE(IsWindow(hSecond));
    EXPECT_FALSE(IsWindow(m_hMain));
    // The application must let go of its main window pointer as well, or it would point to a
    // destroyed frame.
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    EXPECT_FALSE(m_pApp->IsRunning());
}
