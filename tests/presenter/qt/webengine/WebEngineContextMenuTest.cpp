/*
 * Drives a live web view with a guarded page and checks which entries its context menu offers. The
 * fixture loads a small page holding a link and an image, and the tests then right-click or press
 * the menu keys on the view's focus proxy. Each test arms AnswerNextPopupMenu before it sends the
 * input, then runs events until entries have been collected and no popup is open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <memory>

#include "presenter/qt/QtWebEngineGuard.h"
#include "tests/presenter/qt/PopupMenu.h"

namespace
{
// Matches part of an entry and ignores case, so "Save image as" is caught by "Save".
bool StoresSomething(const QString& strEntry)
{
    for (const char* pszWord : {"Save", "Download", "Source", "Inspect", "New tab", "New window"})
    {
        if (strEntry.contains(pszWord, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

class WebEngineContextMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_view->setPage(NewGuardedWebEnginePage(m_view.get()));
        UseGuardedContextMenu(*m_view);
        m_view->resize(400, 300);
        QSignalSpy loaded(m_view.get(), &QWebEngineView::loadFinished);
        // With no margin, the link fills the top 40 pixels and the image the 60 by 60 square below
        // it, y 40 to 100. The points clicked in the tests depend on this: (20, 20) is the link,
        // (30, 70) the image and (200, 250) the bare page.
        m_view->setHtml(
            "<body style='margin:0'><a href='https://example.invalid/'"
            " style='display:block;height:40px'>a link</a>"
            "<img src='data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs='"
            " style='display:block;width:60px;height:60px'></body>");
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        ASSERT_TRUE(loaded.wait(20000));
        // The tests send their mouse and key events to this widget, so they cannot go on without
        // it.
        ASSERT_NE(m_view->focusProxy(), nullptr);
    }

    // The view and its closed menus are gone, with what the engine made for them, before the
    // next test counts the windows there are.
    void TearDown() override
    {
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(100);
    }

    // The entries of the menu that a right click at pt shows.
    QStringList MenuAt(const QPoint& pt)
    {
        // Stays empty when no menu comes within the 10 seconds, because the result of the wait is
        // dropped; the caller has to notice that.
        QStringList seen;
        AnswerNextPopupMenu(QString(), &seen);
        QTest::mouseClick(m_view->focusProxy(), Qt::RightButton, {}, pt);
        (void)QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); },
                              10000);
        return seen;
    }

    std::unique_ptr<QWebEngineView> m_view = std::make_unique<QWebEngineView>();
};
} // namespace

TEST_F(WebEngineContextMenu, TheEngineMenuShowsWithNothingThatStores)
{
    struct Place
    {
        const char* pszName;
        QPoint pt;
        const char* pszExpected;
    };
    for (const Place& place : {Place{"the page", QPoint(200, 250), "Reload"},
                               Place{"a link", QPoint(20, 20), "Copy link address"},
                               Place{"an image", QPoint(30, 70), "Copy image"}})
    {
        SCOPED_TRACE(place.pszName);
        const QStringList seen = MenuAt(place.pt);
        const QString strSeen = seen.join(',');
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [&](const QString& s)
                                { return s.contains(place.pszExpected, Qt::CaseInsensitive); }))
            << strSeen.toStdString();
        // An empty list would pass this check, so it only means something together with the one
        // above, which needs an entry to be there.
        EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), StoresSomething))
            << strSeen.toStdString();
    }
}

TEST_F(WebEngineContextMenu, TheMenuKeysShowTheEngineMenu)
{
    m_view->activateWindow();
    m_view->focusProxy()->setFocus();
    for (const QKeyCombination& keys :
         {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)})
    {
        QStringList seen;
        AnswerNextPopupMenu(QString(), &seen);
        QTest::keyClick(m_view->focusProxy(), keys.key(), keys.keyboardModifiers());
        (void)QTest::qWaitFor([&] { return !seen.isEmpty() && !QApplication::activePopupWidget(); },
                              10000);
        // Compares whole entries with their case, unlike the partial match in the test above.
        EXPECT_TRUE(seen.contains("Reload")) << seen.join(',').toStdString();
        EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), StoresSomething));
    }
}
