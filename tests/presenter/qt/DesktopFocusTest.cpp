#include <QCheckBox>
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
// The window below hRoot that shows the text, searched depth first.
HWND WindowWithText(HWND hRoot, const char* pszText)
{
    for (HWND h = ::GetWindow(hRoot, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (::GetWindowText(h) == pszText && ::IsWindowVisible(h))
            return h;
        if (const HWND hFound = WindowWithText(h, pszText))
            return hFound;
    }
    return nullptr;
}
} // namespace

using DesktopFocus = DesktopFixture;

// Where Tab took the focus is drawn as keyboard focus; a click's focus is not.
TEST_F(DesktopFocus, FocusMovedByTabIsShownAsKeyboardFocus)
{
    AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
    MenuAction(ID_FILE_OPEN)->trigger();
    m_pWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
    QMdiSubWindow* pSub = m_pWindow->findChild<QMdiArea*>()->activeSubWindow();
    ASSERT_NE(pSub, nullptr);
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
