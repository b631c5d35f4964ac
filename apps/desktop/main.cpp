// Brindlecove on the desktop: the application object on the Qt presenter. The window system
// stays the single source of truth; Qt's event loop drives it, each person's action is one
// input call (which drains the posted queue), and whatever other paths post is drained when
// Qt is about to wait.
#include <QApplication>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/CCommandLine.h"
#include "apps/desktop/CQtSessionDriver.h"
#include "apps/session/CScriptRunner.h"
#include "definitions/DefinitionFile.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "shell/CControlHostApp.h"
#ifdef BC_HAVE_WEBENGINE
#include <QQuickWindow>

#include "presenter/qt/CQtWebEnginePeer.h"
#include "presenter/qt/QtWebEngineGuard.h"
#endif

namespace
{
// "--run SCRIPT": the session on the program as a person would have it, its output on the
// standard output; the status is the inspector's (1 when an expectation fails, 2 when an action
// cannot be carried out).
int RunSession(const char* pszScript, bool bJson)
{
#ifdef BC_HAVE_WEBENGINE
    UseQtWebEngine();
#endif
    CQtSessionDriver driver;
    CScriptRunner runner(std::cout, driver);
    runner.SetJson(bJson);
    const bool bDone = runner.RunFile(pszScript);
    std::cout.flush();
    return !bDone ? 2 : runner.GetFailedExpectations() > 0 ? 1 : 0;
}

// A word of a session script: in double quotes, with its quotes and backslashes escaped.
std::string ScriptWord(const std::string& strWord)
{
    std::string strQuoted = "\"";
    for (const char c : strWord)
    {
        if (c == '"' || c == '\\')
            strQuoted += '\\';
        strQuoted += c;
    }
    return strQuoted + "\"";
}

// "--screenshot OUT.png FILE [GROUP/SUB]": FILE opened as a person opens it, the group chosen in
// its tree, and a picture of the child window written to OUT.png.
int TakeScreenshot(const std::string& strOut, const std::string& strFile, const char* pszGroup)
{
    const std::string strGroup = pszGroup ? pszGroup : "";
    if (strFile.find('\n') != std::string::npos || strGroup.find('\n') != std::string::npos)
    {
        std::cerr << "brindlecove: a file or group name with a line break cannot be opened\n";
        return 2;
    }
#ifdef BC_HAVE_WEBENGINE
    // Without a display there is no OpenGL: the web engine's pages are composed in software, so
    // the picture shows them.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    UseQtWebEngine();
#endif
    std::string strScript = "open " + ScriptWord(strFile) + "\n";
    if (pszGroup)
        strScript += "select " + ScriptWord(strGroup) + "\n";
    CQtSessionDriver driver;
    driver.TakePictureAtStop();
    CScriptRunner runner(std::cerr, driver);
    if (!runner.RunText(strScript, "brindlecove --screenshot", "."))
        return 2;
    if (driver.Picture().isNull() || !driver.Picture().save(QString::fromStdString(strOut), "PNG"))
    {
        std::cerr << "brindlecove: cannot write the picture to " << strOut << '\n';
        return 1;
    }
    return 0;
}

// The desktop program's options; without any it starts as the program's own start-up says.
CCommandLine DesktopCommandLine()
{
    CCommandLine line("brindlecove");
    line.Add({"help", 'h', "", "display this help and exit"})
        .Add({"run", 0, "SCRIPT", "run the session script, print what it prints, and exit"})
        .Add({"json", 0, "", "with --run: print the session's output as JSON lines"})
        .Add({"screenshot", 0, "OUT.png",
              "write a picture of FILE's child window (GROUP/SUB shown) and exit"});
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    // The program reads its command line itself, before there is a display; Qt gets none of it.
    const CCommandLine line = DesktopCommandLine();
    const CCommandLine::Parsed parsed = line.Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.strError.empty())
        return line.UsageError(std::cerr, parsed.strError);
    if (parsed.Has("help"))
    {
        std::cout << "Usage: brindlecove [OPTION]...\n"
                     "       brindlecove --run SCRIPT [--json]\n"
                     "       brindlecove --screenshot OUT.png FILE [GROUP/SUB]\n"
                     "Show control-definition files as live controls and log what they report.\n"
                     "\n"
                  << line.OptionsHelp();
        return 0;
    }
    const std::optional<std::string> script = parsed.Value("run");
    const std::optional<std::string> picture = parsed.Value("screenshot");
    if (script && picture)
        return line.UsageError(std::cerr, "--run and --screenshot do not go together");
    if (parsed.Has("json") && !script)
        return line.UsageError(std::cerr, "--json goes with --run");
    if (script && !parsed.operands.empty())
        return line.UsageError(std::cerr, "--run takes no other operands");
    if (picture && (parsed.operands.empty() || parsed.operands.size() > 2))
        return line.UsageError(std::cerr, "--screenshot takes FILE and an optional GROUP/SUB");

    // A picture is made without a display, whether there is one or not.
    if (picture)
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef BC_HAVE_WEBENGINE
    PrepareQtWebEngine();
#endif
    int nQtArgs = 1;
    QApplication qtApp(nQtArgs, argv);
    // The main frame's end is the program's end, not the last widget's.
    QApplication::setQuitOnLastWindowClosed(false);

    // Opening a FIFO waits for a writer and reading a pipe waits for its end; the window must
    // not hang on either, so such a file opens as one that cannot be read.
    SetNonRegularDefinitionFiles(ENonRegularFiles::Refuse);
    if (script)
        return RunSession(script->c_str(), parsed.Has("json"));
    if (picture)
        return TakeScreenshot(*picture, parsed.operands[0],
                              parsed.operands.size() == 2 ? parsed.operands[1].c_str() : nullptr);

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
