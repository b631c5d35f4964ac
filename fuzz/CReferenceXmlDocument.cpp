#include "fuzz/CReferenceXmlDocument.h"

#include <climits>
#include <cstring>
#include <utility>

namespace
{

constexpr size_t kMaxTextLength = INT_MAX - 16;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What ends an unquoted word; the end of the text does too.
bool EndsWord(char c)
{
    return IsBlank(c) || std::strchr("<>=\\/?!", c) != nullptr;
}

} // namespace

CReferenceXmlDocument::CReferenceXmlDocument()
{
    Parse(nullptr);
}

CReferenceXmlDocument::~CReferenceXmlDocument() = default;

bool CReferenceXmlDocument::Parse(const char* pszText)
{
    return Parse(std::string(pszText ? pszText : ""));
}

bool CReferenceXmlDocument::Parse(std::string strText)
{
    const size_t nZero = strText.find('\0');
    if (nZero != std::string::npos)
        strText.resize(nZero);
    m_strText = std::move(strText);
    m_nodes.assign(1, Node{});
    bool bParsed = false;
    if (m_strText.size() > kMaxTextLength)
        Fail("Document too large", CString(), 0);
    else
        bParsed = !m_strText.empty() && Build();
    if (!bParsed)
        m_nodes.assign(1, Node{});
    ResetPosition();
    return bParsed;
}

char CReferenceXmlDocument::At(size_t nOffset) const
{
    return nOffset < m_strText.size() ? m_strText[nOffset] : '\0';
}

size_t CReferenceXmlDocument::Find(char c, size_t nFrom) const
{
    for (size_t i = nFrom; i < m_strText.size(); ++i)
        if (m_strText[i] == c)
            return i;
    return std::string::npos;
}

bool CReferenceXmlDocument::Fail(const char* pszMessage, const CString& strName, size_t nOffset)
{
    if (std::strstr(pszMessage, "%s"))
        m_strErrorText.Format(pszMessage, strName.c_str());
    else
        m_strErrorText = pszMessage;
    m_nErrorOffset = static_cast<int>(nOffset);
    return false;
}

bool CReferenceXmlDocument::ReadWord(size_t nFrom, Word& word) const
{
    size_t i = nFrom;
    while (i < m_strText.size() && IsBlank(m_strText[i]))
        ++i;
    word = Word{};
    if (i >= m_strText.size())
    {
        word.nBegin = word.nEnd = word.nNext = m_strText.size();
        return false;
    }
    const char c = m_strText[i];
    if (c == '"' || c == '\'')
    {
        // A string without its closing quote runs to the end of the text.
        const size_t nClose = Find(c, i + 1);
        word.bQuoted = true;
        word.nBegin = i + 1;
        word.nEnd = nClose == std::string::npos ? m_strText.size() : nClose;
        word.nNext = nClose == std::string::npos ? m_strText.size() : nClose + 1;
        return true;
    }
    size_t nStop = i;
    while (nStop < m_strText.size() && !EndsWord(m_strText[nStop]))
        ++nStop;
    // A delimiter on its own is a word of one byte.
    word.nBegin = i;
    word.nEnd = nStop == i ? i + 1 : nStop;
    word.nNext = word.nEnd;
    return true;
}

bool CReferenceXmlDocument::SkipSpecial(size_t nOpen, size_t& nPast) const
{
    const char cSecond = At(nOpen + 1);
    const char cThird = At(nOpen + 2);
    if (cSecond == '\0' || cThird == '\0')
        return false;
    const char* pszEnd = cSecond == '?'                    ? "?>"
                         : cSecond == '!' && cThird == '[' ? "]]>"
                         : cSecond == '!' && cThird == '-' ? "-->"
                                                           : nullptr;
    if (pszEnd)
    {
        // Looked for from the '<' itself: "<?>" and "<!-->" end where they begin.
        const size_t nAt = m_strText.find(pszEnd, nOpen);
        if (nAt == std::string::npos)
            return false;
        nPast = nAt + std::strlen(pszEnd);
        return true;
    }
    // A declaration ends at the first '>' outside brackets, quoted words passed over.
    int nDepth = 0;
    Word word;
    for (size_t nFrom = nOpen; ReadWord(nFrom, word); nFrom = word.nNext)
    {
        if (word.bQuoted)
            continue;
        const char c = m_strText[word.nBegin];
        if (c == '[')
            ++nDepth;
        else if (c == ']')
            --nDepth;
        else if (c == '>' && nDepth == 0)
        {
            nPast = word.nNext;
            return true;
        }
    }
    return false;
}

// The word is the start of the name, and the name ends there or goes on with " =/[".
bool CReferenceXmlDocument::NameMatches(const std::string& strWord, const char* pszName)
{
    const size_t nName = std::strlen(pszName);
    if (strWord.size() > nName || strWord.compare(0, strWord.size(), pszName, strWord.size()) != 0)
        return false;
    return strWord.size() == nName || std::strchr(" =/[", pszName[strWord.size()]) != nullptr;
}

