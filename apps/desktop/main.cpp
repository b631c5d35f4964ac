// Brindlecove on the desktop: the application object on the Qt presenter. The window system
// stays the single source of truth; Qt's event loop drives it, each person's action is one
// input call (which drains the posted queue), and whatever other paths post is drained when
// Qt is about to wait.
#include <QApplication>
#include <iostream>
#include <optional>
#include <string>

#include "apps/desktop/CQtSessionDriver.h"
#include "apps/desktop/DesktopCommandLine.h"
#include "apps/session/CScriptRunner.h"
#include "definitions/DefinitionFile.h"
#include "presenter/qt/CQtMessageLoop.h"
#include "presenter/qt/CQtPresenter.h"
#include "presenter/qt/CQtServices.h"
#include "resources/Version.h"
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

} // namespace

int main(int argc, char** argv)
{
    const CCommandLine line = DesktopCommandLine();
    const CCommandLine::Parsed parsed = line.Parse({argv + 1, argv + argc});
    const std::string strProblem =
        parsed.strError.empty() ? DesktopUsageProblem(parsed) : parsed.strError;
    if (!strProblem.empty())
        return line.UsageError(std::cerr, strProblem);
    if (parsed.Has("help"))
    {
        std::cout << DesktopHelpText();
        return 0;
    }
    if (parsed.Has("version"))
    {
        std::cout << VersionLine("brindlecove", "Brindlecove", kProductVersion);
        return 0;
    }
    const std::optional<std::string> script = parsed.Value("run");
    const std::optional<std::string> picture = parsed.Value("screenshot");
    // A picture is made without a display, whether there is one or not.
    if (picture)
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef BC_HAVE_WEBENGINE
    PrepareQtWebEngine();
#endif
    // The program writes nothing: neither Qt nor the GL driver keeps a shader cache on disk.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    // Qt reads none of the command line: its own options are not the program's.
    int nQtArgc = 1;
    QApplication qtApp(nQtArgc, argv);
    // Wayland and X11 find the desktop entry, and with it the name and icon, by this name.
    QGuiApplication::setDesktopFileName("org.brindlecove.Brindlecove");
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
    OpenFilesFromCommandLine(app, parsed.operands, std::cerr);
    CQtMessageLoop loop(presenter, app);
    if (parsed.Has("report-start"))
    {
        loop.Start();
        const int nReport = ReportStart(presenter, app, std::cout);
        return nReport;
    }
    const int nResult = loop.Run();
    const int nExit = app.ExitInstance();
    return nExit != 0 ? nExit : nResult;
}
