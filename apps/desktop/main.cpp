// Brindlecove on the desktop: the application object on the Qt presenter. The window system
// stays the single source of truth; Qt's event loop drives it, each person's action is one
// input call (which drains the posted queue), and whatever other paths post is drained when
// Qt is about to wait.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "definitions/DefinitionFile.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "shell/CControlHostApp.h"
#ifdef BC_HAVE_WEBENGINE
#include "presenter/qt/CQtWebEnginePeer.h"
#endif

namespace
{
// Chromium refuses to start its sandbox as root; only then is it switched off.
void AllowWebEngineAsRoot()
{
    if (geteuid() != 0)
        return;
    std::string strFlags;
    if (const char* pszFlags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
        strFlags = pszFlags;
    if (strFlags.find("--no-sandbox") != std::string::npos)
        return;
    strFlags += strFlags.empty() ? "--no-sandbox" : " --no-sandbox";
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", strFlags.c_str(), 1);
}
} // namespace

int main(int argc, char** argv)
{
#ifdef BC_HAVE_WEBENGINE
    AllowWebEngineAsRoot();
    // The web engine shares its OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
