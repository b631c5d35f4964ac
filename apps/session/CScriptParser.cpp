/*
 * Turns the text of a script into a list of actions, one for each line that holds words. Parse
 * cuts the text at line breaks, SplitWords cuts a line into words, and ReadOperands looks up the
 * verb through CScriptRunner and checks the other words against its operand kinds, or leaves them
 * to the verb's own reader. Numbers, keys and addresses are converted along the way and kept in
 * the action. The first error stops the reading and is kept with its line number.
 */
#include "apps/session/CScriptParser.h"

#include "apps/session/CJsonWriter.h"
#include "apps/session/CScriptRunner.h"

#include <climits>
#include <cstdlib>

namespace
{

// KeyNames and ParseKey both read this table; the unknown-key message in ReadOperands lists the
// names by hand and has to follow it.
const struct
{
    const char* pszName;
    UINT nKey;
} kKeyNames[] = {{"Enter", VK_RETURN}, {"Tab", VK_TAB},    {"Escape", VK_ESCAPE},
                 {"Space", VK_SPACE},  {"Up", VK_UP},      {"Down", VK_DOWN},
                 {"Left", VK_LEFT},    {"Right", VK_RIGHT}};

bool IsBlank(char c)
{
    // The carriage return counts as a blank, so that lines ending in CRLF leave nothing on their
    // last word.
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

CStringList CScriptParser::KeyNames()
{
    CStringList names;
    for (const auto& name : kKeyNames)
        names.push_back(name.pszName);
    return names;
}

CScriptParser::CScriptParser() = default;

// Quotes allow a word to hold blanks or be empty. A line with only blanks or a comment succeeds
// with no words, which Parse relies on to skip it.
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
        // Only at the start of a word does # open a comment: a#b stays one word, and a quoted "#"
        // is a word too.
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
                // A backslash escapes only a quote or another backslash; elsewhere it stands for
                // itself, so "C:\temp" needs no doubling.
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
            // What follows the closing quote must be a blank or the end of the line, so "a"b is an
            // error and not two words.
            if (i < strLine.size() && !IsBlank(strLine[i]))
            {
                strError = "a quoted word must end at a blank";
                return false;
            }
        }
        else
        {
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
    // Ten digits fit a long long, so strtoll cannot overflow; the range test after it then refuses
    // values such as 2147483648. Leading zeros count towards the ten.
    if (strText.size() - i > 10)
        return false;
    const long long nLong = std::strtoll(strText.c_str(), nullptr, 10);
    if (nLong < INT_MIN || nLong > INT_MAX)
        return false;
    nValue = static_cast<int>(nLong);
    return true;
}

bool CScriptParser::ParseAddress(const CString& strText, int (&fields)[4])
{
    size_t nStart = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The last field runs to the end of the text, so 1.2.3.4.5 leaves 4.5 there and fails on
        // the dot.
        const size_t nDot = i < 3 ? strText.find('.', nStart) : strText.size();
        if (nDot == CString::npos)
            return false;
        const CString strField = strText.substr(nStart, nDot - nStart);
        if (strField.empty() || strField.size() > 3 ||
            strField.find_first_not_of("0123456789") != CString::npos)
            return false;
        // Read as decimal even with a leading zero: 010 is 10.
        fields[i] = std::atoi(strField.c_str());
        if (fields[i] > 255)
            return false;
        nStart = nDot + 1;
    }
    return true;
}

bool CScriptParser::ParseKey(const CString& strText, ScriptKey& key)
{
    key = ScriptKey();
    for (const auto& name : kKeyNames)
    {
        if (CompareNamesNoCase(strText, name.pszName) == 0)
        {
            key.nVirtKey = name.nKey;
            return true;
        }
    }
    // Names from the table were tried first, so what is left must be a single byte; a character of
    // several UTF-8 bytes is refused.
    if (strText.size() != 1)
        return false;
    const char c = strText[0];
    // The virtual-key codes of letters and digits are their upper-case ASCII codes: a and A both
    // give 0x41, and A adds shift.
    if (c >= 'A' && c <= 'Z')
    {
        key.nVirtKey = static_cast<UINT>(c);
        key.bShift = true;
    }
    else if (c >= 'a' && c <= 'z')
        key.nVirtKey = static_cast<UINT>(c - 'a' + 'A');
    else if (c >= '0' && c <= '9')
        key.nVirtKey = static_cast<UINT>(c);
    else
        key.chAlone = c;
    return true;
}

