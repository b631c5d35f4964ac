/*
 * Sends the keys a person would use for the menu bar and checks which menu opens, which item is
 * highlighted, what the status bar says and where the focus ends. Press sends a key to whatever
 * Keyboard finds at that moment, so a row of presses follows the focus from the window into a menu
 * and out again. OpenMenu and HighlightedItem read the result from Qt's active popup. The
 * parameterized test runs its table of keys with and without an open child, since a child brings
 * its own menus and takes the focus.
 */
#include <QMdiArea>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

#include "platform/frames/AfxRes.h"
#include "presenter/qt/QtMenus.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
class DesktopMenuKeys : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
    }

    void TearDown() override
    {
        // Closing one popup can leave another active below it, so the loop asks again until there
        // is none. It runs before the fixture is taken down, also after a test that failed with a
        // menu open.
        while (QWidget* pPopup = QApplication::activePopupWidget())
            pPopup->close();
        DesktopFixture::TearDown();
    }

    // The widget that has the keyboard now, where a person's keys go.
    QWidget* Keyboard() const
    {
        // QTest hands a key straight to the widget it is given, so the choice Qt makes for real
        // keys is made here: an open popup comes first, then the window's focus widget, then the
        // window itself.
        if (QWidget* pPopup = QApplication::activePopupWidget())
            return pPopup;
        QWidget* pFocus = m_pWindow->focusWidget();
        return pFocus ? pFocus : m_pWindow;
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(Keyboard(), key, modifiers);
    }

    // The item highlighted in the open menu. A menu reached with the arrows has its first item
    // highlighted, or gets it with Down.
    QString HighlightedItem() const
    {
        // Not a mere query: with nothing highlighted it presses Down, which moves the highlight in
        // the open menu. Empty when no menu is open or no item can be highlighted.
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return QString();
        if (!pMenu->activeAction())
            Press(Qt::Key_Down);
        return pMenu->activeAction() ? pMenu->activeAction()->text() : QString();
    }

    // The title keeps its mnemonic mark, as in "&File". An empty string means that no menu is
    // open, which is what tests compare with after Escape.
    static QString OpenMenu()
    {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return pMenu ? pMenu->title() : QString();
    }

    // A click on the first item puts the focus deep inside the child, so that a key must get from
    // there to the menu bar of the main window.
    void OpenShowcaseWithTheFocusInTheTree()
    {
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow));
        auto* pTree = m_pWindow->findChild<QMdiArea*>()->findChild<QTreeWidget*>();
        ASSERT_NE(pTree, nullptr);
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                          pTree->visualItemRect(pTree->topLevelItem(0)).center());
        ASSERT_EQ(pTree->window()->focusWidget(), pTree);
    }
};

struct MenuKeyCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* pszName;
    bool bChildOpen;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* pszMenu;
};

class DesktopMenuKey : public DesktopMenuKeys, public ::testing::WithParamInterface<MenuKeyCase>
{
};

const MenuKeyCase kMenuKeys[] = {
    {"AltFOpensFile", false, Qt::Key_F, Qt::AltModifier, "&File"},
    {"AltHOpensHelp", false, Qt::Key_H, Qt::AltModifier, "&Help"},
    {"F10EntersTheBar", false, Qt::Key_F10, Qt::NoModifier, "&File"},
    {"AltWInAChildOpensWindow", true, Qt::Key_W, Qt::AltModifier, "&Window"},
    {"AltEInAChildOpensEdit", true, Qt::Key_E, Qt::AltModifier, "&Edit"},
    {"F10InAChildEntersTheBar", true, Qt::Key_F10, Qt::NoModifier, "&File"},
};
} // namespace

