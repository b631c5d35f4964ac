#pragma once

#include <vector>

#include "platform/core/CInput.h"
#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CScriptRunner;
struct ScriptAction;

// What one operand of an action must be; the parser reads it once into the action's values.
enum class EOperand
{
    Word,    // any word: a path, a name, a text, an address
    Key,     // Enter, Tab, Escape, Space, Up, Down, Left, Right or one character
    Index,   // a number from 0
    Pos,     // any number
    Frame,   // a number from 1
    Arrow,   // up or down
    Address, // four numbers from 0 to 255, separated by dots
};

// One verb of the language: its name, its operands as the usage names them, and the runner's
// handler. The one table of verbs (CScriptRunner::FindVerb) drives both the parser and the run.
struct ScriptVerb
{
    using Handler = bool (CScriptRunner::*)(const ScriptAction& action, CString& strError);
    // Reads operands whose number and kinds depend on the first (expect's forms).
    using Reader = bool (*)(ScriptAction& action, CString& strError);

    const char* pszVerb;
    const char* pszUsage;
    std::vector<EOperand> operands;
    Handler pfnDo;
    Reader pfnRead = nullptr;
};

// What an expectation compares.
enum class EExpect
{
    Count,    // expect count N
    Log,      // expect log LINE TEXT
    LogSize,  // expect log-size N
    Title,    // expect title TEXT
    Property, // expect NAME PROPERTY VALUE
};

// A key as the script names it: a virtual key (with Shift held for a capital letter), or a
// character that has no key of its own and arrives as the character alone.
struct ScriptKey
{
    UINT nVirtKey = 0;
    bool bShift = false;
    char chAlone = 0;
};

// One action of a session script: its verb and operands as written, the line it stands on, and
// the values the parser read from its operands.
struct ScriptAction
{
    int nLine = 0;
    CString strVerb;
    CStringList operands;
    const ScriptVerb* pVerb = nullptr;
    int nNumber = 0;
    int address[4] = {0, 0, 0, 0};
    EArrow arrow = EArrow::Up;
    ScriptKey key;
    // An expectation: what it compares, the property, and the value as `window` prints it.
    EExpect expect = EExpect::Count;
    CString strProperty;
    CString strExpected;
};

// Reads a session script: one action a line, words separated by blanks, "#" at the start of a
// word begins a comment that runs to the end of the line, and a word in double quotes may hold
// blanks and "#" (and \" and \\ for a quote and a backslash). Each action is checked against
// the table of verbs: its verb, its number of operands, and what each operand must be.
class CScriptParser
{
public:
    CScriptParser();

    // False at the first line that is not a valid action; its number and the reason are kept.
    bool Parse(const CString& strText);

    const std::vector<ScriptAction>& GetActions() const { return m_actions; }
    int GetErrorLine() const { return m_nErrorLine; }
    const CString& GetError() const { return m_strError; }

    // The words of one line; false (with the reason) when a quote is not closed.
    static bool SplitWords(const CString& strLine, CStringList& words, CString& strError);
    // A decimal integer, optionally signed, with nothing else around it, within 32 bits.
    static bool ParseNumber(const CString& strText, int& nValue);
    // Four decimal numbers from 0 to 255, separated by dots.
    static bool ParseAddress(const CString& strText, int (&fields)[4]);
    // A key name (letter case aside) or one character.
    static bool ParseKey(const CString& strText, ScriptKey& key);
    // The key names that ParseKey knows, as the help lists them.
    static CStringList KeyNames();
    // The operands of "expect" in one of its forms, the value made the way `window` prints it.
    static bool ReadExpectation(ScriptAction& action, CString& strError);

private:
    static bool ReadOperands(ScriptAction& action, CString& strError);

    std::vector<ScriptAction> m_actions;
    int m_nErrorLine = 0;
    CString m_strError;
};
