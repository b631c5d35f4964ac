#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <sstream>

#include "apps/desktop/CQtSessionDriver.h"
#include "apps/session/CScriptRunner.h"
#include "platform/frames/AfxRes.h"
#include "presenter/qt/QtMenus.h"
#include "presenter/qt/QtPeerFactory.h"
#include "tests/support/CaseName.h"

namespace
{
// Short limits, so that a session that cannot finish ends soon.
constexpr int kNavigationMs = 300;
constexpr int kWaitingWindowMs = 300;
constexpr int kPollMs = 5;

// A web engine that takes every request and never finishes one.
std::unique_ptr<CQtPeer> MakeStalledWebView(HWND hWnd, QWidget* pParent)
{
    return std::make_unique<CQtPeer>(hWnd, new QLabel(pParent));
}

void StallTheWebEngine()
{
    SetQtWebViewMaker(&MakeStalledWebView);
}

// Once a file is open, Help > About is chosen outside the session's actions, as a person's
// hand would: a dialog that no action of the session answers.
void OpenADialogNoActionAnswers()
{
    auto* pTimer = new QTimer;
    pTimer->setInterval(kPollMs);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer]
                     {
                         for (QWidget* pTop : QApplication::topLevelWidgets())
                         {
                             auto* pWindow = qobject_cast<QMainWindow*>(pTop);
                             auto* pArea = pWindow ? pWindow->findChild<QMdiArea*>() : nullptr;
                             if (!pArea || pArea->subWindowList().isEmpty())
                                 continue;
                             pTimer->deleteLater();
                             pTimer->stop();
                             if (QAction* pAbout =
                                     FindCommandAction(pWindow->menuBar()->actions(), ID_APP_ABOUT))
                                 pAbout->trigger();
                             return;
                         }
                     });
    pTimer->start();
}

struct UnfinishedSessionCase
{
    const char* pszName;
    void (*pfnArrange)();
    const char* pszScript;
    // The error the session ends with, on the line of the action it stopped at.
    const char* pszError;
};

const UnfinishedSessionCase kUnfinishedSessions[] = {
    {"a navigation that never finishes", &StallTheWebEngine,
     "open examples/showcase.xml\nselect Web\ncount\n",
     "session:2: error: a web view did not finish its navigation within 0.3 s\n"},
    {"a dialog that no action answers", &OpenADialogNoActionAnswers,
     "open examples/showcase.xml\ncount\n",
     "session:1: error: a window that waits for a person (\"About Brindlecove\") was left open "
     "for 0.3 s and closed\n"},
};

class UnfinishedSession : public ::testing::TestWithParam<UnfinishedSessionCase>
{
protected:
    void TearDown() override { SetQtWebViewMaker(nullptr); }
};
} // namespace

// A session whose program does not settle ends with a clear error at the action it stopped at,
// within the driver's limits, runs none of the actions after it, and leaves nothing open.
TEST_P(UnfinishedSession, EndsWithAClearErrorAndClosesEverything)
{
    const UnfinishedSessionCase& c = GetParam();
    c.pfnArrange();
    std::ostringstream out;
    {
        CQtSessionDriver driver;
        driver.SetTimeouts(kNavigationMs, kWaitingWindowMs);
        CScriptRunner runner(out, driver);
        EXPECT_FALSE(runner.RunText(c.pszScript, "session", BC_SOURCE_DIR));
    }
    const std::string strOut = out.str();
    ASSERT_GE(strOut.size(), std::string(c.pszError).size()) << strOut;
    EXPECT_EQ(strOut.substr(strOut.size() - std::string(c.pszError).size()), c.pszError);
    EXPECT_EQ(strOut.find("Total CWnd Count"), std::string::npos) << strOut;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* pTop : QApplication::topLevelWidgets())
        EXPECT_FALSE(pTop->isVisible()) << qPrintable(pTop->windowTitle());
}

INSTANTIATE_TEST_SUITE_P(Sessions, UnfinishedSession, ::testing::ValuesIn(kUnfinishedSessions),
                         bctest::NamedBy(&UnfinishedSessionCase::pszName));