namespace
{
// A list of numbers separated by commas, as `window` prints a range or a rectangle.
bool ParseNumberList(const CString& strText, size_t nCount, CString& strCanonical)
{
    // Rebuilt from the parsed values, so that the spelling of a number does not matter: +05,7
    // gives 5,7.
    strCanonical.clear();
    size_t nStart = 0;
    for (size_t i = 0; i < nCount; ++i)
    {
        // The last number takes the rest of the text, so an extra comma ends up in it and makes
        // ParseNumber fail.
        const size_t nEnd = i + 1 < nCount ? strText.find(',', nStart) : strText.size();
        int nValue = 0;
        if (nEnd == CString::npos ||
            !CScriptParser::ParseNumber(strText.substr(nStart, nEnd - nStart), nValue))
            return false;
        // Appended piece by piece: GCC 12 at -O3 misreads "," + std::string as an overlap.
        if (i)
            strCanonical += ',';
        strCanonical += std::to_string(nValue);
        nStart = nEnd + 1;
    }
    return true;
}
} // namespace

bool CScriptParser::ReadExpectation(ScriptAction& action, CString& strError)
{
    static const char kUsage[] = "usage: expect count N | expect log LINE TEXT | "
                                 "expect log-size N | expect title TEXT | "
                                 "expect NAME PROPERTY VALUE";
    const CStringList& operands = action.operands;
    const auto isProperty = [](const CString& strWord)
    {
        // A name added here also belongs in the unknown-property message at the end of this
        // method.
        for (const char* pszProperty : {"text", "check", "items", "sel", "range", "pos", "address",
                                        "url", "visible", "enabled", "rect", "id"})
            if (strWord == pszProperty)
                return true;
        return false;
    };
    const auto readNumber = [&](const CString& strWord, int nLeast, const char* pszWhat)
    {
        if (!ParseNumber(strWord, action.nNumber))
        {
            strError = CString(pszWhat) + " \"" + strWord + "\" is not a number";
            return false;
        }
        if (action.nNumber < nLeast)
        {
            strError = CString(pszWhat) + " counts from " + std::to_string(nLeast);
            return false;
        }
        return true;
    };

    // Tested before the log form, so "expect log text abc" checks the property text of something
    // named log, while "expect log 2 abc" goes on to the log form because 2 is no property.
    if (operands.size() == 3 && isProperty(operands[1]))
    {
        action.expect = EExpect::Property;
        action.strProperty = operands[1];
        const CString& strValue = operands[2];
        const CString& strProperty = action.strProperty;
        bool bValid = true;
        // Quoted by the function that CJsonWriter::String uses, so the expected value has the form
        // of a string in JSON output; the log and title texts below are kept raw.
        if (strProperty == "text" || strProperty == "url")
            action.strExpected = CJsonWriter::Quote(strValue);
        else if (strProperty == "check" || strProperty == "visible" || strProperty == "enabled")
        {
            bValid = strValue == "0" || strValue == "1";
            action.strExpected = strValue;
        }
        else if (strProperty == "range")
            bValid = ParseNumberList(strValue, 2, action.strExpected);
        else if (strProperty == "rect")
            bValid = ParseNumberList(strValue, 4, action.strExpected);
        else if (strProperty == "address")
        {
            int fields[4];
            bValid = ParseAddress(strValue, fields);
            action.strExpected = std::to_string(fields[0]) + "." + std::to_string(fields[1]) + "." +
                                 std::to_string(fields[2]) + "." + std::to_string(fields[3]);
        }
        else
            bValid = ParseNumberList(strValue, 1, action.strExpected);
        if (!bValid)
        {
            strError =
                "\"" + strValue + "\" is not a value of " + strProperty + " as window prints it";
            return false;
        }
        return true;
    }
    if (operands.size() == 2 && operands[0] == "count")
    {
        action.expect = EExpect::Count;
        return readNumber(operands[1], 0, "N");
    }
    if (operands.size() == 3 && operands[0] == "log")
    {
        action.expect = EExpect::Log;
        action.strExpected = operands[2];
        return readNumber(operands[1], 1, "LINE");
    }
    if (operands.size() == 2 && operands[0] == "log-size")
    {
        action.expect = EExpect::LogSize;
        return readNumber(operands[1], 0, "N");
    }
    if (operands.size() == 2 && operands[0] == "title")
    {
        action.expect = EExpect::Title;
        action.strExpected = operands[1];
        return true;
    }
    // Three words that get here have a middle word that is no property and a first word other than
    // log, so the middle one is named as the mistake.
    if (operands.size() == 3)
        strError = "unknown property \"" + operands[1] +
                   "\": text, check, items, sel, range, pos, address, url, visible, enabled, "
                   "rect or id";
    else
        strError = kUsage;
    return false;
}

