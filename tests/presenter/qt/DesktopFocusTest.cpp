#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include "platform/frames/AfxRes.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
QCheckBox* CheckBox(QWidget* pRoot, const QString& strText)
{
    for (QCheckBox* pBox : pRoot->findChildren<QCheckBox*>())
    {
        if (pBox->isVisible() && pBox->text() == strText)
            return pBox;
    }
    return nullptr;
}
} // namespace

// The showcase opened through the file dialog, its main window active.
class DesktopFocus : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
        m_pSub = m_pWindow->findChild<QMdiArea*>()->activeSubWindow();
        ASSERT_NE(m_pSub, nullptr);
    }

    QMdiSubWindow* m_pSub = nullptr;
};

// Where Tab took the focus is drawn as keyboard focus; a click's focus is not.
TEST_F(DesktopFocus, FocusMovedByTabIsShownAsKeyboardFocus)
{
    QMdiSubWindow* pSub = m_pSub;
    QCheckBox* pBold = CheckBox(pSub, "Bold");
    QCheckBox* pItalic = CheckBox(pSub, "Italic");
    ASSERT_TRUE(pBold && pItalic);

    // The program puts the focus on Bold, as a group switch gives it back.
    const HWND hBold = WindowWithText(m_hMain, "Bold");
    ASSERT_TRUE(IsWindow(hBold));
    m_pPresenter->Deliver(hBold, [hBold] { ::SetFocus(hBold); });
    ASSERT_EQ(m_pWindow->focusWidget(), pBold);
    EXPECT_FALSE(m_pWindow->testAttribute(Qt::WA_KeyboardFocusChange));

    QTest::keyClick(pBold, Qt::Key_Tab);
    EXPECT_EQ(m_pWindow->focusWidget(), pItalic);
    EXPECT_TRUE(m_pWindow->testAttribute(Qt::WA_KeyboardFocusChange));
    // Space toggles the box the focus shows.
    const bool bBefore = pItalic->isChecked();
    QTest::keyClick(pItalic, Qt::Key_Space);
    EXPECT_NE(pItalic->isChecked(), bBefore);

    // A click in the tree moves the focus by the mouse: no focus frame.
    auto* pTree = pSub->findChild<QTreeWidget*>();
    ASSERT_NE(pTree, nullptr);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                      pTree->visualItemRect(pTree->topLevelItem(0)).center());
    EXPECT_EQ(m_pWindow->focusWidget(), pTree);
    EXPECT_FALSE(m_pWindow->testAttribute(Qt::WA_KeyboardFocusChange));
}

// The edit's own menu is open when the person clicks the event list (on a desktop the click that
// closes a menu goes on to the window under it): the window system's focus moves to the list
// while the menu has the keyboard, and once the menu closes Qt's focus follows it, instead of
// going back to the edit, which would show its focus frame with the focus elsewhere.
TEST_F(DesktopFocus, AfterAMenuClosesQtsFocusIsWhereTheWindowSystemMovedIt)
{
    QMdiSubWindow* pSub = m_pSub;
    auto* pTree = pSub->findChild<QTreeWidget*>();
    auto* pEvents = pSub->findChild<QListWidget*>();
    ASSERT_TRUE(pTree && pEvents);
    ClickTreeItem(*pTree, "Text");
    const HWND hName = WindowWithText(m_hMain, "Ada");
    auto* pName = qobject_cast<QLineEdit*>(m_pPresenter->WidgetOf(hName));
    ASSERT_NE(pName, nullptr);
    QTest::mouseClick(pName, Qt::LeftButton);
    ASSERT_TRUE(pName->hasFocus());

    // Shift+F10: a menu of the edit's own, which Qt shows without waiting for it to close.
    QTest::keyClick(pName, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::mouseClick(pEvents->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(m_pPresenter->WidgetOf(::GetFocus()), pEvents);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    // The desktop makes the main window active again once the menu has gone.
    QCoreApplication::processEvents();
    m_pWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
    EXPECT_TRUE(QTest::qWaitFor([pEvents] { return QApplication::focusWidget() == pEvents; }));
    EXPECT_FALSE(pName->hasFocus());
}
