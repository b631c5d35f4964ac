#ifdef BC_HAVE_WEBENGINE
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <QWindow>

#include "platform/frames/AfxRes.h"
#include "presenter/qt/CQtWebEnginePeer.h"
#include "presenter/qt/QtPeerFactory.h"
#include "tests/presenter/qt/DesktopFixture.h"
#include "tests/presenter/qt/PopupMenu.h"

namespace
{
// The web engine starts its own processes: a loaded machine may take its time.
constexpr int kWaitMs = 30000;

// The program with Qt WebEngine, as main() sets it up.
class WebViewOnDisplay : public DesktopFixture
{
protected:
    void SetUp() override
    {
        UseQtWebEngine();
        DesktopFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow, kWaitMs));
    }

    void TearDown() override
    {
        DesktopFixture::TearDown();
        SetQtWebViewMaker(nullptr);
        SetQtMainWindowPreparer(nullptr);
    }

    // The showcase's web group, once its page has loaded.
    QWebEngineView* ShowWebGroup()
    {
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        QMdiSubWindow* pChild = m_pWindow->findChild<QMdiArea*>()->activeSubWindow();
        if (!pChild)
            return nullptr;
        auto* pTree = pChild->findChild<QTreeWidget*>();
        const QList<QTreeWidgetItem*> found = pTree->findItems("Web", Qt::MatchExactly);
        if (found.isEmpty())
            return nullptr;
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {},
                          pTree->visualItemRect(found.front()).center());
        // The page is shown once its navigation is logged.
        auto* pEvents = pChild->findChild<QListWidget*>();
        if (!QTest::qWaitFor(
                [pChild, pEvents]
                {
                    auto* pView = pChild->findChild<QWebEngineView*>();
                    return pView && pView->isVisible() && pEvents->count() > 0;
                },
                kWaitMs))
            return nullptr;
        return pChild->findChild<QWebEngineView*>();
    }
};
} // namespace

// Showing the first web view keeps the main window's X window: Qt does not destroy and remake it
// for the engine's surface, which a window manager would see as a window that goes and comes.
TEST_F(WebViewOnDisplay, TheFirstWebViewKeepsTheMainWindowsXWindow)
{
    const WId before = m_pWindow->windowHandle()->winId();
    ASSERT_NE(ShowWebGroup(), nullptr);
    EXPECT_EQ(m_pWindow->windowHandle()->winId(), before);
}

// A right click on the page shows the engine's menu, not the view's, and nothing in it stores.
TEST_F(WebViewOnDisplay, ARightClickOnThePageShowsTheEnginesMenu)
{
    QWebEngineView* pView = ShowWebGroup();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->focusProxy(), nullptr);
    QStringList seen;
    AnswerNextPopupMenu(QString(), &seen);
    QTest::mouseClick(pView->focusProxy(), Qt::RightButton, {},
                      QPoint(pView->width() / 2, pView->height() - 20));
    (void)QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); },
                          kWaitMs);
    const std::string strSeen = seen.join(',').toStdString();
    EXPECT_TRUE(seen.contains("Reload")) << strSeen;
    EXPECT_FALSE(seen.contains("Clear Event List")) << strSeen;
    EXPECT_FALSE(seen.contains("Save page")) << strSeen;
}
// A click on the page gives the web view the window system's focus and leaves Qt's in the page, so
// the keys reach it: those that ask for a context menu show the engine's, not the view's.
TEST_F(WebViewOnDisplay, AClickOnThePageKeepsTheFocusThereForTheKeys)
{
    QWebEngineView* pView = ShowWebGroup();
    ASSERT_NE(pView, nullptr);
    QWidget* pPage = pView->focusProxy();
    ASSERT_NE(pPage, nullptr);
    QTest::mouseClick(pPage, Qt::LeftButton, {}, QPoint(pView->width() / 2, pView->height() - 20));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_pPresenter->WidgetOf(::GetFocus()) == pView; }, kWaitMs))
        << ::GetClassName(::GetFocus());
    // Qt's own moves of the focus are put right once it is back in its loop.
    QTest::qWait(200);
    EXPECT_EQ(QApplication::focusWidget(), pPage);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Menu, Qt::NoModifier}};
    for (const auto& press : keys)
    {
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        QStringList seen;
        AnswerNextPopupMenu(QString(), &seen);
        QTest::keyClick(pFocus, press.key, press.modifiers);
        (void)QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); },
                              kWaitMs);
        const std::string strSeen = seen.join(',').toStdString();
        EXPECT_TRUE(seen.contains("Reload")) << press.key << ": " << strSeen;
        EXPECT_FALSE(seen.contains("Clear Event List")) << press.key << ": " << strSeen;
    }
}
#endif
