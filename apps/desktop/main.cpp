// Brindlecove on the desktop: the application object on the Qt presenter. The window system
// stays the single source of truth; Qt's event loop drives it, each person's action is one
// input call (which drains the posted queue), and whatever other paths post is drained when
// Qt is about to wait.
#include <QApplication>

#include "definitions/DefinitionFile.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "shell/CControlHostApp.h"
#ifdef BC_HAVE_WEBENGINE
#include "presenter/qt/CQtWebEnginePeer.h"
#include "presenter/qt/QtWebEngineGuard.h"
#endif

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
