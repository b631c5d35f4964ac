#include "definitions/CXmlDocument.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Offsets are 32-bit; the largest offset a scan forms is the length of the text itself plus a
// little, so a longer text is refused instead of wrapping around.
constexpr size_t kMaxTextLength = INT_MAX - 16;

enum : unsigned char
{
    kWhitespace = 1,
    kDelimiter = 2, // stops an unquoted token; the terminating zero is one too
};

constexpr std::array<unsigned char, 256> MakeCharClasses()
{
    std::array<unsigned char, 256> classes{};
    for (unsigned char c : {' ', '\t', '\n', '\r'})
        classes[c] = kWhitespace | kDelimiter;
    for (unsigned char c : {'<', '>', '=', '\\', '/', '?', '!', '\0'})
        classes[c] = kDelimiter;
    return classes;
}

constexpr std::array<unsigned char, 256> kCharClasses = MakeCharClasses();

inline bool IsWhitespace(char c)
{
    return kCharClasses[static_cast<unsigned char>(c)] & kWhitespace;
}

inline bool IsDelimiterOrEnd(char c)
{
    return kCharClasses[static_cast<unsigned char>(c)] & kDelimiter;
}

// Whether an unquoted token starts with the byte: a name right after a '<', an attribute's
// name.
inline bool StartsName(char c)
{
    return !IsDelimiterOrEnd(c) && c != '"' && c != '\'';
}

inline bool IsNameTerminator(char c)
{
    return c == ' ' || c == '=' || c == '/' || c == '[';
}

// The first byte in [p, pEnd) that is c or zero, else pEnd. Sixteen bytes at a time where the
// processor has SSE2, always within the range.
const char* FindByteOrZero(const char* p, const char* pEnd, char c)
{
#if defined(__SSE2__)
    const __m128i vChar = _mm_set1_epi8(c);
    const __m128i vZero = _mm_setzero_si128();
    const auto hits = [&](const char* pBlock)
    {
        const __m128i vBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pBlock));
        return _mm_or_si128(_mm_cmpeq_epi8(vBytes, vChar), _mm_cmpeq_epi8(vBytes, vZero));
    };
    // Most searches end within the first block (the indentation before a tag); longer runs
    // (a start tag's attributes, text between tags) are looked at four blocks to a test.
    if (pEnd - p >= 16)
    {
        if (const int nMask = _mm_movemask_epi8(hits(p)))
            return p + std::countr_zero(static_cast<unsigned>(nMask));
        p += 16;
    }
    for (; pEnd - p >= 64; p += 64)
    {
        const __m128i vAny = _mm_or_si128(_mm_or_si128(hits(p), hits(p + 16)),
                                          _mm_or_si128(hits(p + 32), hits(p + 48)));
        if (_mm_movemask_epi8(vAny))
            break;
    }
    for (; pEnd - p >= 16; p += 16)
    {
        if (const int nMask = _mm_movemask_epi8(hits(p)))
            return p + std::countr_zero(static_cast<unsigned>(nMask));
    }
#endif
    for (; p < pEnd; ++p)
        if (*p == c || *p == '\0')
            return p;
    return pEnd;
}

// Whether the bytes hold a '&'. Most values are a few bytes long, where eight bytes at a time
// within the range (the last word overlapping the one before) cost less than a call to memchr.
bool HoldsAmpersand(const char* p, size_t nLength)
{
    if (nLength < 8)
    {
        bool bFound = false;
        for (size_t i = 0; i < nLength; ++i)
            bFound |= p[i] == '&';
        return bFound;
    }
    if (nLength > 64)
        return std::memchr(p, '&', nLength) != nullptr;
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    constexpr uint64_t kAmpersands = kOnes * '&';
    const auto hasAmpersand = [](const char* pWord)
    {
        uint64_t nWord;
        std::memcpy(&nWord, pWord, 8);
        const uint64_t nMatch = nWord ^ kAmpersands;
        return ((nMatch - kOnes) & ~nMatch & kHighs) != 0;
    };
    for (size_t i = 0; i + 8 < nLength; i += 8)
        if (hasAmpersand(p + i))
            return true;
    return hasAmpersand(p + nLength - 8);
}

// Whether the bytes at p begin with the pattern's bytes that the mask counts (one bit each, from
// the first). Sixteen bytes are read from p.
inline bool MatchesPattern(const char* p, const char* pPattern, uint32_t nMask)
{
#if defined(__SSE2__)
    const __m128i vText = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i vPattern = _mm_load_si128(reinterpret_cast<const __m128i*>(pPattern));
    const auto nEqual = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(vText, vPattern)));
    return (nEqual & nMask) == nMask;
#else
    return std::memcmp(p, pPattern, static_cast<size_t>(std::popcount(nMask))) == 0;
#endif
}

// The first byte from p that is cQuote or zero, in a text whose terminating zero is at pLast;
// bAmpersand is set when a '&' comes before it. Sixteen bytes at a time while they lie within
// the text, so that a value of a few bytes costs one look.
inline const char* FindValueEnd(const char* p, const char* pLast, char cQuote, bool& bAmpersand)
{
#if defined(__SSE2__)
    const __m128i vQuote = _mm_set1_epi8(cQuote);
    const __m128i vAmpersand = _mm_set1_epi8('&');
    const __m128i vZero = _mm_setzero_si128();
    while (pLast + 1 - p >= 16)
    {
        const __m128i vBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i vHits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(vBytes, vQuote), _mm_cmpeq_epi8(vBytes, vZero)),
            _mm_cmpeq_epi8(vBytes, vAmpersand));
        const auto nHits = static_cast<unsigned>(_mm_movemask_epi8(vHits));
        if (nHits == 0)
        {
            p += 16;
            continue;
        }
        p += std::countr_zero(nHits);
        if (*p != '&')
            return p;
        bAmpersand = true;
        ++p;
    }
#endif
    for (;; ++p)
    {
        if (*p == cQuote || *p == '\0')
            return p;
        bAmpersand |= *p == '&';
    }
}

