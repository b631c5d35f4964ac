// Brindlecove on the desktop: the application object on the Qt presenter. The window system
// stays the single source of truth; Qt's event loop drives it, each person's action is one
// input call (which drains the posted queue), and whatever other paths post is drained when
// Qt is about to wait.
#include <QApplication>
#include <cstring>
#include <iostream>

#include "apps/desktop/CQtSessionDriver.h"
#include "apps/session/CScriptRunner.h"
#include "definitions/DefinitionFile.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "shell/CControlHostApp.h"
#ifdef BC_HAVE_WEBENGINE
#include "presenter/qt/CQtWebEnginePeer.h"
#include "presenter/qt/QtWebEngineGuard.h"
#endif

namespace
{
// "--run SCRIPT": the session on the program as a person would have it, its output on the
// standard output; the status is the inspector's (0, or 2 when an action cannot be carried out).
int RunSession(const char* pszScript)
{
#ifdef BC_HAVE_WEBENGINE
    UseQtWebEngine();
#endif
    CQtSessionDriver driver;
    CScriptRunner runner(std::cout, driver);
    const bool bDone = runner.RunFile(pszScript);
    std::cout.flush();
    return bDone ? 0 : 2;
}
} // namespace

int main(int argc, char** argv)
{
#ifdef BC_HAVE_WEBENGINE
    PrepareQtWebEngine();
#endif
    QApplication qtApp(argc, argv);
    // The main frame's end is the program's end, not the last widget's.
    QApplication::setQuitOnLastWindowClosed(false);

    // Opening a FIFO waits for a writer and reading a pipe waits for its end; the window must
    // not hang on either, so such a file opens as one that cannot be read.
    SetNonRegularDefinitionFiles(ENonRegularFiles::Refuse);
    if (argc == 3 && std::strcmp(argv[1], "--run") == 0)
        return RunSession(argv[2]);

    CQtPresenter presenter;
    CQtServices services(presenter);
#ifdef BC_HAVE_WEBENGINE
    UseQtWebEngine();
#endif
    CControlHostApp app;
    if (!app.InitApplication() || !app.InitInstance())
        return 1;
    CQtMessageLoop loop(presenter, app);
    const int nResult = loop.Run();
    const int nExit = app.ExitInstance();
    return nExit != 0 ? nExit : nResult;
}
