/*
 * Drives real mouse and key events through the desktop window to check which context menu opens
 * and what its chosen entry acts on. Both tests open the showcase document as an MDI child, then
 * click a tree item to bring up the controls they need. A scripted answer has to be set up before
 * the event that opens a dialog or menu, because it is that answer which picks the entry and
 * records the texts seen.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIChildWnd.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "shell/ShellIds.h"
#include "tests/presenter/qt/DesktopFixture.h"
#include "tests/presenter/qt/PopupMenu.h"

namespace
{
class DesktopContextMenu : public DesktopFixture
{
protected:
    QMdiSubWindow* OpenShowcase()
    {
        auto* pArea = m_pWindow->findChild<QMdiArea*>();
        const qsizetype nBefore = pArea->subWindowList().size();
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        // Without the count check, a failed open would return the child that was already active.
        // With one child open, the count must go from 1 to 2.
        if (pArea->subWindowList().size() != nBefore + 1)
            return nullptr;
        return pArea->activeSubWindow();
    }
};
} // namespace

TEST_F(DesktopContextMenu, ARightClickInAnInactiveChildsEventListClearsThatList)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
    QMdiSubWindow* pFirst = OpenShowcase();
    ASSERT_NE(pFirst, nullptr);
    auto* pFirstEvents = pFirst->findChild<QListWidget*>();
    ASSERT_NE(pFirstEvents, nullptr);
    const auto* pMdi = dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd);
    // Taken before the second open, while the first child is still the active one.
    const HWND hFirst = pMdi->MDIGetActive()->GetSafeHwnd();
    // Something to clear: a click on the first child's button.
    auto* pTree = pFirst->findChild<QTreeWidget*>();
    // Without Qt::MatchRecursive only top-level items are searched.
    const QList<QTreeWidgetItem*> found = pTree->findItems("Buttons", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                      pTree->visualItemRect(found.front()).center());
    for (QPushButton* pButton : pFirst->findChildren<QPushButton*>())
    {
        if (pButton->isVisible() && pButton->text() == "Hello")
            QTest::mouseClick(pButton, Qt::LeftButton);
    }
    ASSERT_GT(pFirstEvents->count(), 0);

    QMdiSubWindow* pSecond = OpenShowcase();
    ASSERT_NE(pSecond, nullptr);
    // The first child must be inactive here, or the later check that the right click activated it
    // would pass without proving anything.
    ASSERT_NE(pMdi->MDIGetActive()->GetSafeHwnd(), hFirst);

    QStringList seen;
    AnswerNextPopupMenu("Clear Event List", &seen);
    QTest::mouseClick(pFirstEvents->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_EQ(seen, (QStringList{"Show CWnd Count", "Clear Event List"}));
    EXPECT_EQ(pMdi->MDIGetActive()->GetSafeHwnd(), hFirst);
    EXPECT_EQ(pFirstEvents->count(), 0);
}

TEST_F(DesktopContextMenu, AnEditShowsItsOwnMenuFromTheMenuKey)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
    QMdiSubWindow* pChild = OpenShowcase();
    ASSERT_NE(pChild, nullptr);
    auto* pTree = pChild->findChild<QTreeWidget*>();
    const QList<QTreeWidgetItem*> found = pTree->findItems("Text", Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                      pTree->visualItemRect(found.front()).center());
    QLineEdit* pName = nullptr;
    for (QLineEdit* pEdit : pChild->findChildren<QLineEdit*>())
    {
        // Visibility matters as well as text, since findChildren also returns edits that are not
        // shown.
        if (pEdit->isVisible() && pEdit->text() == "Ada")
            pName = pEdit;
    }
    ASSERT_NE(pName, nullptr);
    QTest::mouseClick(pName, Qt::LeftButton);
    ASSERT_EQ(pName->window()->focusWidget(), pName);

    for (const QKeyCombination& keys :
         {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)})
    {
        // A fresh list for each key, so the wait below cannot be satisfied by entries from the
        // previous pass.
        QStringList seen;
        AnswerNextPopupMenu("Select All", &seen);
        QTest::keyClick(pName, keys.key(), keys.keyboardModifiers());
        // A line edit pops its menu up without waiting for it.
        (void)QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); },
                              2000);
        EXPECT_TRUE(seen.contains("Paste")) << seen.join(',').toStdString();
        EXPECT_FALSE(seen.contains("Clear Event List"));
        EXPECT_EQ(pName->selectedText(), "Ada");
        // Clears the selection so that the Shift+F10 pass has to select "Ada" again itself.
        pName->deselect();
    }
}
