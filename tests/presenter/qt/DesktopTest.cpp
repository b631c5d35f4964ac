/*
 * Runs the whole program on the Qt desktop: the bare main frame, a session with the showcase, a
 * cancelled file dialog and the About box. Tests trigger menu actions and click real widgets, then
 * read the outcome from Qt and, in places, from the program's own windows. Modal dialogs run
 * inside trigger(), so whatever answers them is set up before the call, as a queued file name or a
 * timer that fires in the dialog's loop. The helpers find widgets and tree items by their exact
 * text.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
// Visibility is judged relative to the root: a widget on a hidden page is passed over, while one
// in a root not yet on the screen still counts. The first match wins; null when there is none.
template <typename TWidget>
TWidget* FindShown(QWidget* pRoot, const QString& strText)
{
    for (TWidget* pWidget : pRoot->findChildren<TWidget*>())
    {
        if (pWidget->isVisibleTo(pRoot) && pWidget->text() == strText)
            return pWidget;
    }
    return nullptr;
}

// Searches all levels of the tree, not just the top one. The first match wins; null when there is
// none.
QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& strText)
{
    const QList<QTreeWidgetItem*> found =
        tree.findItems(strText, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines.push_back(list.item(i)->text());
    return lines;
}
} // namespace

using Desktop = DesktopFixture;

TEST_F(Desktop, TheMainFrameShowsItsMenuToolbarStatusBarAndTitle)
{
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove");
    EXPECT_FALSE(m_pWindow->windowIcon().isNull());
    // With no child open, the frame's own menu has neither Edit nor Window.
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&View", "&Help"}));
    ASSERT_NE(MenuAction(ID_FILE_OPEN), nullptr);
    EXPECT_TRUE(MenuAction(ID_FILE_OPEN)->isEnabled());
    EXPECT_TRUE(MenuAction(ID_APP_ABOUT)->isEnabled());
    // The bar toggles carry their check marks.
    EXPECT_TRUE(MenuAction(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(MenuAction(ID_VIEW_STATUS_BAR)->isChecked());

    auto* pToolBar = m_pWindow->findChild<QToolBar*>();
    ASSERT_NE(pToolBar, nullptr);
    // Both lists keep the order of the toolbar and leave out separators, so the comparisons below
    // check the order of the buttons too.
    std::vector<UINT> buttons;
    std::vector<UINT> enabled;
    QStringList tips;
    for (QAction* pAction : pToolBar->actions())
    {
        if (pAction->isSeparator())
            continue;
        buttons.push_back(CommandOfAction(pAction));
        tips.push_back(pAction->toolTip());
        EXPECT_FALSE(pAction->icon().isNull());
        if (pAction->isEnabled())
            enabled.push_back(CommandOfAction(pAction));
    }
    EXPECT_EQ(buttons, (std::vector<UINT>{ID_FILE_NEW, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                                          ID_FILE_PRINT, ID_APP_ABOUT}));
    // Print has no string of its own, so no tooltip.
    EXPECT_EQ(tips, (QStringList{"New", "Cut", "Copy", "Paste", "", "About"}));
    // Only About can be used while no document is open.
    EXPECT_EQ(enabled, std::vector<UINT>{ID_APP_ABOUT});
    EXPECT_NE(FindShown<QLabel>(m_pWindow, "Ready"), nullptr);
    for (const char* pszIndicator : {"CAP", "NUM", "SCRL"})
        EXPECT_NE(FindShown<QLabel>(m_pWindow, pszIndicator), nullptr) << pszIndicator;

    // Hiding the toolbar through its menu item hides its widget and unchecks the item.
    MenuAction(ID_VIEW_TOOLBAR)->trigger();
    // isHidden tells that the toolbar itself was hidden, where isVisible would also be false
    // because of a hidden parent.
    EXPECT_TRUE(pToolBar->isHidden());
    EXPECT_FALSE(MenuAction(ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(Desktop, OpeningTheShowcaseThenClickingTheTreeAndAButtonLogsTheClick)
{
    AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
    ASSERT_NE(MenuAction(ID_FILE_OPEN), nullptr);
    MenuAction(ID_FILE_OPEN)->trigger();

    auto* pArea = m_pWindow->findChild<QMdiArea*>();
    ASSERT_NE(pArea, nullptr);
    // The frame's list of children and Qt's list of sub-windows must both hold the one new child.
    ASSERT_EQ(dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd)->GetMDIChildren().size(), 1u);
    ASSERT_EQ(pArea->subWindowList().size(), 1);
    QMdiSubWindow* pSub = pArea->subWindowList().front();
    EXPECT_EQ(pSub->windowTitle(), "showcase.xml");
    EXPECT_EQ(pArea->activeSubWindow(), pSub);
    EXPECT_EQ(m_pWindow->windowTitle(), "Brindlecove - showcase.xml");
    // The child frame's menu, with the update rule: nothing handles the edit commands.
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Window", "&Help"}));
    for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
    {
        ASSERT_NE(MenuAction(nID), nullptr) << nID;
        EXPECT_FALSE(MenuAction(nID)->isEnabled()) << nID;
    }
    EXPECT_TRUE(MenuAction(ID_APP_ABOUT)->isEnabled());
    EXPECT_TRUE(MenuAction(ID_FILE_CLOSE)->isEnabled());
    // The Window menu lists the open child, checked as the active one.
    QAction* pListed = MenuAction(AFX_IDM_FIRST_MDICHILD);
    ASSERT_NE(pListed, nullptr);
    // The child's place in the list is its mnemonic, so the first entry starts with "&1".
    EXPECT_EQ(pListed->text(), "&1 showcase.xml");
    EXPECT_TRUE(pListed->isChecked());

    auto* pTree = pSub->findChild<QTreeWidget*>();
    auto* pEvents = pSub->findChild<QListWidget*>();
    ASSERT_TRUE(pTree && pEvents);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
    // Goes through Text first, so that its page with "Ada" has been shown and must be gone again
    // once Buttons is chosen.
    for (const char* pszGroup : {"Text", "Buttons"})
    {
        QTreeWidgetItem* pItem = FindItem(*pTree, pszGroup);
        ASSERT_NE(pItem, nullptr) << pszGroup;
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                          pTree->visualItemRect(pItem).center());
        EXPECT_EQ(pTree->currentItem(), pItem) << pszGroup;
    }
    QPushButton* pHello = FindShown<QPushButton>(pSub, "Hello");
    ASSERT_NE(pHello, nullptr);
    EXPECT_EQ(FindShown<QLineEdit>(pSub, "Ada"), nullptr); // the Text group's went
    // The log numbers its lines from 1 with four digits. With 2 lines before the click, the new
    // one must be the third and read "0003, btnHello, Button.Click".
    const int nBefore = pEvents->count();
    QTest::mouseClick(pHello, Qt::LeftButton);
    const QStringList lines = Lines(*pEvents);
    // Stops the test if the click logged nothing or more than one line, before the last line is
    // read.
    ASSERT_EQ(lines.size(), nBefore + 1);
    EXPECT_EQ(lines.back(), QString::asprintf("%04d, btnHello, Button.Click", nBefore + 1));

    // Closing the child through its menu item takes its sub-window and menu away.
    MenuAction(ID_FILE_CLOSE)->trigger();
    // The sub-window was inside its own action's signal: it goes once Qt is back in its loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pArea->subWindowList().isEmpty());
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&View", "&Help"}));
}

TEST_F(Desktop, ACancelledFileDialogOpensNothing)
{
    // Must be started before the trigger, which does not return while the dialog is open. The
    // timer fires inside the dialog's own loop and closes whatever modal widget is active there.
    QTimer::singleShot(50,
                       []
                       {
                           if (auto* pDialog = QApplication::activeModalWidget())
                               pDialog->close();
                       });
    MenuAction(ID_FILE_OPEN)->trigger();
    EXPECT_TRUE(m_pWindow->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

TEST_F(Desktop, TheAboutBoxRunsModallyFromItsTemplateUntilItsOkButtonIsPressed)
{
    QStringList seen;
    bool bIcon = false;
    // The About box exists only while trigger() runs, so a timer looks for it every 10 ms from
    // within the modal loop. It is made on the heap because it ends itself with deleteLater once
    // the box has been answered.
    auto* pTimer = new QTimer;
    pTimer->setInterval(10);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer, &seen, &bIcon]
                     {
                         for (QWidget* pTop : QApplication::topLevelWidgets())
                         {
                             if (!pTop->isVisible() || pTop->windowTitle() != "About Brindlecove")
                                 continue;
                             for (QLabel* pLabel : pTop->findChildren<QLabel*>())
                             {
                                 // The label with the icon has no text, so only real lines of text
                                 // are collected and the picture is noted separately.
                                 if (!pLabel->text().isEmpty())
                                     seen.push_back(pLabel->text());
                                 bIcon = bIcon || !pLabel->pixmap().isNull();
                             }
                             if (QPushButton* pOk = FindShown<QPushButton>(pTop, "OK"))
                             {
                                 // The timer is inside its own signal here, so it may only be
                                 // deleted later, not at once. This comes before the click because
                                 // the click ends the dialog.
                                 pTimer->deleteLater();
                                 QTest::mouseClick(pOk, Qt::LeftButton);
                             }
                             // The click may have changed the set of top-level widgets, so the
                             // loop does not go on through the list it began with.
                             return;
                         }
                     });
    pTimer->start();
    MenuAction(ID_APP_ABOUT)->trigger();
    // Back from the modal loop: the dialog is gone and the main window is usable again.
    EXPECT_TRUE(seen.contains("Brindlecove Version 1.0"));
    // Two texts in all: the version line and one more. A second pass over the box would add them
    // again and fail here.
    EXPECT_EQ(seen.size(), 2);
    EXPECT_TRUE(bIcon);
    // The main window is disabled while a modal dialog runs and must be enabled again afterwards.
    EXPECT_TRUE(IsWindowEnabled(m_hMain));
    // The widget may still exist for a while after closing, so what counts is that it is not
    // visible.
    for (QWidget* pTop : QApplication::topLevelWidgets())
        EXPECT_FALSE(pTop->isVisible() && pTop->windowTitle() == "About Brindlecove");
}
