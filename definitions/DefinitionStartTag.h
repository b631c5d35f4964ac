#pragma once

#include <vector>

#include "platform/core/CString.h"

// The reader's white space (blank, tab, line feed, carriage return) and the bytes that end an
// unquoted token: white space, '<', '>', '=', '\\', '/', '?', '!' and the terminating zero.
bool IsDefinitionTokenSpace(char c);
bool IsDefinitionTokenDelimiter(char c);

// One attribute of a start tag as the definition reader's attribute lookup meets it: a name,
// then '=', then a quoted value. Anything short of that is kept too, so that a tool can say why
// the reader finds no value there.
struct StartTagAttribute
{
    CString strName;
    int nNameOffset = 0;
    // The name is followed by '='.
    bool bHasEquals = false;
    // The token after the '=' is quoted; only such a value is ever read.
    bool bQuoted = false;
    // First byte of the value (just inside the quote of a quoted one); -1 when there is none.
    int nValueOffset = -1;
    // The length in bytes of the value as written (entities not decoded), from nValueOffset;
    // the text holds it, so that a long value is not kept twice.
    int nValueLength = 0;
    // The value's closing quote is missing, so the value runs to the end of the text.
    bool bUnclosed = false;
};

// Splits the start tag at a given '<' into its element name and attributes with the token rules
// of the definition reader: white space separates, '<', '>', '=', '\', '/', '?' and '!' stand
// alone, a quoted string runs to its closing quote (or the end of the text, quotes and '>'
// inside it included), and the tag ends at the first unquoted token that starts with '>', '/'
// or '?'.
class CDefinitionStartTag
{
public:
    CDefinitionStartTag();

    void Scan(const CString& strText, int nOpenOffset);

    const CString& GetElementName() const { return m_strElementName; }
    const std::vector<StartTagAttribute>& GetAttributes() const { return m_attributes; }

private:
    struct Token
    {
        int nLeft = 0;
        int nLength = 0;
        bool bQuoted = false;
        bool bUnclosed = false;
    };

    static bool NextToken(const CString& strText, int& nOffset, Token& token);

    CString m_strElementName;
    std::vector<StartTagAttribute> m_attributes;
};