// The length of the end tag's name at pToken where it is the start tag's name at pName (which
// lies before it) in plain letters of fewer than sixteen bytes, the usual case: both are looked at
// sixteen bytes at once. -1 when that does not settle it, for the byte by byte comparison. A
// byte from 'A' up, other than '\\', is never a delimiter, so where the first byte that is not
// such a letter or differs is a delimiter, the end tag's name ends there and the names are the
// same up to it.
inline int PlainNameLength(const char* pToken, const char* pName, size_t nTokenOffset,
                           size_t nTextLength)
{
#if defined(__SSE2__)
    if (nTokenOffset + 16 > nTextLength + 1)
        return -1;
    const __m128i vToken = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pToken));
    const __m128i vName = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pName));
    const auto nEqual = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(vToken, vName)));
    const auto nLetters = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_andnot_si128(_mm_cmpeq_epi8(vToken, _mm_set1_epi8('\\')),
                         _mm_cmpeq_epi8(_mm_max_epu8(vToken, _mm_set1_epi8('A')), vToken))));
    const int nStop = std::countr_zero(~(nEqual & nLetters));
    if (nStop >= 16 || !IsDelimiterOrEnd(pToken[nStop]))
        return -1;
    return nStop;
#else
    (void)pToken;
    (void)pName;
    (void)nTokenOffset;
    (void)nTextLength;
    return -1;
#endif
}

struct EntityCode
{
    const char* m_pszCode;
    int m_nLength;
    char m_cCharacter;
};

constexpr EntityCode kEntities[] = {
    {"lt;", 3, '<'}, {"amp;", 4, '&'}, {"gt;", 3, '>'}, {"apos;", 5, '\''}, {"quot;", 5, '"'},
};

} // namespace

CXmlDocument::CXmlDocument()
{
    Parse(nullptr);
}

CXmlDocument::~CXmlDocument()
{
    if (!m_bSharesParse)
        std::free(m_pRecords);
}

void CXmlDocument::ShareParse(const CXmlDocument& other)
{
    if (!m_bSharesParse)
        std::free(m_pRecords);
    m_text = CXmlDocumentText();
    m_strDocumentText = CString();
    m_pRecords = other.m_pRecords;
    m_nRecordCount = other.m_nRecordCount;
    m_nFreeIndex = other.m_nFreeIndex;
    m_bSharesParse = true;
    m_pText = other.m_pText;
    m_nTextLength = other.m_nTextLength;
    m_nReleasedUpTo = other.m_nReleasedUpTo;
    m_nTagNamesIndex = 0;
    ResetPosition();
}

bool CXmlDocument::StandOnElement(int nMark)
{
    if (nMark <= 0 || nMark >= m_nFreeIndex)
        return false;
    m_nParentIndex = m_pRecords[nMark].m_nParent;
    m_nCurrentIndex = nMark;
    m_nChildIndex = 0;
    m_nCurrentIsElement = 1;
    return true;
}

bool CXmlDocument::Parse(const char* pszText)
{
    m_text = CXmlDocumentText();
    m_strDocumentText.assign(pszText ? pszText : "");
    UseText(m_strDocumentText.c_str(), m_strDocumentText.size());
    return ParseText();
}

bool CXmlDocument::Parse(std::string strText)
{
    m_text = CXmlDocumentText();
    // Every scan stops at the first zero byte, so a string holding one reads like the text up
    // to it, as it would through the pointer, without a pass to cut it there.
    static_cast<std::string&>(m_strDocumentText) = std::move(strText);
    if (m_strDocumentText.size() > kMaxTextLength)
        m_strDocumentText.resize(std::strlen(m_strDocumentText.c_str()));
    UseText(m_strDocumentText.c_str(), m_strDocumentText.size());
    return ParseText();
}

bool CXmlDocument::Parse(CXmlDocumentText&& text)
{
    m_strDocumentText = CString();
    m_text = std::move(text);
    if (m_text.GetSize() > kMaxTextLength)
        m_text.SetSize(std::strlen(m_text.GetData()));
    UseText(m_text.GetData(), m_text.GetSize());
    return ParseText();
}

void CXmlDocument::ReleaseTextBefore(int nOffset)
{
    // A few calls to the system for a text of any length.
    constexpr int kReleaseStep = 4 << 20;
    if (nOffset - m_nReleasedUpTo < kReleaseStep || m_pText != m_text.GetData())
        return;
    m_text.ReleaseBefore(static_cast<size_t>(nOffset));
    m_nReleasedUpTo = nOffset;
}

void CXmlDocument::UseText(const char* pText, size_t nLength)
{
    m_pText = pText;
    m_nTextLength = nLength;
    m_nReleasedUpTo = 0;
}

bool CXmlDocument::ParseText()
{
    if (m_bSharesParse)
    {
        // The records are another document's.
        m_pRecords = nullptr;
        m_nRecordCount = 0;
        m_bSharesParse = false;
        SetRecordCount(8);
    }
    m_nFreeIndex = 1;
    m_nTagNamesIndex = 0;
    ResetPosition();

    bool bParsed = false;
    if (m_nTextLength > kMaxTextLength)
    {
        m_strErrorText = "Document too large";
        m_nErrorOffset = 0;
        m_strDocumentText = CString();
        m_text = CXmlDocumentText();
        UseText(m_strDocumentText.c_str(), 0);
    }
    else
    {
        const int nWanted = TextLength() / 64 + 8;
        if (m_nRecordCount < nWanted)
            SetRecordCount(nWanted);
        if (m_pText[0] != '\0')
        {
            m_pRecords[0] = ElementRecord{};
            m_marks.Start(m_pText, TextLength());
            struct StopMarks
            {
                CXmlMarks& m_marks;
                ~StopMarks() { m_marks.Stop(); }
            } stopMarks{m_marks};
            const int nRoot = ParseElement(0);
            if (nRoot > 0)
            {
                m_pRecords[0].m_nFirstChild = nRoot;
                bParsed = true;
            }
        }
    }

    if (!bParsed)
    {
        m_pRecords[0] = ElementRecord{};
        m_nFreeIndex = 1;
    }
    ResetPosition();
    return bParsed;
}

