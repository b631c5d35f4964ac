/*
 * Sets up the program's options, judges whether the ones given fit together, opens the files named
 * on the command line and reports what a started program found. The option table is built anew on
 * each call, and the help text takes its option lines from it, so parsing and help follow one
 * list. The usage check needs only the parse result and so can run before Qt is started. Opening
 * files and reporting work on an application that is already initialized, and the report lists the
 * child frames that opening has left.
 */
#include "apps/desktop/DesktopCommandLine.h"

#include <QFile>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "platform/frames/Resources.h"
#include "presenter/qt/CQtPresenter.h"
#include "shell/CControlHostApp.h"

CCommandLine DesktopCommandLine()
{
    CCommandLine line("brindlecove");
    line.Add({"run", 0, "SCRIPT", "run the session in SCRIPT on the program and print it"})
        .Add({"json", 0, "", "with --run: print the session's output as JSON lines"})
        .Add({"screenshot", 0, "OUT.png",
              "open FILE, choose GROUP/SUB, and write a picture of its window"})
        .Add({"report-start", 0, "", ""}) // for the tests; not in the help
        .Add({"help", 'h', "", "display this help and exit"})
        .Add({"version", 0, "", "output version information and exit"});
    return line;
}

std::string DesktopHelpText()
{
    // Neighbouring literals join at compile time, so each + has the string from OptionsHelp() on
    // one side.
    return "Usage: brindlecove [OPTION]... [FILE]...\n"
           "  or:  brindlecove --run=SCRIPT [--json]\n"
           "  or:  brindlecove --screenshot=OUT.png FILE [GROUP/SUB]\n"
           "Show the controls that Brindlecove control-definition files describe, live, and log\n"
           "the events they raise. Each FILE opens in a window of its own, as File > Open\n"
           "opens it.\n"
           "\n"
           "Options:\n" +
           DesktopCommandLine().OptionsHelp() +
           "\n"
           "Exit status is 0, 1 when a picture cannot be written, and 2 for a usage error or a\n"
           "session action that cannot be carried out.\n";
}

std::string DesktopUsageProblem(const CCommandLine::Parsed& parsed)
{
    // The first problem found wins: --json with --screenshot and no FILE is reported as the --json
    // problem.
    const bool bRun = parsed.Has("run");
    const bool bScreenshot = parsed.Has("screenshot");
    if (bRun && bScreenshot)
        return "options '--run' and '--screenshot' do not go together";
    if (parsed.Has("json") && !bRun)
        return "option '--json' goes with '--run'";
    if (bRun && !parsed.operands.empty())
        return "option '--run' opens no FILE; the script opens its files";
    // main() reads operands[0] for a picture without a test of its own and relies on this check.
    if (bScreenshot && (parsed.operands.empty() || parsed.operands.size() > 2))
        return "option '--screenshot' needs one FILE and at most one GROUP/SUB";
    return "";
}

bool OpenFilesFromCommandLine(CControlHostApp& app, const std::vector<std::string>& files,
                              std::ostream& err)
{
    namespace fs = std::filesystem;
    bool bAll = true;
    for (const std::string& strFile : files)
    {
        // stat follows links, so a link to a folder counts as a folder and a dangling link as a
        // missing file. A FIFO or a device passes here.
        struct stat info = {};
        const char* pszProblem = nullptr;
        if (stat(strFile.c_str(), &info) != 0)
            pszProblem = std::strerror(errno);
        else if (S_ISDIR(info.st_mode))
            pszProblem = "Is a directory";
        if (pszProblem)
        {
            err << "brindlecove: cannot open '" << strFile << "': " << pszProblem << '\n';
            bAll = false;
            // One bad name does not stop the names after it from being opened.
            continue;
        }
        // The dialog gives the full path and the bare name with its extension.
        std::error_code error;
        // Started in /home/u, "defs/a.txt" gives "/home/u/defs/a.txt" and "a.txt".
        fs::path path = fs::absolute(strFile, error);
        if (error)
            path = strFile;
        // The outcome of the opening itself does not change the result, which tells only of names
        // skipped above.
        app.OpenDefinition(path.string(), path.filename().string());
    }
    return bAll;
}

int ReportStart(const CQtPresenter& presenter, const CControlHostApp& app, std::ostream& out)
{
    QWidget* pWidget = app.m_pMainWnd ? presenter.WidgetOf(app.m_pMainWnd->GetSafeHwnd()) : nullptr;
    if (!pWidget)
    {
        out << "main frame: not shown\n";
        return 1;
    }
    QWidget* pMain = pWidget->window();
    const bool bIcon = !pMain->windowIcon().isNull();
    int nPictures = 0;
    int nButtons = 0;
    for (const QToolBar* pBar : pMain->findChildren<QToolBar*>())
    {
        for (const QAction* pAction : pBar->actions())
        {
            // A separator is an action without an icon; counted, it would look like a missing
            // picture.
            if (pAction->isSeparator())
                continue;
            ++nButtons;
            nPictures += pAction->icon().isNull() ? 0 : 1;
        }
    }
    const QString strFolder = QString::fromStdString(CResources::Instance().Folder());
    QFile home(strFolder + "/home.html");
    const bool bHome = home.open(QIODevice::ReadOnly) && home.size() > 0;
    out << "window icon: " << (bIcon ? "found" : "missing") << '\n'
        << "toolbar pictures: " << nPictures << " of " << nButtons << '\n'
        << "home page: " << (bHome ? "found" : "missing") << '\n';
    if (const QMdiArea* pArea = pMain->findChild<QMdiArea*>())
    {
        for (const QMdiSubWindow* pSub : pArea->subWindowList())
            out << "child frame: " << pSub->windowTitle().toStdString() << '\n';
    }
    // Without the test for buttons, a window with no toolbar would pass with 0 of 0.
    return bIcon && nButtons > 0 && nPictures == nButtons && bHome ? 0 : 1;
}
