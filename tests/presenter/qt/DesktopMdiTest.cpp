/*
 * Works the MDI frame through its Qt widgets and checks that the two sides of a child agree: the
 * sub-window on the screen, and the child's window handle with its style bits and client
 * rectangle. Tests open the showcase through OpenShowcase and, where they need the handle, take it
 * from ActiveChild right away, because that answers only for the child active at that moment. They
 * then maximize, tile, click or choose from the Window menu and compare both sides. Two children
 * come from opening the same file twice, so they are told apart by handle and not by title.
 */
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
class DesktopMdi : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        // Geometry and click positions count only once the window is on the screen, so the tests
        // start from an exposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
        m_pArea = m_pWindow->findChild<QMdiArea*>();
        ASSERT_NE(m_pArea, nullptr);
    }

    CMDIFrameWnd* Mdi() const { return dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd); }

    // The answer is set up before the trigger because the dialog runs inside it: when trigger()
    // returns, the file is open or not. Null unless exactly one sub-window was added, so a second
    // opening of the same file must take the count from 1 to 2.
    QMdiSubWindow* OpenShowcase()
    {
        const qsizetype nBefore = m_pArea->subWindowList().size();
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        if (m_pArea->subWindowList().size() != nBefore + 1)
            return nullptr;
        return m_pArea->activeSubWindow();
    }

    // Asks the frame, not Qt, so that tests can hold it against the area's activeSubWindow(). Null
    // when no child is active.
    HWND ActiveChild() const
    {
        CMDIChildWnd* pActive = Mdi()->MDIGetActive();
        return pActive ? pActive->GetSafeHwnd() : nullptr;
    }

    // The child frame's client area fills the MDI client's, and so does the sub-window's inner
    // widget on the screen.
    void ExpectFillsTheClient(HWND hChild, QMdiSubWindow* pSub) const
    {
        RECT mdi;
        ::GetClientRect(Mdi()->m_hWndMDIClient, &mdi);
        RECT client;
        ::GetClientRect(hChild, &client);
        // A client rectangle starts at 0,0, so right and bottom are its width and height.
        EXPECT_EQ(client.right, mdi.right);
        EXPECT_EQ(client.bottom, mdi.bottom);
        POINT origin{0, 0};
        POINT mdiOrigin{0, 0};
        ::ClientToScreen(hChild, &origin);
        ::ClientToScreen(Mdi()->m_hWndMDIClient, &mdiOrigin);
        // Equal sizes would not show a child that is shifted, so the two client origins are
        // compared on the screen as well.
        EXPECT_EQ(origin.x, mdiOrigin.x);
        EXPECT_EQ(origin.y, mdiOrigin.y);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(pSub->isMaximized());
        EXPECT_EQ(pSub->widget()->size(), m_pArea->viewport()->size());
        EXPECT_EQ(pSub->widget()->size(), QSize(mdi.right, mdi.bottom));
    }

    QMdiArea* m_pArea = nullptr;
};
} // namespace

TEST_F(DesktopMdi, AMaximizedChildFillsTheClientAndSharesTheCaption)
{
    QMdiSubWindow* pSub = OpenShowcase();
    ASSERT_NE(pSub, nullptr);
    const HWND hChild = ActiveChild();
    pSub->showMaximized();
    EXPECT_TRUE(GetWindowStyle(hChild) & WS_MAXIMIZE);
    ExpectFillsTheClient(hChild, pSub);
    // A maximized child's title stands in brackets in the main caption; restored, it stands there
    // without them.
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove - [showcase.xml]");
    EXPECT_EQ(GetWindowText(m_hMain), "Brindlecove - [showcase.xml]");

    pSub->showNormal();
    EXPECT_FALSE(GetWindowStyle(hChild) & WS_MAXIMIZE);
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove - showcase.xml");
}

TEST_F(DesktopMdi, AFileOpenedWhileAChildIsMaximizedOpensMaximizedAndWhole)
{
    QMdiSubWindow* pFirst = OpenShowcase();
    ASSERT_NE(pFirst, nullptr);
    // Taken before the second opening, after which ActiveChild answers for the second child.
    const HWND hFirst = ActiveChild();
    pFirst->showMaximized();
    QMdiSubWindow* pSecond = OpenShowcase();
    ASSERT_NE(pSecond, nullptr);
    const HWND hSecond = ActiveChild();
    ASSERT_NE(hSecond, hFirst);
    EXPECT_TRUE(GetWindowStyle(hSecond) & WS_MAXIMIZE);
    // Only one child holds the maximized state: the new one takes it and the first must give it up
    // on both sides.
    EXPECT_FALSE(GetWindowStyle(hFirst) & WS_MAXIMIZE);
    EXPECT_FALSE(pFirst->isMaximized());
    ExpectFillsTheClient(hSecond, pSecond);
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove - [showcase.xml]");

    // Tiling restores it first; both stand whole, with their title bars.
    MenuAction(ID_WINDOW_TILE_HORZ)->trigger();
    for (QMdiSubWindow* pSub : {pFirst, pSecond})
    {
        EXPECT_FALSE(pSub->isMaximized());
        // The inner widget's top within its sub-window is the room the title bar takes; 0 would
        // mean there is none.
        EXPECT_GT(pSub->widget()->geometry().top(), 0);
        EXPECT_TRUE(m_pArea->viewport()->rect().contains(pSub->geometry()));
    }
    EXPECT_FALSE(GetWindowStyle(hSecond) & WS_MAXIMIZE);
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove - showcase.xml");
}