// Records past the free index are never read, and each record is written whole (its links
// zero) as soon as it is handed out, so new records need not be cleared ahead of use: the array
// sized for a large text costs memory only for the elements the text really has.
void CXmlDocument::SetRecordCount(int nCount)
{
    const size_t nBytes = static_cast<size_t>(nCount) * sizeof(ElementRecord);
    void* pRecords = std::realloc(m_pRecords, nBytes);
    if (!pRecords)
        throw std::bad_alloc();
    // The records of a large text fill tens of megabytes as they are written: large pages,
    // where the system offers them, take a few faults for what would take thousands.
    constexpr size_t kLargePage = size_t{2} << 20;
    if (nBytes >= 8 * kLargePage)
    {
        const auto nStart = reinterpret_cast<uintptr_t>(pRecords);
        const uintptr_t nFrom = (nStart + kLargePage - 1) & ~(kLargePage - 1);
        const uintptr_t nTo = (nStart + nBytes) & ~(kLargePage - 1);
        if (nTo > nFrom)
            ::madvise(reinterpret_cast<void*>(nFrom), nTo - nFrom, MADV_HUGEPAGE);
    }
    m_pRecords = static_cast<ElementRecord*>(pRecords);
    m_nRecordCount = nCount;
}

int CXmlDocument::AllocateRecord()
{
    if (m_nFreeIndex == m_nRecordCount)
        SetRecordCount(m_nRecordCount + m_nRecordCount / 2);
    return m_nFreeIndex++;
}

int CXmlDocument::ReleaseRecord()
{
    --m_nFreeIndex;
    return 0;
}

int CXmlDocument::SetParseError(const char* pszMessage, const char* pszName, int nOffset)
{
    if (pszName)
        m_strErrorText.Format(pszMessage, pszName);
    else
        m_strErrorText = pszMessage;
    m_nErrorOffset = nOffset;
    ReleaseRecord();
    return -1;
}

// ReadStartTag for the two kinds of node that make up most of a file: a start tag whose name
// follows its '<' and ends at the first '>' after it, and an end tag, which ends the parent's
// content. The records written are the ones ReadStartTag writes.
inline int CXmlDocument::ParseStartTag(int nParent, ElementFrame& element)
{
    const char* pText = m_pText;
    const int nOpen = m_marks.Find('<', m_pRecords[nParent].m_nEndOpen);
    if (pText[nOpen] == '<')
    {
        const char cNext = pText[nOpen + 1];
        if (cNext == '/')
        {
            // The search that met the end tag leaves the parent's scan position on its '<'.
            m_pRecords[nParent].m_nEndOpen = nOpen;
            return 0;
        }
        if (StartsName(cNext))
        {
            const int nClose = m_marks.Find('>', nOpen + 2);
            if (pText[nClose] == '>')
            {
                const int i = AllocateRecord();
                m_pRecords[nParent].m_nEndOpen = nOpen;
                const bool bEmpty = pText[nClose - 1] == '/';
                m_pRecords[i] = ElementRecord{
                    nOpen, nClose, bEmpty ? nClose - 1 : nClose + 1, bEmpty ? nClose : 0, nParent,
                    0,     0};
                element = ElementFrame{i, nOpen + 1, -1, 0, bEmpty};
                return i;
            }
        }
    }
    return ReadStartTag(nParent, element);
}

// ReadEndTag for "</name>" with the start tag's name in plain letters.
inline int CXmlDocument::ParseEndTag(const ElementFrame& element)
{
    const int i = element.m_nIndex;
    const int nSlash = m_pRecords[i].m_nEndOpen + 1;
    const char* pText = m_pText;
    if (pText[nSlash] == '/' && element.m_nNameRight < 0)
    {
        const char* pToken = pText + nSlash + 1;
        const char* pName = pText + element.m_nNameLeft;
        const int k =
            PlainNameLength(pToken, pName, static_cast<size_t>(nSlash) + 1, m_nTextLength);
        if (k > 0 && pToken[k] == '>' && (IsDelimiterOrEnd(pName[k]) || IsNameTerminator(pName[k])))
        {
            m_pRecords[i].m_nEndClose = nSlash + 1 + k;
            return i;
        }
    }
    return ReadEndTag(element);
}

// Parses the next node under the record nParent: the index of the element parsed, 0 when the
// next node is an end tag, -1 after an error. Open elements are kept on a stack of their own
// rather than on the call stack, so that nesting depth is bounded by memory only.
int CXmlDocument::ParseElement(int nParent)
{
    ElementFrame frame;
    const int nTop = ParseStartTag(nParent, frame);
    if (nTop <= 0 || frame.m_bEmpty)
        return nTop;

    std::vector<ElementFrame> open;
    open.reserve(64);
    open.push_back(frame);
    for (;;)
    {
        ElementFrame& top = open.back();
        const int nChild = ParseStartTag(top.m_nIndex, frame);
        if (nChild > 0)
        {
            if (frame.m_bEmpty)
                LinkChild(top, nChild);
            else
                open.push_back(frame);
            continue;
        }
        if (nChild < 0)
            return -1;
        // The search that met the end tag left the element's scan position on its '<'.
        if (ParseEndTag(top) < 0)
            return -1;
        const int nDone = top.m_nIndex;
        open.pop_back();
        if (open.empty())
            return nDone;
        LinkChild(open.back(), nDone);
    }
}

// Reads up to the end of the next start tag under nParent, passing over special nodes. Result
// as ParseElement; on success the element is empty ("/>") or awaits its content.
int CXmlDocument::ReadStartTag(int nParent, ElementFrame& element)
{
    const int i = AllocateRecord();
    m_pRecords[i] = ElementRecord{m_pRecords[nParent].m_nEndOpen, 0, 0, 0, nParent, 0, 0};

    const char* pText = m_pText;
    Token token = NewToken(m_pRecords[nParent].m_nEndOpen);
    for (;;)
    {
        const int nOpen = m_marks.Find('<', token.m_nNext);
        const bool bFound = pText[nOpen] == '<';
        m_pRecords[i].m_nStartOpen = nOpen;
        if (!bFound)
            return SetParseError("Element tag not found", nullptr, nOpen);
        // The parent's scan position follows the child search, so that it stands on the end
        // tag when the search meets one.
        m_pRecords[nParent].m_nEndOpen = nOpen;

        // The common case, a name right after the '<': the name is the run up to the next
        // delimiter, and as '>' is one, the tag's end is the first '>' after the name's first
        // character. The name is not cut out here; the end tag is compared with it in place.
        const char cNext = pText[nOpen + 1];
        if (StartsName(cNext))
        {
            element.m_nNameLeft = nOpen + 1;
            element.m_nNameRight = -1;
            const int nClose = m_marks.Find('>', nOpen + 2);
            if (pText[nClose] != '>')
                return SetParseError("End of tag not found", nullptr, nClose);
            token.m_nNext = nClose;
            break;
        }

        if (cNext == '/')
            return ReleaseRecord();

        token.m_nNext = nOpen + 1;
        if (!NextToken(token))
            return SetParseError("Abrupt end within tag", nullptr, token.m_nLeft);
        if (token.m_bQuoted)
            return SetParseError("Tag starts with quote", nullptr, token.m_nLeft - 1);

        const char cFirst = pText[token.m_nLeft];
        if (cFirst == '?' || cFirst == '!')
        {
            token.m_nNext = nOpen;
            if (!SkipSpecialNode(token))
                return SetParseError("Invalid node", nullptr, nOpen);
            continue;
        }
        if (cFirst == '/')
            return ReleaseRecord();

        element.m_nNameLeft = token.m_nLeft;
        element.m_nNameRight = token.m_nRight;
        // A plain scan that does not know quotes: a raw '>' in a value ends the tag.
        int nClose = token.m_nNext;
        if (!SkipToChar('>', nClose))
            return SetParseError("End of tag not found", nullptr, nClose);
        token.m_nNext = nClose;
        break;
    }

    const int nClose = token.m_nNext;
    ElementRecord& record = m_pRecords[i];
    record.m_nStartClose = nClose;
    element.m_nIndex = i;
    element.m_nPreviousChild = 0;
    element.m_bEmpty = pText[nClose - 1] == '/';
    if (element.m_bEmpty)
    {
        record.m_nEndOpen = nClose - 1;
        record.m_nEndClose = nClose;
    }
    else
    {
        record.m_nEndOpen = nClose + 1;
    }
    return i;
}

