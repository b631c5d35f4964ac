#include <QMdiArea>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include "platform/core/CInput.h"
#include "platform/frames/AfxRes.h"
#include "tests/presenter/qt/DesktopFixture.h"
#include "tests/presenter/qt/display/XSession.h"
#include "tests/support/CaseName.h"

namespace
{
constexpr int kWaitMs = 15000;
constexpr UINT kShowCWndCount = 32771;

// What the window manager allows a person to do with a window (_NET_WM_ALLOWED_ACTIONS).
QString AllowedActions(const QWidget& top)
{
    QProcess xprop;
    xprop.start("xprop",
                {"-id", QString::number(top.windowHandle()->winId()), "_NET_WM_ALLOWED_ACTIONS"});
    xprop.waitForFinished(kWaitMs);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

// The shown top-level window with that title other than the main window, null when none shows.
QWidget* ShownDialog(const QString& strTitle)
{
    for (QWidget* pTop : QApplication::topLevelWidgets())
    {
        if (pTop->isVisible() && pTop->windowTitle() == strTitle &&
            !qobject_cast<QMainWindow*>(pTop))
            return pTop;
    }
    return nullptr;
}

struct ModalWindowCase
{
    const char* pszName;
    const char* pszTitle;
    bool bOpensFile;
    UINT nCommand;
};

const ModalWindowCase kModalWindows[] = {
    {"TheAboutBox", "About Brindlecove", false, ID_APP_ABOUT},
    {"TheWindowCountMessageBox", "Brindlecove", true, kShowCWndCount},
};

class ModalWindowOnDisplay : public DesktopFixture,
                             public ::testing::WithParamInterface<ModalWindowCase>
{
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow, kWaitMs));
    }
};
} // namespace

// A modal window keeps the size it was made with: the window manager offers a person neither
// maximizing nor resizing it, and a double-click on its title leaves it as it is.
TEST_P(ModalWindowOnDisplay, OffersNoMaximizeOrResize)
{
    const ModalWindowCase& c = GetParam();
    if (c.bOpensFile)
    {
        AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
        MenuAction(ID_FILE_OPEN)->trigger();
        ASSERT_EQ(m_pWindow->findChild<QMdiArea*>()->subWindowList().size(), 1);
    }
    QString strActions;
    QSize before;
    QSize after;
    bool bSeen = false;
    auto* pTimer = new QTimer;
    pTimer->setInterval(50);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [&]
                     {
                         QWidget* pTop = ShownDialog(c.pszTitle);
                         // The window manager has framed it once its frame has a title bar.
                         if (!pTop || pTop->geometry().top() <= pTop->frameGeometry().top())
                             return;
                         pTimer->deleteLater();
                         bSeen = true;
                         strActions = AllowedActions(*pTop);
                         before = pTop->size();
                         const QRect frame = pTop->frameGeometry();
                         const int nTitle = pTop->geometry().top() - frame.top();
                         (void)CXSession::XDoTool({"mousemove", QString::number(frame.left() + 30),
                                                   QString::number(frame.top() + nTitle / 2),
                                                   "click", "--repeat", "2", "--delay", "80", "1"});
                         // Time for a maximize to happen, if the window manager did one.
                         QTest::qWait(500);
                         after = pTop->size();
                         pTop->close();
                     });
    pTimer->start();
    if (c.nCommand == ID_APP_ABOUT)
        MenuAction(ID_APP_ABOUT)->trigger();
    else
        m_pPresenter->Deliver(m_hMain, [this, &c] { CInput::Command(m_hMain, c.nCommand); });
    ASSERT_TRUE(bSeen);
    EXPECT_FALSE(strActions.contains("_NET_WM_ACTION_MAXIMIZE")) << qPrintable(strActions);
    EXPECT_FALSE(strActions.contains("_NET_WM_ACTION_RESIZE")) << qPrintable(strActions);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalWindowOnDisplay, ::testing::ValuesIn(kModalWindows),
                         bctest::NamedBy(&ModalWindowCase::pszName));
