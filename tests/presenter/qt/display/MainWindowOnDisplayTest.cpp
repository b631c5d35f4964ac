#include <QTest>
#include <QWindow>

#include "tests/presenter/qt/DesktopFixture.h"
#include "tests/presenter/qt/display/XSession.h"

namespace
{
// Long enough for a loaded machine; a passing test waits only as long as the desktop takes.
constexpr int kWaitMs = 15000;

class MainWindowOnDisplay : public DesktopFixture
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow, kWaitMs));
        // The window manager has framed the window once its frame has a title bar.
        ASSERT_TRUE(QTest::qWaitFor([this] { return TitleBarHeight() > 0; }, kWaitMs));
    }

    int TitleBarHeight() const
    {
        return m_pWindow->geometry().top() - m_pWindow->frameGeometry().top();
    }

    // A person double-clicks the middle of the title bar.
    void DoubleClickTitle() const
    {
        const QRect frame = m_pWindow->frameGeometry();
        const QPoint title(frame.center().x(), frame.top() + TitleBarHeight() / 2);
        ASSERT_TRUE(
            CXSession::XDoTool({"mousemove", QString::number(title.x()), QString::number(title.y()),
                                "click", "--repeat", "2", "--delay", "80", "1"}));
    }

    // Waits until the window system's frame has the widget's client size, and answers it.
    QSize FrameClientSize(const QSize& wanted) const
    {
        RECT client{};
        (void)QTest::qWaitFor(
            [&]
            {
                ::GetClientRect(m_hMain, &client);
                return m_pWindow->centralWidget()->size() == wanted &&
                       QSize(client.right, client.bottom) == wanted;
            },
            kWaitMs);
        return QSize(client.right, client.bottom);
    }
};
} // namespace

TEST_F(MainWindowOnDisplay, MaximizesAndRestoresFromItsTitleBarWithTheFrameFollowing)
{
    const QSize normal = m_pWindow->size();
    DoubleClickTitle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pWindow->isMaximized(); }, kWaitMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_pWindow->size().width() > normal.width(); }, kWaitMs));
    const QSize maximized = m_pWindow->centralWidget()->size();
    EXPECT_EQ(FrameClientSize(maximized), maximized);
    EXPECT_GT(maximized.height(), normal.height());

    DoubleClickTitle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_pWindow->isMaximized(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_pWindow->size() == normal; }, kWaitMs));
    EXPECT_EQ(FrameClientSize(m_pWindow->centralWidget()->size()),
              m_pWindow->centralWidget()->size());
}

TEST_F(MainWindowOnDisplay, GrowsWhenTheWindowManagerResizesIt)
{
    const QString strWindow = QString::number(m_pWindow->windowHandle()->winId());
    ASSERT_TRUE(CXSession::XDoTool({"windowsize", strWindow, "1000", "760"}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pWindow->size() == QSize(1000, 760); }, kWaitMs));
    // The client area takes the whole new width, and the frame has it too.
    EXPECT_EQ(m_pWindow->centralWidget()->width(), 1000);
    EXPECT_EQ(FrameClientSize(m_pWindow->centralWidget()->size()),
              m_pWindow->centralWidget()->size());
}

TEST_F(MainWindowOnDisplay, MinimizesAndComesBack)
{
    const QString strWindow = QString::number(m_pWindow->windowHandle()->winId());
    ASSERT_TRUE(CXSession::XDoTool({"windowminimize", strWindow}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_pWindow->isMinimized(); }, kWaitMs));
    ASSERT_TRUE(CXSession::XDoTool({"windowactivate", strWindow}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_pWindow->isMinimized(); }, kWaitMs));
    EXPECT_EQ(FrameClientSize(m_pWindow->centralWidget()->size()),
              m_pWindow->centralWidget()->size());
}
