#include <QMdiArea>
#include <QStatusBar>
#include <QTest>

#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
RECT WindowRectIn(HWND hWnd, HWND hParent)
{
    RECT r;
    ::GetWindowRect(hWnd, &r);
    POINT origin{0, 0};
    ::ClientToScreen(hParent, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

struct WindowSize
{
    const char* pszName;
    int cx;
    int cy;
};

class DesktopWindowSize : public DesktopFixture, public ::testing::WithParamInterface<WindowSize>
{
};

using DesktopWindow = DesktopFixture;

const WindowSize kSizes[] = {
    {"Larger", 1100, 760},
    {"Smaller", 520, 330},
};
} // namespace

// A person (or the desktop, maximizing) gives the main window another size: the frame hears of
// it as its own new size and lays out its bars and its MDI client again.
TEST_P(DesktopWindowSize, TheFrameAndItsBarsFollowTheMainWindowsNewSize)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow));
    m_pWindow->resize(GetParam().cx, GetParam().cy);
    QWidget* pClient = m_pWindow->centralWidget();
    RECT client{};
    // The size reaches the window system once Qt is back in its loop.
    (void)QTest::qWaitFor(
        [&]
        {
            ::GetClientRect(m_hMain, &client);
            return client.right == pClient->width() && client.bottom == pClient->height() &&
                   m_pWindow->size() == QSize(GetParam().cx, GetParam().cy);
        },
        2000);
    EXPECT_EQ(m_pWindow->size(), QSize(GetParam().cx, GetParam().cy));
    EXPECT_EQ(client.right, pClient->width());
    EXPECT_EQ(client.bottom, pClient->height());
    EXPECT_EQ(pClient->height(), GetParam().cy - m_pWindow->menuBar()->height());

    // The status bar stands at the bottom of the client area, the MDI client fills what the
    // bars leave, and the widgets stand where the windows are.
    const HWND hStatus = ::GetDlgItem(m_hMain, AFX_IDW_STATUS_BAR);
    const HWND hMdi = dynamic_cast<CMDIFrameWnd*>(m_pApp->m_pMainWnd)->m_hWndMDIClient;
    ASSERT_TRUE(IsWindow(hStatus) && IsWindow(hMdi));
    const RECT status = WindowRectIn(hStatus, m_hMain);
    const RECT mdi = WindowRectIn(hMdi, m_hMain);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.right - status.left, client.right);
    EXPECT_EQ(mdi.bottom, status.top);
    EXPECT_EQ(mdi.right - mdi.left, client.right);
    QWidget* pArea = m_pPresenter->WidgetOf(hMdi);
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->geometry(),
              QRect(mdi.left, mdi.top, mdi.right - mdi.left, mdi.bottom - mdi.top));
    QWidget* pStatusWidget = m_pPresenter->WidgetOf(hStatus);
    ASSERT_NE(pStatusWidget, nullptr);
    EXPECT_EQ(pStatusWidget->geometry().bottom() + 1, pClient->height());
}

INSTANTIATE_TEST_SUITE_P(Resized, DesktopWindowSize, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<WindowSize>& info)
                         { return std::string(info.param.pszName); });

TEST_F(DesktopWindow, AsksNoMinimumBeyondWhatItsBarsNeed)
{
    // The window starts at its default size; it can still be made much smaller.
    EXPECT_LT(m_pWindow->minimumSizeHint().width(), 300);
    EXPECT_LT(m_pWindow->minimumSizeHint().height(), 200);
    EXPECT_LT(m_pWindow->minimumSize().width(), 300);
    EXPECT_LT(m_pWindow->minimumSize().height(), 200);
}