// The text from the front: special nodes passed over wherever an element may start, each start
// tag opening a node (kept open until its end tag unless it ends in "/>"), each end tag checked
// against the innermost open element. The root's end is the end of the parse.
bool CReferenceXmlDocument::Build()
{
    std::vector<size_t> open; // indexes into m_nodes, innermost last
    size_t nPos = 0;
    for (;;)
    {
        const size_t nOpen = Find('<', nPos);
        if (nOpen == std::string::npos)
            return Fail("Element tag not found", CString(), m_strText.size());
        Word word;
        if (!ReadWord(nOpen + 1, word))
            return Fail("Abrupt end within tag", CString(), m_strText.size());
        if (word.bQuoted)
            return Fail("Tag starts with quote", CString(), word.nBegin - 1);
        const char cFirst = m_strText[word.nBegin];

        if (cFirst == '?' || cFirst == '!')
        {
            if (!SkipSpecial(nOpen, nPos))
                return Fail("Invalid node", CString(), nOpen);
            continue;
        }

        if (cFirst == '/')
        {
            // An end tag before any element ends the document with nothing in it.
            if (open.empty())
                return false;
            const Node& node = m_nodes[open.back()];
            int nCount = 1;
            bool bClosed = false;
            for (size_t nFrom = word.nNext; ReadWord(nFrom, word); nFrom = word.nNext)
            {
                ++nCount;
                if (word.bQuoted)
                    continue;
                const std::string strWord = m_strText.substr(word.nBegin, word.nEnd - word.nBegin);
                if (nCount == 2 && !NameMatches(strWord, node.strName.c_str()))
                    return Fail("End tag does not correspond to %s", node.strName, word.nBegin);
                if (strWord[0] == '>')
                {
                    bClosed = true;
                    break;
                }
            }
            if (!bClosed || nCount < 2)
                return Fail("End tag not completed for element %s", node.strName,
                            bClosed ? word.nBegin : m_strText.size());
            nPos = word.nBegin + 1;
            open.pop_back();
            if (open.empty())
                return true;
            continue;
        }

        // A start tag: its name, then the first '>' after it, quotes or not.
        Node node;
        node.strName = m_strText.substr(word.nBegin, word.nEnd - word.nBegin);
        node.nOpen = nOpen;
        const size_t nClose = Find('>', word.nNext);
        if (nClose == std::string::npos)
            return Fail("End of tag not found", CString(), m_strText.size());
        node.nParent = open.empty() ? 0 : open.back();
        node.nPlace = m_nodes[node.nParent].children.size();
        const size_t nIndex = m_nodes.size();
        m_nodes[node.nParent].children.push_back(nIndex);
        m_nodes.push_back(std::move(node));
        nPos = nClose + 1;
        const bool bEmpty = m_strText[nClose - 1] == '/';
        if (!bEmpty)
            open.push_back(nIndex);
        else if (open.empty())
            return true;
    }
}

void CReferenceXmlDocument::ResetPosition()
{
    m_nParent = 0;
    m_nCurrent = 0;
    m_nInside = 0;
}

bool CReferenceXmlDocument::FindNextElement(const char* pszName)
{
    const std::vector<size_t>& siblings = m_nodes[m_nParent].children;
    for (size_t k = m_nCurrent == 0 ? 0 : m_nodes[m_nCurrent].nPlace + 1; k < siblings.size(); ++k)
    {
        if (!pszName || !*pszName || NameMatches(m_nodes[siblings[k]].strName, pszName))
        {
            m_nCurrent = siblings[k];
            m_nInside = 0;
            return true;
        }
    }
    return false;
}

bool CReferenceXmlDocument::EnterElement()
{
    if (m_nCurrent == 0)
        return false;
    m_nParent = m_nCurrent;
    m_nCurrent = m_nInside;
    m_nInside = 0;
    return true;
}

bool CReferenceXmlDocument::LeaveElement()
{
    if (m_nParent == 0)
        return false;
    m_nInside = m_nCurrent;
    m_nCurrent = m_nParent;
    m_nParent = m_nodes[m_nParent].nParent;
    return true;
}

CString CReferenceXmlDocument::GetElementName() const
{
    return m_nCurrent == 0 ? CString() : m_nodes[m_nCurrent].strName;
}

// The value is the quoted word two words after the first word that names the attribute (name,
// '=', value); the words run on from the tag's name until one starts with '>', '/' or '?'.
CString CReferenceXmlDocument::GetAttribute(const char* pszName) const
{
    if (m_nCurrent == 0 || !pszName)
        return CString();
    int nNamedAt = 0;
    int nCount = 0;
    Word word;
    for (size_t nFrom = m_nodes[m_nCurrent].nOpen + 1; ReadWord(nFrom, word);
         nFrom = word.nNext, ++nCount)
    {
        if (word.bQuoted)
        {
            if (nNamedAt > 0 && nCount == nNamedAt + 2)
                return Decode(word.nBegin, word.nEnd);
            continue;
        }
        const char c = m_strText[word.nBegin];
        if (c == '>' || c == '/' || c == '?')
            return CString();
        if (c != '=' && nCount > 0 && nNamedAt == 0 &&
            NameMatches(m_strText.substr(word.nBegin, word.nEnd - word.nBegin), pszName))
            nNamedAt = nCount;
    }
    return CString();
}

// The five entities are decoded, each only when it lies whole inside the value; anything else
// stays as written.
CString CReferenceXmlDocument::Decode(size_t nBegin, size_t nEnd) const
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&amp;", '&'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'}};
    CString strValue;
    size_t i = nBegin;
    while (i < nEnd)
    {
        bool bDecoded = false;
        for (const auto& entity : kEntities)
        {
            const size_t nLength = std::strlen(entity.first);
            if (m_strText[i] == '&' && i + nLength <= nEnd &&
                m_strText.compare(i, nLength, entity.first) == 0)
            {
                strValue.push_back(entity.second);
                i += nLength;
                bDecoded = true;
                break;
            }
        }
        if (!bDecoded)
            strValue.push_back(m_strText[i++]);
    }
    return strValue;
}