// Checks the end tag on which the element's scan position stands: result the element's index,
// or -1 after an error.
int CXmlDocument::ReadEndTag(const ElementFrame& element)
{
    const int i = element.m_nIndex;
    Token token = NewToken(m_pRecords[i].m_nEndOpen + 1);
    int nCount = 0;

    // The common case, "</name": the name token is read and compared in one pass.
    const char* pText = token.m_pText;
    const int nSlash = token.m_nNext;
    const char* pToken = pText + nSlash + 1;
    if (pText[nSlash] == '/' && element.m_nNameRight < 0 && StartsName(*pToken))
    {
        const char* pName = pText + element.m_nNameLeft;
        bool bSame = true;
        int k = 0;
        for (; !IsDelimiterOrEnd(pToken[k]); ++k)
            bSame = bSame && pToken[k] == pName[k];
        if (!bSame || !(IsDelimiterOrEnd(pName[k]) || IsNameTerminator(pName[k])))
            return SetParseError("End tag does not correspond to %s", FrameName(element).c_str(),
                                 nSlash + 1);
        nCount = 2;
        token.m_nNext = nSlash + 1 + k;
        if (pToken[k] == '>')
        {
            m_pRecords[i].m_nEndClose = token.m_nNext;
            return i;
        }
    }

    while (NextToken(token))
    {
        ++nCount;
        if (token.m_bQuoted)
            continue;
        if (nCount == 2 && !EndTagMatches(token, element))
            return SetParseError("End tag does not correspond to %s", FrameName(element).c_str(),
                                 token.m_nLeft);
        if (token.m_pText[token.m_nLeft] == '>')
            break;
    }
    if (token.m_pText[token.m_nLeft] == '\0' || nCount < 2)
        return SetParseError("End tag not completed for element %s", FrameName(element).c_str(),
                             token.m_nLeft);
    m_pRecords[i].m_nEndClose = token.m_nLeft;
    return i;
}

// TokenMatches against the element's name where it stands in the start tag.
inline bool CXmlDocument::EndTagMatches(const Token& token, const ElementFrame& element) const
{
    const char* pName = token.m_pText + element.m_nNameLeft;
    if (element.m_nNameRight >= 0)
        return TokenMatches(token, pName,
                            static_cast<size_t>(element.m_nNameRight - element.m_nNameLeft + 1));

    // The name runs to the next delimiter. An unquoted token holds no delimiter (or is a single
    // one, which a name starting with a non-delimiter never equals), so equal bytes mean that
    // the name is at least as long as the token, and no byte past a zero is read.
    const char* pToken = token.m_pText + token.m_nLeft;
    const int n = token.m_nRight - token.m_nLeft + 1;
    for (int k = 0; k < n; ++k)
        if (pName[k] != pToken[k])
            return false;
    return IsDelimiterOrEnd(pName[n]) || IsNameTerminator(pName[n]);
}

CString CXmlDocument::FrameName(const ElementFrame& element) const
{
    const char* pName = m_pText + element.m_nNameLeft;
    int nLength = element.m_nNameRight - element.m_nNameLeft + 1;
    if (element.m_nNameRight < 0)
        for (nLength = 0; !IsDelimiterOrEnd(pName[nLength]);)
            ++nLength;
    return CString(pName, static_cast<size_t>(nLength));
}

void CXmlDocument::LinkChild(ElementFrame& parent, int nChild)
{
    if (parent.m_nPreviousChild == 0)
        m_pRecords[parent.m_nIndex].m_nFirstChild = nChild;
    else
        m_pRecords[parent.m_nPreviousChild].m_nNextSibling = nChild;
    parent.m_nPreviousChild = nChild;
    m_pRecords[parent.m_nIndex].m_nEndOpen = m_pRecords[nChild].m_nEndClose + 1;
}

// Most searches end within a few bytes (the indentation before the next tag), where a library
// call costs more than the search: the first bytes are looked at eight at a time, the rest by
// FindByteOrZero. Both stop at the first zero byte, and neither reads past the text's
// terminating zero, so that no scan costs more than the bytes it passes over.
inline bool CXmlDocument::SkipToChar(char c, int& nOffset) const
{
    const char* pText = m_pText;
    const char* pEnd = pText + m_nTextLength;
    const char* p = pText + nOffset;
    if constexpr (std::endian::native == std::endian::little)
    {
        // Whole words only while they lie within the text and its terminating zero.
        const size_t nWordsEnd = m_nTextLength + 1;
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHighs = 0x8080808080808080ULL;
        const uint64_t nPattern = kOnes * static_cast<unsigned char>(c);
        constexpr int kWords = 4;
        for (int k = 0; k < kWords && static_cast<size_t>(p - pText) + 8 <= nWordsEnd; ++k, p += 8)
        {
            uint64_t nWord;
            std::memcpy(&nWord, p, 8);
            const uint64_t nMatch = nWord ^ nPattern;
            // The lowest flagged byte is the first zero or c; flags above it may be false.
            const uint64_t nHits =
                ((nWord - kOnes) & ~nWord & kHighs) | ((nMatch - kOnes) & ~nMatch & kHighs);
            if (nHits)
            {
                p += std::countr_zero(nHits) / 8;
                nOffset = static_cast<int>(p - pText);
                return *p == c;
            }
        }
    }
    p = FindByteOrZero(p, pEnd, c);
    nOffset = static_cast<int>(p - pText);
    return *p == c && p != pEnd;
}