bool CScriptParser::ReadOperands(ScriptAction& action, CString& strError)
{
    const ScriptVerb* pVerb = CScriptRunner::FindVerb(action.strVerb);
    if (!pVerb)
    {
        strError = "unknown action \"" + action.strVerb + "\"";
        return false;
    }
    action.pVerb = pVerb;
    // A verb with its own reader bypasses the count and kind checks below, so that reader has to
    // do them itself.
    if (pVerb->pfnRead)
        return pVerb->pfnRead(action, strError);
    const CString strUsage = CString("usage: ") + pVerb->pszUsage;
    // Equal counts let the loop below index action.operands by the verb's operand positions.
    if (action.operands.size() != pVerb->operands.size())
    {
        strError = strUsage;
        return false;
    }

    // The usage's words past the verb name the operands in messages.
    CStringList usageWords;
    SplitWords(pVerb->pszUsage, usageWords, strError);
    for (size_t i = 0; i < pVerb->operands.size(); ++i)
    {
        const CString& strOperand = action.operands[i];
        // Word 0 of the usage is the verb, so word i + 1 names operand i; a usage with fewer words
        // gives an empty name.
        const CString strWhat = i + 1 < usageWords.size() ? usageWords[i + 1] : CString();
        switch (pVerb->operands[i])
        {
        case EOperand::Word:
            break;
        // These three kinds share action.nNumber and differ in range: Index starts at 0, Frame at
        // 1, and Pos may be negative. A second such operand in one verb would overwrite the first.
        case EOperand::Index:
        case EOperand::Pos:
        case EOperand::Frame:
            if (!ParseNumber(strOperand, action.nNumber))
            {
                strError = strWhat + " \"" + strOperand + "\" is not a number";
                return false;
            }
            if (pVerb->operands[i] == EOperand::Index && action.nNumber < 0)
            {
                strError = strWhat + " counts from 0";
                return false;
            }
            if (pVerb->operands[i] == EOperand::Frame && action.nNumber < 1)
            {
                strError = strWhat + " counts from 1";
                return false;
            }
            break;
        case EOperand::Arrow:
            if (strOperand != "up" && strOperand != "down")
            {
                strError = strUsage;
                return false;
            }
            action.arrow = strOperand == "up" ? EArrow::Up : EArrow::Down;
            break;
        case EOperand::Address:
            if (!ParseAddress(strOperand, action.address))
            {
                strError = "\"" + strOperand + "\" is not an address of four numbers from 0 to 255";
                return false;
            }
            break;
        case EOperand::Key:
            if (!ParseKey(strOperand, action.key))
            {
                strError = "unknown key \"" + strOperand +
                           "\": Enter, Tab, Escape, Space, Up, Down, Left, Right or one character";
                return false;
            }
            break;
        }
    }
    return true;
}

// On failure the actions before the bad line stay in m_actions, so the result has to be looked at
// first; m_nErrorLine stays 0 on success.
bool CScriptParser::Parse(const CString& strText)
{
    m_actions.clear();
    m_nErrorLine = 0;
    m_strError.Empty();

    int nLine = 0;
    // Editors that write a UTF-8 byte-order mark put it before the first action.
    size_t nStart = strText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // The test includes the end of the text, so a final line break is followed by one more, empty
    // line. After the last line nStart is one past the size, which ends the loop.
    while (nStart <= strText.size())
    {
        size_t nEnd = strText.find('\n', nStart);
        if (nEnd == CString::npos)
            nEnd = strText.size();
        // Blank and comment lines count too, so that the number in an error matches the line in an
        // editor.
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
            if (!ReadOperands(action, strError))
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
