/*
 * Turns the text of a session script into a list of checked actions and stops at the first line
 * that is wrong. Parse cuts the text into lines, SplitWords cuts a line into words, and
 * CheckAction holds the verb and operands against kForms and the rules for single verbs. An action
 * joins the list only after it has passed, so after a failure the list still holds the actions
 * above the bad line. Parse resets the list and the error first, so one parser can read several
 * scripts in turn.
 */
#include "apps/inspect/CScriptParser.h"

#include <climits>
#include <cstdlib>

namespace
{

// The actions, their operands as the usage names them, and which operand must be a number.
struct ActionForm
{
    const char* pszVerb;
    const char* pszUsage;
    // The exact number of words after the verb; a quoted text with blanks in it counts as one.
    size_t nOperands;
};

// A verb missing here is refused as unknown. Rules beyond the number of operands are kept in
// CheckAction, which picks them by the verb's name.
constexpr ActionForm kForms[] = {
    {"open", "open PATH", 1},
    {"select", "select PATH", 1},
    {"click", "click NAME", 1},
    {"type", "type NAME TEXT", 2},
    {"key", "key KEY", 1},
    {"choose", "choose NAME INDEX", 2},
    {"slide", "slide NAME POS", 2},
    {"spin", "spin NAME up|down", 2},
    {"ip", "ip NAME A.B.C.D", 2},
    {"follow", "follow NAME URL", 2},
    {"count", "count", 0},
    {"clear", "clear", 0},
    {"log", "log", 0},
    {"window", "window NAME", 1},
    {"frame", "frame N", 1},
    {"close", "close", 0},
    {"title", "title", 0},
};

// Matched without regard to case. The error text in CheckAction spells out the same names, so the
// two have to change together.
const char* const kKeyNames[] = {"Enter", "Tab", "Escape", "Space", "Up", "Down", "Left", "Right"};

// The carriage return is a blank so that a line ending in CR LF does not leave one stuck to its
// last word.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

CScriptParser::CScriptParser() = default;

bool CScriptParser::SplitWords(const CString& strLine, CStringList& words, CString& strError)
{
    words.clear();
    size_t i = 0;
    while (i < strLine.size())
    {
        if (IsBlank(strLine[i]))
        {
            ++i;
            continue;
        }
        // Reached only where a word would start: "a #b" gives the word a, while "a#b" stays one
        // word.
        if (strLine[i] == '#')
            break;
        CString strWord;
        if (strLine[i] == '"')
        {
            bool bClosed = false;
            for (++i; i < strLine.size(); ++i)
            {
                const char c = strLine[i];
                if (c == '"')
                {
                    bClosed = true;
                    ++i;
                    break;
                }
                // The backslash is dropped only before a quote or another backslash, so "C:\dir"
                // keeps its own. The length test keeps a backslash at the end of the line from
                // looking past it.
                if (c == '\\' && i + 1 < strLine.size() &&
                    (strLine[i + 1] == '"' || strLine[i + 1] == '\\'))
                    ++i;
                strWord.push_back(strLine[i]);
            }
            if (!bClosed)
            {
                strError = "a quote is not closed";
                return false;
            }
            // "a"b is refused, where "a" b gives two words. An empty pair of quotes gives an empty
            // word, which counts as an operand.
            if (i < strLine.size() && !IsBlank(strLine[i]))
            {
                strError = "a quoted word must end at a blank";
                return false;
            }
        }
        else
        {
            // A quote inside an unquoted word is an ordinary character, so a"b is kept as written.
            while (i < strLine.size() && !IsBlank(strLine[i]))
                strWord.push_back(strLine[i++]);
        }
        words.push_back(std::move(strWord));
    }
    return true;
}

bool CScriptParser::ParseNumber(const CString& strText, int& nValue)
{
    size_t i = 0;
    if (i < strText.size() && (strText[i] == '-' || strText[i] == '+'))
        ++i;
    if (i == strText.size())
        return false;
    for (size_t k = i; k < strText.size(); ++k)
        if (strText[k] < '0' || strText[k] > '9')
            return false;
    // Ten digits hold any 32-bit value and cannot overflow strtoll: 9999999999 gets through here
    // and fails the range test below. Leading zeros count as digits.
    if (strText.size() - i > 10)
        return false;
    const long long nLong = std::strtoll(strText.c_str(), nullptr, 10);
    if (nLong < INT_MIN || nLong > INT_MAX)
        return false;
    // Written only on success; a refused text leaves the caller's value alone.
    nValue = static_cast<int>(nLong);
    return true;
}

bool CScriptParser::ParseAddress(const CString& strText, int (&fields)[4])
{
    size_t nStart = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The last field runs to the end of the text, so "1.2.3.4.5" yields "4.5" as its fourth
        // field and is refused for the dot. "1.2.3" fails earlier, for want of a third dot.
        const size_t nDot = i < 3 ? strText.find('.', nStart) : strText.size();
        if (nDot == CString::npos)
            return false;
        const CString strField = strText.substr(nStart, nDot - nStart);
        if (strField.empty() || strField.size() > 3 ||
            strField.find_first_not_of("0123456789") != CString::npos)
            return false;
        // Leading zeros do not mean octal: "010" is 10. Fields before a bad one are already
        // written when the method returns false.
        fields[i] = std::atoi(strField.c_str());
        if (fields[i] > 255)
            return false;
        nStart = nDot + 1;
    }
    return true;
}