TEST_P(DesktopMenuKey, OpensItsMenuWhereverTheFocusIs)
{
    if (GetParam().bChildOpen)
        OpenShowcaseWithTheFocusInTheTree();
    Press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(OpenMenu(), GetParam().pszMenu);
    // Opened from the keyboard, on its first item, which Enter would choose.
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(pMenu, nullptr);
    const QList<QAction*> items = pMenu->actions();
    // A menu whose items are all disabled or separators has nothing to highlight, so the
    // expectation depends on the items: a highlighted one exactly when at least one can be chosen.
    const bool bAnyEnabled =
        std::any_of(items.begin(), items.end(),
                    [](QAction* pItem) { return !pItem->isSeparator() && pItem->isEnabled(); });
    EXPECT_EQ(pMenu->activeAction() != nullptr, bAnyEnabled);
    Press(Qt::Key_Escape);
    EXPECT_EQ(OpenMenu(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopMenuKey, ::testing::ValuesIn(kMenuKeys),
                         [](const ::testing::TestParamInfo<MenuKeyCase>& info)
                         { return std::string(info.param.pszName); });

TEST_F(DesktopMenuKeys, AltAloneEntersTheBarAndTheArrowsAndEnterChoose)
{
    // Press and release are sent apart, because Alt enters the bar only when it is let go with no
    // other key in between.
    QTest::keyPress(Keyboard(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(Keyboard(), Qt::Key_Alt, Qt::NoModifier);
    (void)QTest::qWaitFor([] { return !OpenMenu().isEmpty(); }, 1000);
    EXPECT_EQ(OpenMenu(), "&File");
    // Right goes to the next menu; Enter chooses its first item, "Toolbar".
    Press(Qt::Key_Right);
    EXPECT_EQ(OpenMenu(), "&View");
    auto* pToolBar = m_pWindow->findChild<QToolBar*>();
    ASSERT_NE(pToolBar, nullptr);
    // The command toggles the toolbar, so it must be visible first for the check at the end to
    // mean anything.
    ASSERT_TRUE(pToolBar->isVisible());
    EXPECT_EQ(HighlightedItem(), "&Toolbar");
    Press(Qt::Key_Return);
    EXPECT_EQ(OpenMenu(), "");
    EXPECT_FALSE(pToolBar->isVisible());
}

TEST_F(DesktopMenuKeys, AltWithAnotherKeyDoesNotEnterTheBar)
{
    // No menu title has Q as its mnemonic, so a menu that opens here could only come from the
    // release of Alt.
    QTest::keyPress(Keyboard(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(Keyboard(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyRelease(Keyboard(), Qt::Key_Alt, Qt::NoModifier);
    // Leaves time for a menu that would open late; without the wait the check could pass too
    // early.
    QTest::qWait(20);
    EXPECT_EQ(OpenMenu(), "");
}

TEST_F(DesktopMenuKeys, TheBarAndItsMenusUnderlineTheirMnemonics)
{
    QMenuBar* pBar = m_pWindow->menuBar();
    EXPECT_EQ(pBar->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, pBar), 1);
    for (QAction* pAction : pBar->actions())
    {
        ASSERT_NE(pAction->menu(), nullptr);
        // The same style object is expected for each menu, not just one that behaves alike.
        EXPECT_EQ(pAction->menu()->style(), QtMenuStyle());
    }
}

// The status bar tells what the highlighted item does, also once the arrows have gone on to the
// next menu, and says "Ready" again when the menus close.
TEST_F(DesktopMenuKeys, TheStatusBarShowsThePromptOfTheItemTheKeysHighlight)
{
    const HWND hStatusBar = ::GetDlgItem(m_hMain, AFX_IDW_STATUS_BAR);
    ASSERT_TRUE(::IsWindow(hStatusBar));
    Press(Qt::Key_F, Qt::AltModifier);
    QTest::qWait(20);
    EXPECT_EQ(::GetWindowText(hStatusBar), "Open XML file");
    Press(Qt::Key_Right);
    ASSERT_EQ(HighlightedItem(), "&Toolbar");
    QTest::qWait(20);
    EXPECT_EQ(::GetWindowText(hStatusBar), "Show or hide the toolbar");
    // The first Escape goes to the open menu; the second goes to whatever has the keyboard then,
    // since Press looks it up anew.
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(OpenMenu(), "");
    EXPECT_EQ(::GetWindowText(hStatusBar), "Ready");
}

TEST_F(DesktopMenuKeys, AClickAfterEscapeLeftTheBarGivesTheFocusToWhatWasClicked)
{
    OpenShowcaseWithTheFocusInTheTree();
    Press(Qt::Key_W, Qt::AltModifier);
    ASSERT_EQ(OpenMenu(), "&Window");
    Press(Qt::Key_Escape);
    ASSERT_EQ(OpenMenu(), "");
    auto* pTree = m_pWindow->findChild<QMdiArea*>()->findChild<QTreeWidget*>();
    // The second item, not the one the helper clicked, so that the click also changes the
    // selection.
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                      pTree->visualItemRect(pTree->topLevelItem(1)).center());
    EXPECT_EQ(pTree->window()->focusWidget(), pTree);
}
