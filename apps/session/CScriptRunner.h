#pragma once

#include <ostream>
#include <vector>

#include "apps/session/CScriptParser.h"
#include "apps/session/ISessionDriver.h"
#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CChildFrame;
class CJsonWriter;
class CControlModel;
class CControlWnd;
class CMainFrame;

// Runs a session script on the whole program through a driver: the application with its main
// frame, every action given as a person gives it, and the program settled after each one.
// What an action prints goes to the output stream; an action that cannot be carried out prints
// "SCRIPT:LINE: error: MESSAGE" there and ends the run.
class CScriptRunner
{
public:
    CScriptRunner(std::ostream& out, ISessionDriver& driver);
    ~CScriptRunner();
    CScriptRunner(const CScriptRunner&) = delete;
    CScriptRunner& operator=(const CScriptRunner&) = delete;

    // Prints the session's output as JSON lines: one object a record (a title, a count, a log,
    // a window, an error, an expectation that failed), each with the line of its action.
    void SetJson(bool bJson) { m_bJson = bJson; }

    // Reads and checks the whole script first, then runs it; false after an error (a failed
    // expectation is none: the run goes on to report every one). Paths in the script are
    // relative to its folder.
    bool RunFile(const CString& strScriptPath);
    // The same for a script text; strName stands for the script in messages and strFolder is
    // the folder paths are taken from.
    bool RunText(const CString& strText, const CString& strName, const CString& strFolder);
    // The expectations that failed in the last run.
    int GetFailedExpectations() const { return m_nFailures; }

    // The most a script may hold.
    static constexpr size_t kMaxScriptBytes = 64 * 1024 * 1024;

    // The text with its control characters written as escapes (\n, \x1B, \u009B), as the
    // runner prints every line.
    static CString PrintableText(const CString& strText);

    // The verb of that name in the table of verbs, null when there is none.
    static const ScriptVerb* FindVerb(const CString& strVerb);
    // Every verb as its usage writes it ("type NAME TEXT"), in the table's order.
    static CStringList VerbUsages();

private:
    static const ScriptVerb kVerbs[];

    // The whole script, read once and never past the limit.
    static bool ReadScript(const CString& strPath, CString& strText, CString& strError);
    void PrintLine(const CString& strLine);

    bool Start();
    void Stop();
    bool NeedFrame(CString& strError) const;

    // One handler per verb, run with the values the parser read.
    bool DoOpen(const ScriptAction& action, CString& strError);
    bool DoSelect(const ScriptAction& action, CString& strError);
    bool DoClick(const ScriptAction& action, CString& strError);
    bool DoType(const ScriptAction& action, CString& strError);
    bool DoKey(const ScriptAction& action, CString& strError);
    bool DoChoose(const ScriptAction& action, CString& strError);
    bool DoSlide(const ScriptAction& action, CString& strError);
    bool DoSpin(const ScriptAction& action, CString& strError);
    bool DoIp(const ScriptAction& action, CString& strError);
    bool DoFollow(const ScriptAction& action, CString& strError);
    bool DoCount(const ScriptAction& action, CString& strError);
    bool DoClear(const ScriptAction& action, CString& strError);
    bool DoLog(const ScriptAction& action, CString& strError);
    bool DoWindow(const ScriptAction& action, CString& strError);
    bool DoFrame(const ScriptAction& action, CString& strError);
    bool DoClose(const ScriptAction& action, CString& strError);
    bool DoAbout(const ScriptAction& action, CString& strError);
    bool DoTitle(const ScriptAction& action, CString& strError);
    bool DoExpect(const ScriptAction& action, CString& strError);

    // One property of a window as `window` prints it, and its value for JSON.
    enum class EValue
    {
        Number,
        Flag,
        Text,
        Numbers
    };
    struct WindowProperty
    {
        const char* pszName;
        CString strShown;
        EValue kind;
        CString strText;
        std::vector<long long> numbers;
    };
    // The properties `window` prints for a control of that type, in their order.
    static std::vector<WindowProperty> WindowProperties(const CString& strType,
                                                        const ShownWindow& shown);
    // "Show CWnd Count" from the event list's context menu, and the text of its message box.
    bool ShowCount(CString& strText, CString& strError);

    // Output, as lines of text or as JSON lines.
    void BeginRecord(CJsonWriter& json, const char* pszAction) const;
    void PrintError(int nLine, const CString& strMessage);
    void PrintText(const char* pszAction, const CString& strText);
    // A failed expectation, reported; answers true, as the run goes on.
    bool Expected(const CString& strExpected, const CString& strGot);

    // The active frame's event list, null when none is open.
    HWND EventList() const;
    void PrintLog();
    void PrintTitle();
    void PrintWindow(const CString& strName);

    CChildFrame* ActiveChild() const;
    CControlWnd* ActiveControlWnd() const;
    // The shown control of that name in the active frame's surface, null when none.
    CControlModel* FindShown(const CString& strName) const;
    // The window of the shown control of that name, checked to be of one of the types (a list
    // separated by "|"); null with the reason when it is not there, of another type or hidden.
    HWND ControlWindow(const CString& strName, const char* pszTypes, CString& strError) const;

    std::ostream& m_out;
    ISessionDriver& m_driver;
    CString m_strFolder;
    CString m_strName;
    bool m_bJson = false;
    int m_nLine = 0;
    int m_nFailures = 0;
    CMainFrame* m_pMainFrame = nullptr;
    HWND m_hMainFrame = nullptr;
};
