/*
 * Splits one start tag into an element name and a list of attributes. Scan pulls tokens one at a
 * time from NextToken, which moves a shared offset through the text, and decides from each token
 * whether it is a name, an equals sign, a value or the tag's end. Values are kept as offsets, so
 * they mean something only together with the text that was scanned.
 */
#include "definitions/DefinitionStartTag.h"

bool IsDefinitionTokenSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Quotes are missing here on purpose of the token rules: a quote in the middle of an unquoted
// token does not end it, so a"b is one token.
bool IsDefinitionTokenDelimiter(char c)
{
    switch (c)
    {
    case '<':
    case '>':
    case '=':
    case '\\':
    case '/':
    case '?':
    case '!':
    case '\0':
        return true;
    default:
        return IsDefinitionTokenSpace(c);
    }
}

CDefinitionStartTag::CDefinitionStartTag() = default;

// Returns false at the end of the text or at a zero byte, leaving the token's contents unchanged.
bool CDefinitionStartTag::NextToken(const CString& strText, int& nOffset, Token& token)
{
    const int nEnd = strText.GetLength();
    while (nOffset < nEnd && IsDefinitionTokenSpace(strText[static_cast<size_t>(nOffset)]))
        ++nOffset;
    if (nOffset >= nEnd || strText[static_cast<size_t>(nOffset)] == '\0')
        return false;

    const char c = strText[static_cast<size_t>(nOffset)];
    token.bQuoted = c == '"' || c == '\'';
    if (token.bQuoted)
    {
        // The token excludes its quotes. For "ab" opening at offset 5, nLeft is 6, the length 2
        // and the next offset 9.
        token.nLeft = nOffset + 1;
        const size_t nClose = strText.find(c, static_cast<size_t>(token.nLeft));
        const int nRight = nClose == CString::npos ? nEnd : static_cast<int>(nClose);
        token.nLength = nRight - token.nLeft;
        token.bUnclosed = nClose == CString::npos;
        nOffset = nClose == CString::npos ? nEnd : nRight + 1;
        return true;
    }

    token.nLeft = nOffset;
    int nStop = nOffset;
    while (nStop < nEnd && !IsDefinitionTokenDelimiter(strText[static_cast<size_t>(nStop)]))
        ++nStop;
    // Taking at least one byte makes the offset advance on every token, so the loop in Scan ends.
    if (nStop == nOffset)
        ++nStop; // a delimiter stands alone
    token.nLength = nStop - nOffset;
    nOffset = nStop;
    return true;
}

void CDefinitionStartTag::Scan(const CString& strText, int nOpenOffset)
{
    m_strElementName.Empty();
    m_attributes.clear();

    const auto textOf = [&strText](const Token& token)
    { return CString(strText.substr(static_cast<size_t>(token.nLeft), token.nLength)); };
    const auto firstOf = [&strText](const Token& token)
    { return strText[static_cast<size_t>(token.nLeft)]; };
    const auto endsTag = [&](const Token& token)
    {
        const char c = firstOf(token);
        return !token.bQuoted && (c == '>' || c == '/' || c == '?');
    };

    int nOffset = nOpenOffset + 1;
    Token token;
    if (!NextToken(strText, nOffset, token))
        return;
    m_strElementName = textOf(token);

    bool bPending = NextToken(strText, nOffset, token);
    // From here on, token holds the next unused token whenever bPending is true.
    while (bPending && !endsTag(token))
    {
        // A quoted token or a lone '=' where a name belongs is read by nothing.
        if (token.bQuoted || firstOf(token) == '=')
        {
            bPending = NextToken(strText, nOffset, token);
            continue;
        }

        StartTagAttribute attribute;
        attribute.strName = textOf(token);
        attribute.nNameOffset = token.nLeft;
        bPending = NextToken(strText, nOffset, token);
        if (bPending && !token.bQuoted && firstOf(token) == '=')
        {
            attribute.bHasEquals = true;
            bPending = NextToken(strText, nOffset, token);
            // A tag end or second '=' is left for the outer loop, so the attribute keeps no value.
            if (bPending && !endsTag(token) && (token.bQuoted || firstOf(token) != '='))
            {
                attribute.bQuoted = token.bQuoted;
                attribute.nValueOffset = token.nLeft;
                attribute.nValueLength = token.nLength;
                attribute.bUnclosed = token.bUnclosed;
                bPending = NextToken(strText, nOffset, token);
            }
        }
        m_attributes.push_back(std::move(attribute));
    }
}