inline bool CXmlDocument::SkipWhitespace(int& nOffset) const
{
    const char* pText = m_pText;
    while (IsWhitespace(pText[nOffset]))
        ++nOffset;
    return pText[nOffset] != '\0';
}

inline bool CXmlDocument::NextToken(Token& token) const
{
    const char* pText = token.m_pText;
    token.m_bQuoted = false;
    int nOffset = token.m_nNext;
    if (!SkipWhitespace(nOffset))
    {
        token.m_nLeft = token.m_nRight = token.m_nNext = nOffset;
        return false;
    }

    const char c = pText[nOffset];
    if (c == '"' || c == '\'')
    {
        // An unclosed string runs to the end of the text.
        token.m_bQuoted = true;
        token.m_nLeft = nOffset + 1;
        int nClose = nOffset + 1;
        const bool bClosed = SkipToChar(c, nClose);
        token.m_nRight = nClose - 1;
        token.m_nNext = bClosed ? nClose + 1 : nClose;
        return true;
    }

    token.m_nLeft = nOffset;
    int nStop = nOffset;
    while (!IsDelimiterOrEnd(pText[nStop]))
        ++nStop;
    if (nStop == nOffset)
    {
        token.m_nRight = nOffset;
        token.m_nNext = nOffset + 1;
    }
    else
    {
        token.m_nRight = nStop - 1;
        token.m_nNext = nStop;
    }
    return true;
}

CString CXmlDocument::TokenText(const Token& token) const
{
    int nRight = token.m_nRight;
    if (nRight >= TextLength())
        nRight = TextLength() - 1;
    if (token.m_nLeft > nRight)
        return CString();
    return CString(token.m_pText + token.m_nLeft, static_cast<size_t>(nRight - token.m_nLeft + 1));
}

// The token's characters equal the start of the name, and the name ends there or goes on with
// one of the name terminators.
bool CXmlDocument::TokenMatches(const Token& token, const char* pszName, size_t nNameLength) const
{
    int nRight = token.m_nRight;
    if (nRight >= TextLength())
        nRight = TextLength() - 1;
    if (token.m_nLeft > nRight + 1)
        return false;
    const size_t n = static_cast<size_t>(nRight - token.m_nLeft + 1);
    if (n > nNameLength)
        return false;
    if (std::memcmp(token.m_pText + token.m_nLeft, pszName, n) != 0)
        return false;
    return n == nNameLength || IsNameTerminator(pszName[n]);
}

// Called with m_nNext on the '<' of a node whose first token starts with '?' or '!'. On success
// m_nNext stands just past the node.
bool CXmlDocument::SkipSpecialNode(Token& token) const
{
    const char* pText = token.m_pText;
    const int nLeft = token.m_nNext;
    token.m_nLeft = nLeft;
    // Checked one after the other, so that nothing past the terminating zero is read.
    if (pText[nLeft + 1] == '\0' || pText[nLeft + 2] == '\0')
        return false;

    const char* pszMarker = nullptr;
    if (pText[nLeft + 1] == '?')
        pszMarker = "?>";
    else if (pText[nLeft + 1] == '!' && pText[nLeft + 2] == '[')
        pszMarker = "]]>";
    else if (pText[nLeft + 1] == '!' && pText[nLeft + 2] == '-')
        pszMarker = "-->";

    if (!pszMarker)
    {
        // A declaration (or a node with blanks between the '<' and its '?' or '!'): it ends at
        // the first '>' outside brackets, so an internal subset may hold tags of its own.
        int nDepth = 0;
        while (NextToken(token))
        {
            if (token.m_bQuoted)
                continue;
            const char cFirst = pText[token.m_nLeft];
            if (cFirst == '[')
                ++nDepth;
            else if (cFirst == ']')
                --nDepth;
            else if (cFirst == '>' && nDepth == 0)
                return true;
        }
        return false;
    }

    // The search starts at the '<' itself, so "<?>" and "<!-->" are complete nodes. It stops
    // at the first zero byte; the marker holds none, so comparing its bytes in turn never reads
    // past the text's terminating zero.
    const char* pEnd = pText + m_nTextLength;
    const size_t nMarker = std::strlen(pszMarker);
    for (const char* p = pText + nLeft;; ++p)
    {
        p = FindByteOrZero(p, pEnd, pszMarker[0]);
        if (p == pEnd || *p == '\0')
            return false;
        size_t k = 1;
        while (k < nMarker && p[k] == pszMarker[k])
            ++k;
        if (k == nMarker)
        {
            token.m_nNext = static_cast<int>(p - pText + static_cast<int>(nMarker));
            return true;
        }
    }
}

int CXmlDocument::FindChildElement(int nParent, int nAfter, const char* pszName) const
{
    int nCandidate =
        nAfter != 0 ? m_pRecords[nAfter].m_nNextSibling : m_pRecords[nParent].m_nFirstChild;
    if (!pszName || !*pszName)
        return nCandidate;
    const size_t nNameLength = std::strlen(pszName);
    while (nCandidate != 0)
    {
        Token token = NewToken(m_pRecords[nCandidate].m_nStartOpen + 1);
        if (NextToken(token) && TokenMatches(token, pszName, nNameLength))
            return nCandidate;
        nCandidate = m_pRecords[nCandidate].m_nNextSibling;
    }
    return 0;
}

void CXmlDocument::ResetPosition()
{
    m_nParentIndex = 0;
    m_nCurrentIndex = 0;
    m_nChildIndex = 0;
    m_nCurrentIsElement = 0;
}

bool CXmlDocument::FindNextElement(const char* pszName)
{
    if (m_nRecordCount == 0)
        return false;
    return StandOnElement(FindChildElement(m_nParentIndex, m_nCurrentIndex, pszName));
}

