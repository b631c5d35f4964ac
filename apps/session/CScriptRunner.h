#pragma once

#include <ostream>

#include "apps/session/CScriptParser.h"
#include "apps/session/ISessionDriver.h"
#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CChildFrame;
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

    // Reads and checks the whole script first, then runs it; false after an error. Paths in
    // the script are relative to its folder.
    bool RunFile(const CString& strScriptPath);
    // The same for a script text; strName stands for the script in messages and strFolder is
    // the folder paths are taken from.
    bool RunText(const CString& strText, const CString& strName, const CString& strFolder);

    // The most a script may hold.
    static constexpr size_t kMaxScriptBytes = 64 * 1024 * 1024;

    // The text with its control characters written as escapes (\n, \x1B, \u009B), as the
    // runner prints every line.
    static CString PrintableText(const CString& strText);

    // The verb of that name in the table of verbs, null when there is none.
    static const ScriptVerb* FindVerb(const CString& strVerb);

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
    bool DoTitle(const ScriptAction& action, CString& strError);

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
    CMainFrame* m_pMainFrame = nullptr;
    HWND m_hMainFrame = nullptr;
};