// The maximized state goes over to the child chosen in the Window menu.
TEST_F(DesktopMdi, AChildChosenInTheWindowMenuWhileAnotherIsMaximizedIsMaximized)
{
    QMdiSubWindow* pFirst = OpenShowcase();
    ASSERT_NE(pFirst, nullptr);
    const HWND hFirst = ActiveChild();
    QMdiSubWindow* pSecond = OpenShowcase();
    ASSERT_NE(pSecond, nullptr);
    const HWND hSecond = ActiveChild();
    pSecond->showMaximized();
    ASSERT_TRUE(GetWindowStyle(hSecond) & WS_MAXIMIZE);
    // The menu's commands count up from this one in the order the children were opened, so it
    // stands for the first child while the second is active.
    QAction* pChooseFirst = MenuAction(AFX_IDM_FIRST_MDICHILD);
    ASSERT_NE(pChooseFirst, nullptr);
    pChooseFirst->trigger();
    QTest::qWait(50);
    EXPECT_EQ(ActiveChild(), hFirst);
    EXPECT_TRUE(GetWindowStyle(hFirst) & WS_MAXIMIZE);
    EXPECT_FALSE(GetWindowStyle(hSecond) & WS_MAXIMIZE);
    EXPECT_EQ(m_pArea->activeSubWindow(), pFirst);
    EXPECT_FALSE(pSecond->isMaximized());
    ExpectFillsTheClient(hFirst, pFirst);
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove - [showcase.xml]");
}

TEST_F(DesktopMdi, ClickingAnInactiveChildsTitleBarActivatesIt)
{
    QMdiSubWindow* pFirst = OpenShowcase();
    ASSERT_NE(pFirst, nullptr);
    const HWND hFirst = ActiveChild();
    ASSERT_NE(OpenShowcase(), nullptr);
    ASSERT_NE(ActiveChild(), hFirst);
    MenuAction(ID_WINDOW_TILE_HORZ)->trigger();
    // The title bar is as high as the inner widget's top. With 24 pixels the click goes to y = 12,
    // the middle of the bar, and a third of the way along it.
    const int nTitle = pFirst->widget()->geometry().top();
    ASSERT_GT(nTitle, 0);
    QTest::mouseClick(pFirst, Qt::LeftButton, {}, QPoint(pFirst->width() / 3, nTitle / 2));
    EXPECT_EQ(ActiveChild(), hFirst);
    EXPECT_EQ(m_pArea->activeSubWindow(), pFirst);
}

TEST_F(DesktopMdi, TheWindowMenuChecksOnlyTheActiveChild)
{
    ASSERT_NE(OpenShowcase(), nullptr);
    ASSERT_NE(OpenShowcase(), nullptr);
    QAction* pFirst = MenuAction(AFX_IDM_FIRST_MDICHILD);
    QAction* pSecond = MenuAction(AFX_IDM_FIRST_MDICHILD + 1);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_FALSE(pFirst->isChecked());
    EXPECT_FALSE(pFirst->isCheckable());
    EXPECT_TRUE(pSecond->isChecked());
    pFirst->trigger();
    // Looked up again, so that the checks do not rest on actions fetched before the active child
    // changed.
    pFirst = MenuAction(AFX_IDM_FIRST_MDICHILD);
    pSecond = MenuAction(AFX_IDM_FIRST_MDICHILD + 1);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_TRUE(pFirst->isChecked());
    EXPECT_FALSE(pSecond->isChecked());
}

TEST_F(DesktopMdi, TheClientScrollsToAChildThatStandsPartlyOutside)
{
    ASSERT_NE(OpenShowcase(), nullptr);
    const HWND hChild = ActiveChild();
    // The child is put 100 pixels from the right edge and 80 from the bottom, at 400 by 300, so
    // 300 pixels stand outside on the right and 220 below. In a client of 800 by 600 it would
    // reach from 700,520 to 1100,820, which calls for both scroll bars.
    RECT mdi;
    ::GetClientRect(Mdi()->m_hWndMDIClient, &mdi);
    ::SetWindowPos(hChild, nullptr, mdi.right - 100, mdi.bottom - 80, 400, 300,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    m_pLoop->Drain();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_pArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(m_pArea->verticalScrollBar()->isVisible());
}