bool CXmlDocument::EnterElement()
{
    if (m_nCurrentIndex == 0 || m_nCurrentIsElement != 1)
        return false;
    m_nParentIndex = m_nCurrentIndex;
    m_nCurrentIndex = m_nChildIndex;
    m_nChildIndex = 0;
    m_nCurrentIsElement = m_nCurrentIndex != 0 ? 1 : 0;
    return true;
}

bool CXmlDocument::LeaveElement()
{
    if (m_nParentIndex == 0)
        return false;
    const int nOldParent = m_nParentIndex;
    m_nChildIndex = m_nCurrentIndex;
    m_nCurrentIndex = nOldParent;
    m_nParentIndex = m_pRecords[nOldParent].m_nParent;
    m_nCurrentIsElement = 1;
    return true;
}

CString CXmlDocument::GetElementName() const
{
    return ElementNameAt(m_nCurrentIndex);
}

CString CXmlDocument::ElementNameAt(int nIndex) const
{
    if (nIndex == 0)
        return CString();
    Token token = NewToken(m_pRecords[nIndex].m_nStartOpen + 1);
    if (!NextToken(token))
        return CString();
    return TokenText(token);
}

std::string_view CXmlDocument::GetElementNameView() const
{
    if (m_nCurrentIndex == 0)
        return {};
    // The common case, the name right after the '<', ends at the first delimiter.
    const char* pName = m_pText + m_pRecords[m_nCurrentIndex].m_nStartOpen + 1;
    if (StartsName(*pName))
    {
        const char* pEnd = pName + 1;
        while (!IsDelimiterOrEnd(*pEnd))
            ++pEnd;
        return std::string_view(pName, static_cast<size_t>(pEnd - pName));
    }
    Token token = NewToken(m_pRecords[m_nCurrentIndex].m_nStartOpen + 1);
    if (!NextToken(token))
        return {};
    const int nRight = std::min(token.m_nRight, TextLength() - 1);
    if (token.m_nLeft > nRight)
        return {};
    return std::string_view(token.m_pText + token.m_nLeft,
                            static_cast<size_t>(nRight - token.m_nLeft + 1));
}

CString CXmlDocument::GetAttribute(const char* pszName) const
{
    return AttributeAt(m_nCurrentIndex, pszName);
}

CString CXmlDocument::AttributeAt(int nIndex, const char* pszName) const
{
    if (nIndex == 0 || m_nCurrentIsElement != 1 || !pszName)
        return CString();
    Token token;
    if (!FindAttributeValue(nIndex, pszName, token))
        return CString();
    int nRight = token.m_nRight;
    if (nRight >= TextLength())
        nRight = TextLength() - 1;
    return DecodeText(token.m_nLeft, nRight);
}

int CXmlDocument::GetElementOffset() const
{
    if (m_nCurrentIndex == 0 || m_nCurrentIsElement != 1)
        return -1;
    return m_pRecords[m_nCurrentIndex].m_nStartOpen;
}

int CXmlDocument::FindAttributeOffset(const char* pszName) const
{
    if (m_nCurrentIndex == 0 || m_nCurrentIsElement != 1 || !pszName)
        return -1;
    Token token;
    int nNameOffset = -1;
    if (FindAttributeValue(m_nCurrentIndex, pszName, token, &nNameOffset))
        return token.m_nLeft;
    return nNameOffset;
}

// Reads the names of the start tag with the token rules of NextToken, from the element's name up
// to the first unquoted token that starts with '>', '/' or '?' (which ends every attribute
// lookup), or up to the end of the text. Each name (an unquoted token after the element's name
// that is not '=') goes to onName(nLeft, nLength, nToken), counted from the element's name (0);
// each quoted token two places after a name goes to onValue(nNameToken, nLeft, nRight).
template <class TOnName, class TOnValue>
inline void CXmlDocument::ScanStartTag(int nIndex, TOnName&& onName, TOnValue&& onValue) const
{
    const char* pText = m_pText;
    int nOffset = m_pRecords[nIndex].m_nStartOpen + 1;
    // The tokens of the last two names: a quoted token takes the name two places back, which is
    // the last name or, when the token between is a name too, the one before it.
    int nLastName = -3;
    int nNameBefore = -3;
    for (int nToken = 0;; ++nToken)
    {
        while (IsWhitespace(pText[nOffset]))
            ++nOffset;
        const char c = pText[nOffset];
        if (c == '\0')
            break;
        if (c == '"' || c == '\'')
        {
            int nClose = nOffset + 1;
            const bool bClosed = SkipToChar(c, nClose);
            if (nLastName == nToken - 2 || nNameBefore == nToken - 2)
                onValue(nToken - 2, nOffset + 1, nClose - 1);
            nOffset = bClosed ? nClose + 1 : nClose;
            continue;
        }
        if (c == '>' || c == '/' || c == '?')
            break;
        int nStop = nOffset;
        while (!IsDelimiterOrEnd(pText[nStop]))
            ++nStop;
        if (nStop == nOffset)
            ++nStop; // a delimiter stands alone
        if (nToken > 0 && c != '=')
        {
            onName(nOffset, nStop - nOffset, nToken);
            nNameBefore = nLastName;
            nLastName = nToken;
            // The common case, name="value" without blanks: three tokens at once.
            const char cQuote = pText[nStop] == '=' ? pText[nStop + 1] : '\0';
            if (cQuote == '"' || cQuote == '\'')
            {
                int nClose = nStop + 2;
                const bool bClosed = SkipToChar(cQuote, nClose);
                onValue(nToken, nStop + 2, nClose - 1);
                nOffset = bClosed ? nClose + 1 : nClose;
                nToken += 2;
                continue;
            }
        }
        nOffset = nStop;
    }
}

// The names of the start tag, read once, so that the loader's many lookups on one element read
// the tag once.
const std::vector<CXmlDocument::TagName>& CXmlDocument::StartTagNames(int nIndex) const
{
    if (m_nTagNamesIndex == nIndex)
        return m_tagNames;
    m_tagNames.clear();
    m_nTagNamesIndex = nIndex;
    ScanStartTag(
        nIndex,
        [this](int nLeft, int nLength, int nToken) {
            m_tagNames.push_back(TagName{nLeft, nLength, nToken, -1, -1});
        },
        [this](int nNameToken, int nLeft, int nRight)
        {
            for (size_t k = m_tagNames.size(); k > 0; --k)
            {
                TagName& name = m_tagNames[k - 1];
                if (name.m_nToken == nNameToken)
                {
                    name.m_nValueLeft = nLeft;
                    name.m_nValueRight = nRight;
                    break;
                }
            }
        });
    return m_tagNames;
}

