#pragma once

#include <vector>

#include "platform/core/CString.h"

// One action of a session script: its verb and operands as written, and the line it stands on.
struct ScriptAction
{
    int nLine = 0;
    CString strVerb;
    CStringList operands;
};

// Reads a session script: one action a line, words separated by blanks, "#" at the start of a
// word begins a comment that runs to the end of the line, and a word in double quotes may hold
// blanks and "#" (and \" and \\ for a quote and a backslash). Each action is checked against
// the table of actions: its verb, its number of operands, and operands that must be numbers.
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

private:
    bool CheckAction(const ScriptAction& action, CString& strError) const;

    std::vector<ScriptAction> m_actions;
    int m_nErrorLine = 0;
    CString m_strError;
};