bool CScriptParser::CheckAction(const ScriptAction& action, CString& strError) const
{
    const ActionForm* pForm = nullptr;
    for (const ActionForm& form : kForms)
        if (action.strVerb == form.pszVerb)
            pForm = &form;
    if (!pForm)
    {
        strError = "unknown action \"" + action.strVerb + "\"";
        return false;
    }
    // The checks below index the operands without looking at the size, so this test has to come
    // first.
    if (action.operands.size() != pForm->nOperands)
    {
        strError = CString("usage: ") + pForm->pszUsage;
        return false;
    }

    int nNumber = 0;
    const CStringList& operands = action.operands;
    if (action.strVerb == "choose" || action.strVerb == "slide" || action.strVerb == "frame")
    {
        // The number is the last operand for all three verbs.
        const CString& strNumber = operands.back();
        const char* pszWhat = action.strVerb == "choose"  ? "INDEX"
                              : action.strVerb == "slide" ? "POS"
                                                          : "N";
        if (!ParseNumber(strNumber, nNumber))
        {
            strError = CString(pszWhat) + " \"" + strNumber + "\" is not a number";
            return false;
        }
        // "slide" has no such limit, so a negative POS passes. Whether INDEX or N is too large
        // depends on the running program and is not judged here.
        if (action.strVerb == "choose" && nNumber < 0)
        {
            strError = "INDEX counts from 0";
            return false;
        }
        if (action.strVerb == "frame" && nNumber < 1)
        {
            strError = "N counts from 1";
            return false;
        }
    }
    if (action.strVerb == "spin" && operands[1] != "up" && operands[1] != "down")
    {
        strError = CString("usage: ") + pForm->pszUsage;
        return false;
    }
    int fields[4];
    if (action.strVerb == "ip" && !ParseAddress(operands[1], fields))
    {
        strError = "\"" + operands[1] + "\" is not an address of four numbers from 0 to 255";
        return false;
    }
    // A single character is taken as it is, without a look at the names.
    if (action.strVerb == "key" && operands[0].size() != 1)
    {
        bool bKnown = false;
        for (const char* pszKey : kKeyNames)
            bKnown = bKnown || CompareNamesNoCase(operands[0], pszKey) == 0;
        if (!bKnown)
        {
            strError = "unknown key \"" + operands[0] +
                       "\": Enter, Tab, Escape, Space, Up, Down, Left, Right or one character";
            return false;
        }
    }
    return true;
}

bool CScriptParser::Parse(const CString& strText)
{
    m_actions.clear();
    m_nErrorLine = 0;
    m_strError.Empty();

    int nLine = 0;
    // Editors that write a UTF-8 byte-order mark put it before the first action.
    size_t nStart = strText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Equality lets the empty line after a final line feed, or an empty text, go through once; it
    // has no words and adds no action.
    while (nStart <= strText.size())
    {
        size_t nEnd = strText.find('\n', nStart);
        if (nEnd == CString::npos)
            nEnd = strText.size();
        // Blank lines and comments count too, so the number agrees with what an editor shows.
        ++nLine;
        CStringList words;
        CString strError;
        if (!SplitWords(strText.substr(nStart, nEnd - nStart), words, strError))
        {
            m_nErrorLine = nLine;
            m_strError = strError;
            return false;
        }
        if (!words.empty())
        {
            ScriptAction action;
            action.nLine = nLine;
            action.strVerb = words.front();
            action.operands.assign(words.begin() + 1, words.end());
            if (!CheckAction(action, strError))
            {
                m_nErrorLine = nLine;
                m_strError = strError;
                return false;
            }
            m_actions.push_back(std::move(action));
        }
        nStart = nEnd + 1;
    }
    return true;
}