// The value is the quoted token two places after the first token that matches the name:
// name, '=', value. After that first match no other name is looked at. The element's own name
// (the first token), quoted tokens and '=' are never taken for an attribute's name.
bool CXmlDocument::FindAttributeValue(int nIndex, const char* pszName, Token& value,
                                      int* pnNameOffset) const
{
    const std::vector<TagName>& names = StartTagNames(nIndex);
    const size_t nNameLength = std::strlen(pszName);
    const char* pText = m_pText;
    for (const TagName& name : names)
    {
        // As TokenMatches: the token's characters start the name, which ends there or goes on
        // with a name terminator. The first byte tells most names apart.
        const size_t n = static_cast<size_t>(name.m_nLength);
        const char* pToken = pText + name.m_nLeft;
        if (pToken[0] != pszName[0] || n > nNameLength ||
            (n < nNameLength && !IsNameTerminator(pszName[n])) ||
            std::memcmp(pToken, pszName, n) != 0)
            continue;
        if (pnNameOffset)
            *pnNameOffset = name.m_nLeft;
        if (name.m_nValueLeft < 0)
            return false;
        value = NewToken(name.m_nValueLeft);
        value.m_nLeft = name.m_nValueLeft;
        value.m_nRight = name.m_nValueRight;
        value.m_bQuoted = true;
        return true;
    }
    return false;
}

CXmlDocument::CAttributeNames::CAttributeNames(const std::vector<const char*>& names)
{
    std::vector<std::string_view> kept;
    for (const char* pszName : names)
    {
        const std::string_view strName(pszName);
        if (strName.empty() || kept.size() >= 64 ||
            std::find(kept.begin(), kept.end(), strName) != kept.end())
            continue;
        kept.push_back(strName);
    }

    // The first of a few multipliers that gives every name a slot of its own, else the one that
    // leaves the fewest names sharing.
    size_t nFewestShared = kept.size() + 1;
    for (uint32_t nTry = 0; nTry < 256 && nFewestShared > 0; ++nTry)
    {
        const uint32_t nMultiplier = 0x9E3779B1u + 2 * nTry;
        std::array<bool, kSlots> taken{};
        size_t nShared = 0;
        for (const std::string_view strName : kept)
        {
            const size_t nSlot = (KeyOf(strName.data(), strName.size()) * nMultiplier) >> (32 - 7);
            nShared += taken[nSlot] ? 1 : 0;
            taken[nSlot] = true;
        }
        if (nShared < nFewestShared)
        {
            nFewestShared = nShared;
            m_nMultiplier = nMultiplier;
        }
    }

    for (const std::string_view strName : kept)
    {
        Name name{{0, 0}, std::string(strName)};
        std::memcpy(name.m_words, strName.data(), std::min(strName.size(), sizeof(name.m_words)));
        m_names.push_back(std::move(name));
        size_t nSlot = SlotOf(strName.data(), strName.size());
        while (m_slots[nSlot].m_nName != 0)
            nSlot = (nSlot + 1) % kSlots;
        m_slots[nSlot] =
            Slot{static_cast<uint32_t>(strName.size()), static_cast<int8_t>(m_names.size())};
    }
}

// As FindAttributeValue for each name: the first name of the tag that matches one of the set
// gives that one its value, or leaves it without one.
void CXmlDocument::FindAttributes(const CAttributeNames& names, AttributeValue* pValues) const
{
    const size_t nCount = names.GetCount();
    for (size_t i = 0; i < nCount; ++i)
        pValues[i] = AttributeValue{};
    if (m_nCurrentIndex == 0 || m_nCurrentIsElement != 1)
        return;
    if (m_nTagNamesIndex == m_nCurrentIndex)
    {
        // Read already for a lookup by name.
        uint64_t nSeen = 0;
        for (const TagName& name : m_tagNames)
            TakeAttributeName(names, name.m_nLeft, name.m_nLength, nSeen,
                              [&](int nFound) { SetAttributeValue(pValues[nFound], name); });
        return;
    }

    if (FindAttributesInOrder(names, pValues))
        return;
    for (size_t i = 0; i < nCount; ++i)
        pValues[i] = AttributeValue{};

    // The tag is read here without keeping its names: only the names of the set matter, each
    // waiting for its value until the token two places on.
    uint64_t nSeen = 0;
    struct Pending
    {
        int m_nToken = -1;
        int m_nFound = -1;
    };
    Pending last;
    Pending before;
    ScanStartTag(
        m_nCurrentIndex,
        [&](int nLeft, int nLength, int nToken)
        {
            before = last;
            last = Pending{nToken, -1};
            TakeAttributeName(names, nLeft, nLength, nSeen,
                              [&](int nFound) { last.m_nFound = nFound; });
        },
        [&](int nNameToken, int nLeft, int nRight)
        {
            const Pending& name = last.m_nToken == nNameToken ? last : before;
            if (name.m_nToken == nNameToken && name.m_nFound >= 0)
                SetAttributeValue(pValues[name.m_nFound],
                                  TagName{nLeft, 0, nNameToken, nLeft, nRight});
        });
}

CXmlDocument::AttributeOrder& CXmlDocument::OrderOf(const CAttributeNames& names) const
{
    for (const std::unique_ptr<AttributeOrder>& pOrder : m_orders)
    {
        if (pOrder->m_pNames == &names)
            return *pOrder;
    }
    // A reader uses a few sets of names; past that many the oldest order is forgotten. A set
    // made later at the same address only meets expectations that its names do not match.
    constexpr size_t kMaxOrders = 32;
    if (m_orders.size() >= kMaxOrders)
        m_orders.erase(m_orders.begin());
    m_orders.push_back(std::make_unique<AttributeOrder>());
    m_orders.back()->m_pNames = &names;
    m_orders.back()->m_expected.reserve(16);
    return *m_orders.back();
}

// Reads what ScanStartTag reads for a tag of that form: the element's name, then one name,
// '=' and a closed quoted value after another, up to a token that starts with '>', '/' or '?'
// or the end of the text. Every name expected at its place is compared byte for byte with the
// '=' after it, which ends the name's token just as a lookup would find it.
bool CXmlDocument::FindAttributesInOrder(const CAttributeNames& names,
                                         AttributeValue* pValues) const
{
    const char* pText = m_pText;
    const char* pLast = pText + m_nTextLength; // the terminating zero
    const char* p = pText + m_pRecords[m_nCurrentIndex].m_nStartOpen + 1;
    if (!StartsName(*p))
        return false;
    while (!IsDelimiterOrEnd(*p))
        ++p;

    AttributeOrder& order = OrderOf(names);
    uint64_t nSeen = 0;
    for (size_t nPlace = 0; nPlace < kMaxExpected; ++nPlace)
    {
        if (nPlace == order.m_expected.size())
            order.m_expected.emplace_back();
        ExpectedName& expected = order.m_expected[nPlace];
        while (IsWhitespace(*p))
            ++p;
        const char c = *p;
        if (c == '>' || c == '/' || c == '?' || c == '\0')
            return true;
        if (!StartsName(c))
            return false;

        const char* pName = p;
        int nFound;
        if (expected.m_nMask != 0 && pLast + 1 - p >= 16 &&
            MatchesPattern(p, expected.m_pattern, expected.m_nMask))
        {
            p += expected.m_nLength;
            nFound = expected.m_nFound;
        }
        else
        {
            while (!IsDelimiterOrEnd(*p))
                ++p;
            if (*p != '=')
                return false;
            const auto nLength = static_cast<size_t>(p - pName);
            nFound = static_cast<size_t>(pLast - pName) >= CAttributeNames::kReadAhead
                         ? names.FindReadable(pName, nLength)
                         : names.Find(pName, nLength);
            // The name and its '=' are expected here in the next tag read for the set.
            expected.m_nMask = 0;
            if (nLength + 1 <= sizeof(expected.m_pattern))
            {
                std::memset(expected.m_pattern, 0, sizeof(expected.m_pattern));
                std::memcpy(expected.m_pattern, pName, nLength + 1);
                expected.m_nMask = (uint32_t{1} << (nLength + 1)) - 1;
                expected.m_nLength = static_cast<int>(nLength);
                expected.m_nFound = nFound;
            }
        }

        // p stands on the '=' after the name.
        const char cQuote = p[1];
        if (cQuote != '"' && cQuote != '\'')
            return false;
        bool bAmpersand = false;
        const char* pValue = p + 2;
        const char* pClose = FindValueEnd(pValue, pLast, cQuote, bAmpersand);
        if (*pClose != cQuote)
            return false;
        if (nFound >= 0 && ((nSeen >> nFound) & 1) == 0)
        {
            nSeen |= uint64_t{1} << nFound;
            pValues[nFound] = AttributeValue{static_cast<int>(pValue - pText),
                                             static_cast<int>(pClose - pValue), !bAmpersand};
        }
        p = pClose + 1;
    }
    // More attributes than there are places to remember.
    return false;
}

// The first name of the tag that matches a name of the set decides that one's value.
template <class TOnFound>
inline void CXmlDocument::TakeAttributeName(const CAttributeNames& names, int nLeft, int nLength,
                                            uint64_t& nSeen, TOnFound&& onFound) const
{
    const char* pName = m_pText + nLeft;
    const size_t nNameLength = static_cast<size_t>(nLength);
    // Near the end of the text the bytes after the name are not all there to be read at once.
    const int nFound = static_cast<size_t>(TextLength() - nLeft) >= CAttributeNames::kReadAhead
                           ? names.FindReadable(pName, nNameLength)
                           : names.Find(pName, nNameLength);
    if (nFound < 0 || (nSeen >> nFound) & 1)
        return;
    nSeen |= uint64_t{1} << nFound;
    onFound(nFound);
}

inline void CXmlDocument::SetAttributeValue(AttributeValue& value, const TagName& name) const
{
    if (name.m_nValueLeft < 0)
        return;
    const int nRight = std::min(name.m_nValueRight, TextLength() - 1);
    value = AttributeValue{name.m_nValueLeft, nRight - name.m_nValueLeft + 1};
}

std::string_view CXmlDocument::DecodedAttributeText(const AttributeValue& value,
                                                    CString& strScratch) const
{
    if (value.m_nLeft < 0 || value.m_nLength <= 0)
        return {};
    const char* pValue = m_pText + value.m_nLeft;
    const size_t nLength = static_cast<size_t>(value.m_nLength);
    if (!HoldsAmpersand(pValue, nLength))
        return std::string_view(pValue, nLength);
    DecodeTextInto(value.m_nLeft, value.m_nLeft + value.m_nLength - 1, strScratch);
    return strScratch;
}

CString CXmlDocument::DecodeText(int nFrom, int nTo) const
{
    CString strOut;
    DecodeTextInto(nFrom, nTo, strOut);
    return strOut;
}

void CXmlDocument::DecodeTextInto(int nFrom, int nTo, CString& strOut) const
{
    if (nTo >= TextLength())
        nTo = TextLength() - 1;
    strOut.clear();
    if (nFrom > nTo)
        return;
    const char* pText = m_pText;
    const size_t nLength = static_cast<size_t>(nTo - nFrom + 1);
    if (!std::memchr(pText + nFrom, '&', nLength))
    {
        strOut.assign(pText + nFrom, nLength);
        return;
    }
    strOut.reserve(nLength);

    int nOffset = nFrom;
    while (nOffset <= nTo)
    {
        const void* pAmp =
            std::memchr(pText + nOffset, '&', static_cast<size_t>(nTo - nOffset + 1));
        const int nAmp = pAmp ? static_cast<int>(static_cast<const char*>(pAmp) - pText) : nTo + 1;
        strOut.append(pText + nOffset, static_cast<size_t>(nAmp - nOffset));
        nOffset = nAmp;
        if (nOffset > nTo)
            break;

        bool bDecoded = false;
        for (const EntityCode& entity : kEntities)
        {
            if (nOffset <= nTo - entity.m_nLength &&
                std::memcmp(pText + nOffset + 1, entity.m_pszCode,
                            static_cast<size_t>(entity.m_nLength)) == 0)
            {
                strOut.push_back(entity.m_cCharacter);
                nOffset += entity.m_nLength + 1;
                bDecoded = true;
                break;
            }
        }
        if (!bDecoded)
        {
            strOut.push_back('&');
            ++nOffset;
        }
    }
}

CXmlDocument::Token CXmlDocument::NewToken(int nNext) const
{
    Token token;
    token.m_nNext = nNext;
    token.m_pText = m_pText;
    return token;
}
