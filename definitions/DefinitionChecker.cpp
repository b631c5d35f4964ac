/*
 * Reports what a definition file's author should know about how the loader will read it, by
 * running the text through the reader's own parser and format description. Bytes become text, the
 * parsed text becomes a flat list of elements that refer to each other by index, and a walk in the
 * loader's reading order records errors and warnings by byte offset. Reset must come first,
 * because it clears the results of the last check and indexes the line starts. PlaceDiagnostics
 * must come last and be given the same text, because it sorts what was recorded and turns offsets
 * into lines and columns.
 */
#include "definitions/DefinitionChecker.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "definitions/CDefinitionLoader.h"
#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionAttributes.h"
#include "definitions/DefinitionFile.h"
#include "definitions/DefinitionFormat.h"
#include "platform/core/SplitString.h"

namespace
{

// A quoted name or value in a message is cut after this many bytes.
constexpr size_t kMaxQuoted = 64;

// The names the loader reads from the element, and the control types it knows, from the one
// description of the format it reads by.
std::vector<const char*> ReadNamesOf(const char* pszElement)
{
    // The result of the lookup is dereferenced unchecked, so this may be called only with the name
    // of an element the format describes.
    return ReadAttributeNames(*FindElementFormat(pszElement));
}

// The list is copied from the format on the first call and then shared, so callers may hold the
// reference and pass its data() on.
const std::vector<const char*>& ControlTypeNames()
{
    static const std::vector<const char*> names = FindElementFormat("Controls")->children;
    return names;
}

// Null both for a name the format does not describe and for a described element that is not marked
// as a control, so one test covers both when "Controls" is walked.
const ElementFormat* FindControlFormat(const CString& strType)
{
    const ElementFormat* pFormat = FindElementFormat(strType);
    return pFormat && pFormat->bControl ? pFormat : nullptr;
}

// The attributes of one kind that the loader reads from the element.
std::vector<const char*> NamesOfKind(const ElementFormat& element, EAttributeKind kind)
{
    // For a pair only the first name is collected, as pszSecond is not looked at. CheckValues
    // therefore uses this for booleans and goes through the attributes itself for pairs.
    std::vector<const char*> names;
    for (const AttributeFormat& attribute : element.attributes)
        if (attribute.kind == kind)
            names.push_back(attribute.pszName);
    return names;
}

// An empty candidate list, even a null pointer with a count of 0, gives false.
bool IsOneOf(const CString& strName, const char* const* ppszNames, size_t nNames)
{
    for (size_t i = 0; i < nNames; ++i)
        if (strName == ppszNames[i])
            return true;
    return false;
}

// Makes a name or value from the file fit for a one-line message: quotes, backslashes and control
// characters are escaped, while bytes from 0x80 up pass through so that UTF-8 text stays readable.
// The limit counts bytes of the input, not of the escaped output, so 64 quote characters come out
// as 128 characters between the outer quotes.
CString Quote(const CString& strText)
{
    CString strOut = "\"";
    size_t i = 0;
    for (; i < strText.size(); ++i)
    {
        // The cast to unsigned matters for the comparisons below: with a signed char, a byte of a
        // UTF-8 sequence would be negative and count as smaller than 0x20. As for the cut, a
        // three-byte character that starts at byte 63 is kept whole, and the text is cut at byte
        // 66.
        const unsigned char c = static_cast<unsigned char>(strText[i]);
        // Cut only before the lead byte of a character.
        if (i >= kMaxQuoted && (c & 0xC0) != 0x80)
            break;
        switch (c)
        {
        case '"':
            strOut += "\\\"";
            break;
        case '\\':
            strOut += "\\\\";
            break;
        case '\n':
            strOut += "\\n";
            break;
        case '\r':
            strOut += "\\r";
            break;
        case '\t':
            strOut += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                char szEscape[8];
                std::snprintf(szEscape, sizeof szEscape, "\\x%02X", c);
                strOut += szEscape;
            }
            else
            {
                strOut.push_back(static_cast<char>(c));
            }
        }
    }
    // The dots stand outside the closing quote, so a cut text can be told from one that itself
    // ends in dots.
    strOut += i < strText.size() ? "\"..." : "\"";
    return strOut;
}

// Works without the locale, and leaves the bytes of UTF-8 sequences as they are.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Optimal string alignment distance without regard to ASCII letter case: insertions, deletions,
// substitutions and swaps of neighbours cost one each.
size_t EditDistance(const CString& strA, const CString& strB)
{
    // d[i][j] holds the cost of turning the first i bytes of strA into the first j bytes of strB,
    // so the answer is in the last cell. The table takes (nA + 1) * (nB + 1) cells, which is why
    // SuggestionHint turns long names away before calling this. Bytes are compared, not
    // characters, so replacing one accented letter can cost more than one edit.
    const size_t nA = strA.size();
    const size_t nB = strB.size();
    std::vector<std::vector<size_t>> d(nA + 1, std::vector<size_t>(nB + 1));
    for (size_t i = 0; i <= nA; ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= nB; ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= nA; ++i)
        for (size_t j = 1; j <= nB; ++j)
        {
            const bool bSame = LowerAscii(strA[i - 1]) == LowerAscii(strB[j - 1]);
            d[i][j] =
                std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (bSame ? 0 : 1)});
            // The swap of neighbours. For "Lable" and "Label" at i = j = 5 the last two letters
            // match crosswise, so the cost is d[3][3] + 1 = 1, where two substitutions would make
            // it 2.
            if (i > 1 && j > 1 && LowerAscii(strA[i - 1]) == LowerAscii(strB[j - 2]) &&
                LowerAscii(strA[i - 2]) == LowerAscii(strB[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[nA][nB];
}

// "; did you mean "X"?" for the closest of the names when it is close enough to be a slip: the
// same name in another letter case, or one edit in three characters ("Buton", "Txt" and
// "RadioManger" are one edit away from "Button", "Text" and "RadioManager").
CString SuggestionHint(const CString& strName, const char* const* ppszNames, size_t nNames)
{
    // Names far longer than any candidate cannot be a slip; they are not measured.
    constexpr size_t kLongest = 64;
    // An empty name is turned away as well; with one edit always allowed, it would otherwise be
    // close to any candidate of a single letter.
    if (strName.empty() || strName.size() > kLongest)
        return CString();
    const char* pszBest = nullptr;
    size_t nBest = SIZE_MAX;
    for (size_t i = 0; i < nNames; ++i)
    {
        const CString strCandidate = ppszNames[i];
        // The name exactly as written is no suggestion. One that differs only in letter case is
        // not skipped here: it has distance 0 and so beats every candidate that needs an edit.
        if (strCandidate == strName)
            continue;
        const size_t nDistance = EditDistance(strName, strCandidate);
        // The shorter of the two names sets the allowance, with at least one edit for very short
        // names. "Buton" against "Button" gives 5 / 3 = 1 allowed edit; "RadioManger" against
        // "RadioManager" gives 11 / 3 = 3.
        const size_t nAllowed =
            std::max<size_t>(1, std::min(strName.size(), strCandidate.size()) / 3);
        // The comparison with nBest is strict, so of two equally close names the one earlier in
        // the list is suggested.
        if (nDistance <= nAllowed && nDistance < nBest)
        {
            nBest = nDistance;
            pszBest = ppszNames[i];
        }
    }
    return pszBest ? "; did you mean " + Quote(pszBest) + "?" : CString();
}

bool IsIntegerSpace(char c)
{
    // The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
    // return: the white space of the C locale, whatever locale is set.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// How the integer rule reads a value, beyond the number it gives.
struct IntegerReading
{
    bool bDigits = false;     // at least one digit was read
    bool bWhole = false;      // nothing but white space follows the digits
    bool bOutOfRange = false; // the number lies beyond 32 bits and was cut to the limit
};

// Follows the value from left to right: white space, one optional sign, digits, white space. It
// tells only how the value reads; the number itself comes from ParseInt, and CheckInteger combines
// the two. For " 12px" bDigits is set and bWhole is not.
IntegerReading ReadInteger(const CString& strValue)
{
    IntegerReading reading;
    size_t i = 0;
    while (i < strValue.size() && IsIntegerSpace(strValue[i]))
        ++i;
    bool bNegative = false;
    // Just one sign is taken, so "--5" stops at the second one with no digit read.
    if (i < strValue.size() && (strValue[i] == '+' || strValue[i] == '-'))
        bNegative = strValue[i++] == '-';
    int64_t nMagnitude = 0;
    // The negative side reaches one further: 2147483648 is within range after a '-' and beyond it
    // without one. INT_MIN is widened before it is negated, because its negation does not fit an
    // int.
    const int64_t nLimit = bNegative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    for (; i < strValue.size() && strValue[i] >= '0' && strValue[i] <= '9'; ++i)
    {
        reading.bDigits = true;
        // Once the limit is passed the value stops growing, though the digits are still walked
        // over. Before the step it is at most 2147483648, so ten times that plus 9 fits 64 bits
        // however many digits follow.
        if (nMagnitude <= nLimit)
            nMagnitude = nMagnitude * 10 + (strValue[i] - '0');
    }
    reading.bOutOfRange = nMagnitude > nLimit;
    while (i < strValue.size() && IsIntegerSpace(strValue[i]))
        ++i;
    // Requiring a digit keeps a blank value, which also reaches the end of the string, from
    // counting as a whole number.
    reading.bWhole = reading.bDigits && i == strValue.size();
    return reading;
}

// Accepts one to three decimal digits with a value up to 255: "0" and "255" pass, while "256",
// "+1" and an empty piece do not. The length is tested first, so atoi is given a number it can
// hold.
bool IsPlainOctet(const CString& strPiece)
{
    if (strPiece.empty() || strPiece.size() > 3)
        return false;
    for (char c : strPiece)
        if (c < '0' || c > '9')
            return false;
    return std::atoi(strPiece.c_str()) <= 255;
}

// Columns counted along a line, as GNU tools count them and as code points are counted.
struct Columns
{
    // Both columns are counted from 1, and start out standing before the first byte of a line.
    int nDisplay = 1;
    int nChar = 1;

    // Moves past one byte. The continuation bytes of a UTF-8 sequence move neither column, so a
    // character counts once, at its lead byte.
    void Advance(char c)
    {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
            return;
        ++nChar;
        // A tab goes to the next stop, eight columns apart: from column 1 or 4 to 9, and from 9 to
        // 17. nChar counts it as one character.
        nDisplay = c == '\t' ? (nDisplay - 1) / 8 * 8 + 9 : nDisplay + 1;
    }
};

// A byte of an unquoted name, as the reader scans one (a quote starts a value).
bool IsNameByte(char c)
{
    return !IsDefinitionTokenDelimiter(c) && c != '"' && c != '\'';
}

// The end of the name or value that starts at the offset, on its line: a tag's '<' and its name,
// a quoted value up to its closing quote, or a name. The offset itself when there is none.
size_t TokenEnd(const CString& strText, size_t nOffset)
{
    const size_t nLength = strText.size();
    if (nOffset >= nLength)
        return nOffset;
    size_t i = nOffset;
    // The '<' belongs to the token, so the range marked for an element runs from its bracket to
    // the end of its name.
    if (strText[i] == '<')
    {
        ++i;
        while (i < nLength && IsNameByte(strText[i]))
            ++i;
        return i;
    }
    // An offset just behind a quote is taken for the first byte of a quoted value, and the byte
    // before it tells which quote closes the value. An offset on the opening quote itself does not
    // come here and ends up with no range, since a quote is not a name byte.
    if (i > 0 && (strText[i - 1] == '"' || strText[i - 1] == '\''))
    {
        const char cQuote = strText[i - 1];
        while (i < nLength && strText[i] != cQuote && strText[i] != '\n' && strText[i] != '\r')
            ++i;
        // A value that reaches the end of its line or of the text before its closing quote gets no
        // range, as does an empty one, where i has not moved.
        return i < nLength && strText[i] == cQuote ? i : nOffset;
    }
    while (i < nLength && IsNameByte(strText[i]))
        ++i;
    return i;
}

} // namespace

// The caller can only lower the limit: a larger one is cut to kMaxDefinitionBytes, the bound that
// keeps every offset within an int.
CDefinitionChecker::CDefinitionChecker(size_t nMaxTextBytes)
    : m_nMaxTextBytes(std::min(nMaxTextBytes, kMaxDefinitionBytes))
{
}

CDefinitionChecker::~CDefinitionChecker() = default;

// Warnings do not count here, and a checker that has recorded nothing has no errors. CheckText
// takes its result from this.
bool CDefinitionChecker::HasErrors() const
{
    return std::any_of(m_diagnostics.begin(), m_diagnostics.end(),
                       [](const DefinitionDiagnostic& diagnostic)
                       { return diagnostic.kind == EDiagnosticKind::Error; });
}

CString CDefinitionChecker::FormatDiagnostic(const CString& strPath,
                                             const DefinitionDiagnostic& diagnostic)
{
    // Builds lines in the form compilers use, such as "a.xml:12:5: warning: message [zero-size]",
    // with each note on a line of its own below. The column is the display column, with tabs
    // expanded. An error's code is left out, and no line break follows the last line.
    CString strLine;
    const bool bError = diagnostic.kind == EDiagnosticKind::Error;
    strLine.Format("%s:%d:%d: %s: %s", strPath.c_str(), diagnostic.nLine, diagnostic.nColumn,
                   bError ? "error" : "warning", diagnostic.strMessage.c_str());
    if (!bError && !diagnostic.strCode.IsEmpty())
        strLine += " [" + diagnostic.strCode + "]";
    for (const DiagnosticNote& note : diagnostic.notes)
    {
        CString strNote;
        strNote.Format("\n%s:%d:%d: note: %s", strPath.c_str(), note.nLine, note.nColumn,
                       note.strMessage.c_str());
        strLine += strNote;
    }
    return strLine;
}

const std::vector<CDefinitionChecker::DiagnosticCode>& CDefinitionChecker::Codes()
{
    constexpr EDiagnosticKind kWarning = EDiagnosticKind::Warning;
    constexpr EDiagnosticKind kError = EDiagnosticKind::Error;
    // The strings here and the literals passed to Warn and Fail are matched by nothing but their
    // spelling, so a new code must be entered in both places. The kind in this table does not
    // decide how a diagnostic is recorded either; that follows from whether Warn or Fail was
    // called.
    static const std::vector<DiagnosticCode> codes = {
        {"cannot-read", kError, "the file cannot be opened or read"},
        {"too-large", kError, "the file or its text is beyond the reader's 2 GB"},
        {"cut-short", kError, "a zero byte early in the file cuts its text short"},
        {"no-element", kError, "the text holds no element"},
        {"parse-error", kError, "the text does not parse"},
        {"wrong-root", kError, "the root element is not \"ControlWnd\""},
        {"out-of-memory", kError, "memory ran out while the file was checked"},
        {"unread-element", kWarning, "an element the loader does not read where it stands"},
        {"controls-before-groups", kWarning, "\"Controls\" before the group's \"ControlGroups\""},
        {"unnamed-group", kWarning, "a group without a \"Name\", which ends its list"},
        {"lost-group", kWarning, "a group after a group without a \"Name\""},
        {"duplicate-group", kWarning, "two groups of one name in one list"},
        {"unknown-type", kWarning, "an element in \"Controls\" that names no control type"},
        {"unnamed-control", kWarning, "a control without a \"Name\", which never shows"},
        {"duplicate-name", kWarning, "a second control of one name in a group, which never shows"},
        {"unknown-attribute", kWarning, "an attribute the loader does not read for the element"},
        {"missing-value", kWarning, "an attribute without a value"},
        {"unquoted-value", kWarning, "a value without quotes, which is not read"},
        {"unclosed-quote", kWarning, "a value whose closing quote is missing"},
        {"repeated-attribute", kWarning, "an attribute given again; only the first is read"},
        {"unread-value", kWarning, "a value the reader does not find"},
        {"literal-reference", kWarning, "a character reference or entity kept as written"},
        {"boolean-read-as", kWarning, "a boolean that is neither true nor false"},
        {"number-read-as", kWarning, "a number read other than written"},
        {"half-pair", kWarning, "one of a location's or size's two numbers without the other"},
        {"off-surface", kWarning, "a control that stands wholly outside the surface"},
        {"zero-size", kWarning, "a control without width or height"},
        {"inverted-range", kWarning, "a \"Minimum\" above the \"Maximum\""},
        {"value-out-of-range", kWarning, "a \"Value\" outside the range"},
        {"empty-item", kWarning, "an empty item in \"Items\", which is dropped"},
        {"index-out-of-range", kWarning, "a \"SelectedIndex\" outside the items"},
        {"ip-read-as", kWarning, "an \"IP\" read other than written"},
        {"radio-manager", kWarning, "a \"RadioManager\" that links nothing"},
        {"radio-link-limit", kWarning, "a file that reaches the limit of radio links"},
    };
    return codes;
}

// Gives callers outside the checker the same measure of closeness that its own messages use.
CString CDefinitionChecker::SuggestionFor(const CString& strName,
                                          const std::vector<const char*>& candidates)
{
    return SuggestionHint(strName, candidates.data(), candidates.size());
}

// Null for a code that is not in the table. The pointer leads into the static table, so it stays
// valid after the checker is gone.
const CDefinitionChecker::DiagnosticCode* CDefinitionChecker::FindCode(const CString& strCode)
{
    for (const DiagnosticCode& code : Codes())
        if (strCode == code.pszCode)
            return &code;
    return nullptr;
}

// A failure to read is not handled here: ReadDefinitionFile leaves it in the structure, and
// CheckFileBytes turns it into a diagnostic. True means the file has no errors; it may still have
// warnings.
bool CDefinitionChecker::CheckFile(const CString& strPath)
{
    DefinitionFileBytes file;
    ReadDefinitionFile(strPath, file);
    return CheckFileBytes(std::move(file));
}

// Takes over the bytes and tests how the reading went before it looks at them. The failures up
// front leave without PlaceDiagnostics, since there is no text to place them in. A text that is
// accepted goes on to CheckText, which resets the checker once more for itself.
bool CDefinitionChecker::CheckFileBytes(DefinitionFileBytes&& file)
{
    Reset(CString());
    if (file.nError != 0)
    {
        Fail("cannot-read", 0, "cannot read the file: %s", std::strerror(file.nError));
        return false;
    }
    if (file.bNotRegular)
    {
        Fail("cannot-read", 0, "cannot read the file: it is not a regular file");
        return false;
    }
    if (file.bTooLarge)
    {
        // The length is reported for a regular file. For other input, such as a pipe, the message
        // says only that the limit was passed.
        if (file.bRegular)
            Fail("too-large", 0, "the file is too large to read (%lld bytes)", file.nLength);
        else
            Fail("too-large", 0, "the input is too large to read (more than %zu bytes)",
                 kMaxDefinitionBytes);
        return false;
    }

    const CString& strBytes = file.strBytes;
    const long long nBytes = static_cast<long long>(strBytes.size());
    // The first two bytes are copied now because the conversion below takes strBytes over. A
    // missing byte becomes 1, which matches neither the 0xFF 0xFE mark nor a zero, so an empty
    // file or one of a single byte does not pass for UTF-16.
    const unsigned char head[2] = {static_cast<unsigned char>(nBytes > 0 ? strBytes[0] : 1),
                                   static_cast<unsigned char>(nBytes > 1 ? strBytes[1] : 1)};
    CString strText;
    switch (DefinitionTextFromBytes(std::move(file.strBytes), strText, m_nMaxTextBytes))
    {
    case EDefinitionText::Accepted:
        return CheckText(strText);
    case EDefinitionText::TooLarge:
        Fail("too-large", 0,
             "the text is too large to read (more than %zu bytes once converted to UTF-8)",
             m_nMaxTextBytes);
        return false;
    case EDefinitionText::CutShort:
        break;
    }

    // The text stops where the loader's reading stopped it: at the first zero.
    Reset(strText);
    // The diagnostic goes at the end of the shortened text. The Reset above was given that text,
    // not an empty one, so that its lines are known when the offset is placed. For the bytes '<',
    // 0, 'C', 0 the text is one byte long, head[1] is zero, and the message reports a stop after 1
    // of 4 bytes. After a byte-order mark the count is of characters instead, with UTF-8
    // continuation bytes left out.
    const int nEnd = strText.GetLength();
    if (head[0] == 0xFF && head[1] == 0xFE)
        Fail("cut-short", nEnd,
             "the UTF-16 text stops at a zero character after %d characters, so the file "
             "is turned away",
             static_cast<int>(std::count_if(
                 strText.begin(), strText.end(),
                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })));
    else if (head[0] != 0 && head[1] == 0)
        Fail("cut-short", nEnd,
             "the text stops at a zero byte after %d of %lld bytes, so the file is turned "
             "away; it looks like UTF-16 without its byte-order mark",
             nEnd, nBytes);
    else
        Fail("cut-short", nEnd,
             "the text stops at a zero byte after %d of %lld bytes, so the file is turned "
             "away",
             nEnd, nBytes);
    PlaceDiagnostics(strText);
    return false;
}

bool CDefinitionChecker::CheckText(const CString& strGivenText)
{
    // The reader sees the text up to its first zero byte; a text without one is not copied.
    const bool bCut = strGivenText.find('\0') != CString::npos;
    // Both this copy and the reference below last until the function returns, which m_pText
    // depends on while the tree is checked.
    const CString strCut = bCut ? CString(strGivenText.c_str()) : CString();
    const CString& strText = bCut ? strCut : strGivenText;
    // Tested before Reset and Parse, so that everything after it can keep offsets in an int.
    if (strText.size() > m_nMaxTextBytes)
    {
        Reset(CString());
        Fail("too-large", 0, "the text is too large to read (more than %zu bytes)",
             m_nMaxTextBytes);
        return false;
    }
    // Must come before the first Fail or Warn of this check, as it clears the diagnostics.
    Reset(strText);

    CXmlDocument document;
    if (!document.Parse(strText.c_str()))
    {
        // A negative offset marks a text in which no element was found, a failure with no place of
        // its own, so it is reported at the start of the text.
        if (document.GetErrorOffset() < 0)
            Fail("no-element", 0, "the text holds no element");
        else
        {
            Fail("parse-error", document.GetErrorOffset(), "the text does not parse: %s",
                 document.GetErrorText().c_str());
            // The notes are attached to the diagnostic added last, so this has to follow the Fail
            // above directly, and it has to come before PlaceDiagnostics, which gives the notes
            // their lines.
            AddParseNotes(strText, document.GetErrorOffset(), document.GetErrorText());
        }
        PlaceDiagnostics(strText);
        return false;
    }

    // Lent to the checks that look at values as written (CheckAttributes, CheckReferences) and to
    // PlaceOf. It is cleared again below, because the text belongs to the caller or to this
    // function and may not outlive the call.
    m_pText = &strText;
    BuildTree(document, strText);
    // BuildTree adds the root before any other element, so it is at index 0.
    const Element& root = m_elements.front();
    // With another root the loader's structure does not apply, so nothing below it is checked and
    // the one error stands alone.
    if (root.strName != "ControlWnd")
    {
        const char* const kRoot[] = {"ControlWnd"};
        Fail("wrong-root", root.nOffset, "the root element is %s, not \"ControlWnd\"%s",
             Quote(root.strName).c_str(), SuggestionHint(root.strName, kRoot, 1).c_str());
    }
    else
    {
        CheckStructure();
    }
    PlaceDiagnostics(strText);
    m_pText = nullptr;
    return !HasErrors();
}

// Walks the tags before the error with a stack of open elements and attaches a note to the parse
// error for the one left on top. For "<A><B><C/>" with the error at the end of the text, C is
// pushed and popped again, A and B stay, and the note points at B.
void CDefinitionChecker::AddParseNotes(const CString& strText, int nErrorOffset,
                                       const CString& strError)
{
    // The elements open where the parse stopped, found again with the reader's own rules for
    // where tags and the nodes it passes over begin and end.
    struct OpenTag
    {
        CString strName;
        size_t nOffset;
    };
    std::vector<OpenTag> open;
    bool bInStartTag = false; // the parse stopped inside the start tag on top
    // A negative offset becomes 0 and one past the end becomes the length, so the walk stays
    // inside the text.
    const size_t nStop = std::min(static_cast<size_t>(std::max(nErrorOffset, 0)), strText.size());
    // The name that starts at or after i once white space is skipped; empty when a delimiter or
    // the end of the text comes first.
    const auto nameAt = [&strText](size_t i)
    {
        while (i < strText.size() && (strText[i] == ' ' || strText[i] == '\t' ||
                                      strText[i] == '\n' || strText[i] == '\r'))
            ++i;
        size_t nEnd = i;
        while (nEnd < strText.size() && IsNameByte(strText[nEnd]))
            ++nEnd;
        return CString(strText.substr(i, nEnd - i));
    };
    size_t i = 0;
    while (i < nStop)
    {
        const size_t nOpen = strText.find('<', i);
        if (nOpen == CString::npos || nOpen >= nStop)
            break;
        const char cNext = nOpen + 1 < strText.size() ? strText[nOpen + 1] : '\0';
        // Declarations, comments and CDATA sections are passed over whole, so that a '<' inside
        // one is not taken for a tag.
        if (cNext == '?' || cNext == '!')
        {
            // The third character tells the kind: "<![" ends at "]]>", "<!-" at "-->", and any
            // other "<!" at the next '>'. At least two characters are there at this point, so
            // nOpen + 2 is at most the length and compare does not throw.
            const char* pszEnd = cNext == '?'                              ? "?>"
                                 : strText.compare(nOpen + 2, 1, "[") == 0 ? "]]>"
                                 : strText.compare(nOpen + 2, 1, "-") == 0 ? "-->"
                                                                           : ">";
            const size_t nEnd = strText.find(pszEnd, nOpen);
            if (nEnd == CString::npos)
                break;
            i = nEnd + std::strlen(pszEnd);
            continue;
        }
        const size_t nClose = strText.find('>', nOpen);
        // No name can be read directly behind the '<' of an end tag, where a '/' stands; the two
        // tests together tell it from a start tag.
        const bool bEndTag = nameAt(nOpen + 1).empty() && cNext == '/';
        if (bEndTag)
        {
            if (nClose == CString::npos || nClose >= nStop)
                break;
            // End tags are not matched by name, and one without an open element is passed over, so
            // the stack cannot underflow.
            if (!open.empty())
                open.pop_back();
        }
        else
        {
            open.push_back(OpenTag{nameAt(nOpen + 1), nOpen});
            // The '>' is missing or lies at or beyond the error, so the parse stopped within this
            // start tag. The tag stays on top of the stack for the note below.
            if (nClose == CString::npos || nClose >= nStop)
            {
                bInStartTag = true;
                break;
            }
            // An element such as "<A/>" is closed by its own tag and must not remain as an open
            // one.
            if (strText[nClose - 1] == '/')
                open.pop_back();
        }
        i = nClose + 1;
    }
    // A node that cannot be skipped is reported at its own start already.
    if (open.empty() || strError == "Invalid node")
        return;
    // The wording depends on where the parse stopped: inside a start tag it is the tag that begins
    // here, otherwise the element that was opened. When the parse stopped inside a start tag with
    // a message other than "End of tag not found", no note is added.
    const OpenTag& innermost = open.back();
    if (bInStartTag && strError == "End of tag not found")
        Note(static_cast<int>(innermost.nOffset),
             "the start tag of <" + innermost.strName + "> begins here");
    else if (!bInStartTag)
        Note(static_cast<int>(innermost.nOffset), "<" + innermost.strName + "> opened here");
}

// Brings the checker back to its first state for a new text, so one checker can serve many files.
// What is recorded afterwards is placed through m_lineStarts, so PlaceDiagnostics has to be given
// this same text.
void CDefinitionChecker::Reset(const CString& strText)
{
    m_diagnostics.clear();
    m_elements.clear();
    m_controls.clear();
    m_controlsByName.clear();
    m_readControls.clear();
    m_openManagers.clear();
    m_nRadioLinks = 0;
    // The first line starts at 0 even in an empty text, so any offset from 0 up belongs to some
    // line.
    m_lineStarts.assign(1, 0);
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const char c = strText[static_cast<size_t>(i)];
        // A line ends at '\n', at "\r\n" taken as one, or at a '\r' alone. For "a\r\nb\rc" the
        // starts are 0, 3 and 5.
        if (c == '\n' || (c == '\r' && (i + 1 >= nLength || strText[i + 1] != '\n')))
            m_lineStarts.push_back(i + 1);
    }
}

// Copies the parsed document into m_elements, parents before their children and siblings in
// document order. The walk keeps its own stack instead of calling itself, so deep nesting does not
// use up the call stack.
void CDefinitionChecker::BuildTree(CXmlDocument& document, const CString& strText)
{
    document.ResetPosition();
    if (!document.FindNextElement(nullptr))
        return;
    // The root has no parent, which -1 stands for. Only the first element at the top level is
    // entered.
    AddElement(document, strText, -1);

    // Every element is entered once, so the walk meets each child once, in document order.
    std::vector<int> open{0};
    document.EnterElement();
    // The stack and the document's position move together: each push goes with an EnterElement and
    // each pop with a LeaveElement. The top is thus the parent of whatever FindNextElement finds,
    // and the loop ends once the root has been left.
    while (!open.empty())
    {
        if (document.FindNextElement(nullptr))
        {
            AddElement(document, strText, open.back());
            open.push_back(static_cast<int>(m_elements.size()) - 1);
            document.EnterElement();
        }
        else
        {
            document.LeaveElement();
            open.pop_back();
        }
    }
}

void CDefinitionChecker::AddElement(const CXmlDocument& document, const CString& strText,
                                    int nParent)
{
    // Keeps two views of an element's attributes: `attributes`, as its start tag is written, and
    // `values`, what the reader finds when asked by name. CheckAttributes compares their offsets
    // to tell a value that is read from one that is not.
    Element element;
    element.strName = document.GetElementName();
    element.nOffset = document.GetElementOffset();

    // Attributes matter only where the loader reads some.
    std::vector<const char*> read;
    // An element the format does not describe keeps its name and place but gets no attributes, so
    // no attribute warnings can arise for it.
    if (const ElementFormat* pFormat = FindElementFormat(element.strName))
        read = ReadAttributeNames(*pFormat);
    if (!read.empty())
    {
        CDefinitionStartTag tag;
        tag.Scan(strText, element.nOffset);
        // Only the attributes the loader reads matter, and of those only the ones there: an
        // absent one reads as empty.
        element.attributes = tag.GetAttributes();
        for (const char* pszName : read)
        {
            // A negative offset means that the reader does not find the attribute. One that is
            // there but empty does get an entry, which is how FindValue can give its place.
            const int nOffset = document.FindAttributeOffset(pszName);
            if (nOffset >= 0)
                element.values.push_back(
                    ReaderValue{pszName, document.GetAttribute(pszName), nOffset});
        }
    }

    // Adding may move the whole vector, so elements refer to each other by index, and the parent
    // is looked up only after the push. No reference into m_elements may be kept across a call of
    // this function.
    m_elements.push_back(std::move(element));
    if (nParent >= 0)
        m_elements[static_cast<size_t>(nParent)].children.push_back(
            static_cast<int>(m_elements.size()) - 1);
}

// Finds the one list the loader reads below the root and checks everything reachable from it. What
// the loader would not reach is reported at its topmost element and not entered.
void CDefinitionChecker::CheckStructure()
{
    const std::vector<const char*>& expected = FindElementFormat("ControlWnd")->children;
    int nList = -1;
    for (int nChild : m_elements.front().children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (child.strName != "ControlGroups")
            WarnUnreadChild(nChild, "\"ControlWnd\"", expected.data(), expected.size());
        else if (nList < 0)
            nList = nChild;
        else
            Warn("unread-element", child.nOffset,
                 "a second \"ControlGroups\" in \"ControlWnd\" is not read (only the one at line "
                 "%d is)",
                 LineOf(m_elements[static_cast<size_t>(nList)].nOffset));
    }
    // Without a "ControlGroups" there is nothing below the root to walk; its other children have
    // been reported above.
    if (nList < 0)
        return;

    // The tasks form a stack, so a group's nested list and controls are finished before the next
    // group of the same list. The order has to be the loader's reading order, because a
    // "RadioManager" links only to radio buttons read before it, and m_controls records that
    // order.
    std::vector<Task> work{Task{Task::EKind::GroupList, nList, 0}};
    while (!work.empty())
    {
        // A copy, taken before the pop: the checks push onto the same vector, and a reference to
        // its last entry would not survive that.
        const Task task = work.back();
        work.pop_back();
        switch (task.kind)
        {
        case Task::EKind::GroupList:
            CheckGroupList(task.nElement, work);
            break;
        case Task::EKind::Group:
            CheckGroup(task.nElement, work);
            break;
        case Task::EKind::Controls:
            CheckControls(task.nElement, task.nGroup);
            break;
        }
    }
    // Waits until all controls have been read, because the messages tell a radio button that comes
    // later from one that does not exist.
    CheckRadioManagers();
}

// Checks one list and pushes a task for each group that is read. The first group without a "Name"
// ends the list: it still has its attributes checked, but neither it nor the groups after it are
// entered, so nothing inside them is reported.
void CDefinitionChecker::CheckGroupList(int nList, std::vector<Task>& work)
{
    const std::vector<const char*>& expected = FindElementFormat("ControlGroups")->children;
    int nUnnamed = -1;
    std::vector<Task> groups;
    std::map<CString, int> names; // name -> the offset of the first group of that name
    for (int nChild : m_elements[static_cast<size_t>(nList)].children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (child.strName != "ControlGroup")
        {
            WarnUnreadChild(nChild, "\"ControlGroups\"", expected.data(), expected.size());
            continue;
        }
        const CString strName = ValueOf(child, "Name");
        // From here on every group is lost, and its own name only decides which wording the
        // message takes.
        if (nUnnamed >= 0)
        {
            const int nLine = LineOf(m_elements[static_cast<size_t>(nUnnamed)].nOffset);
            if (strName.IsEmpty())
                Warn("lost-group", child.nOffset,
                     "group without a \"Name\" is not read: it follows a group without a "
                     "\"Name\" (line %d)",
                     nLine);
            else
                Warn("lost-group", child.nOffset,
                     "group %s is not read: it follows a group without a \"Name\" (line %d)",
                     Quote(strName).c_str(), nLine);
            continue;
        }
        const std::vector<const char*> groupNames = ReadNamesOf("ControlGroup");
        CheckAttributes(nChild, groupNames.data(), groupNames.size());
        if (strName.IsEmpty())
        {
            Warn("unnamed-group", child.nOffset,
                 "group without a \"Name\": it and the groups after it in this "
                 "list are not read");
            nUnnamed = nChild;
            continue;
        }
        // The map keeps the first group of a name, so a third one is also reported against the
        // first. A repeated group is still read, so it gets its task like the others. The value
        // found for the message cannot be null, since the name is not empty.
        const auto [itSame, bFirst] = names.emplace(strName, child.nOffset);
        if (!bFirst)
            Warn("duplicate-group", FindValue(child, "Name")->nOffset,
                 "a second group named %s in this list (the first is at line %d); the tree shows "
                 "both under the same name",
                 Quote(strName).c_str(), LineOf(itSame->second));
        groups.push_back(Task{Task::EKind::Group, nChild, nChild});
    }
    // Added in reverse because the last entry is taken first: for the groups G1 and G2 the stack
    // ends with G2, G1, and G1 is checked next.
    work.insert(work.end(), groups.rbegin(), groups.rend());
}

// Settles which "ControlGroups" and which "Controls" of a group the loader reads, reports the
// other children, and pushes tasks for the two that are read.
void CDefinitionChecker::CheckGroup(int nGroup, std::vector<Task>& work)
{
    const Element& group = m_elements[static_cast<size_t>(nGroup)];
    const CString strGroup = Quote(ValueOf(group, "Name"));
    const std::vector<int>& children = group.children;
    const auto isNamed = [this](int nChild, const char* pszName)
    { return m_elements[static_cast<size_t>(nChild)].strName == pszName; };

    // The loader reads the first "ControlGroups", then the first "Controls" after it (or the
    // first of all when there is no "ControlGroups").
    const auto itList = std::find_if(children.begin(), children.end(),
                                     [&](int nChild) { return isNamed(nChild, "ControlGroups"); });
    // The search begins at the nested list when there is one, so a "Controls" before it is not
    // chosen, even if no other follows.
    const auto itControls =
        std::find_if(itList == children.end() ? children.begin() : itList, children.end(),
                     [&](int nChild) { return isNamed(nChild, "Controls"); });
    const int nList = itList == children.end() ? -1 : *itList;
    const int nControls = itControls == children.end() ? -1 : *itControls;

    const std::vector<const char*>& expected = FindElementFormat("ControlGroup")->children;
    // True while the children before the nested list are passed, and false from the start when
    // there is no list. With the children "Controls", "ControlGroups", "Controls" the first is
    // reported as coming too early and the last is the one read.
    bool bBeforeList = nList >= 0;
    for (int nChild : children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (nChild == nList)
            bBeforeList = false;
        if (nChild == nList || nChild == nControls)
            continue;
        // Another "ControlGroups" can only turn up when a first one was found, so nList is a valid
        // index here. In the same way, a "Controls" that is neither chosen nor before the list
        // means that nControls is valid below.
        if (isNamed(nChild, "ControlGroups"))
            Warn("unread-element", child.nOffset,
                 "a second \"ControlGroups\" in group %s is not read (only the one at line %d is)",
                 strGroup.c_str(), LineOf(m_elements[static_cast<size_t>(nList)].nOffset));
        else if (isNamed(nChild, "Controls") && bBeforeList)
            Warn("controls-before-groups", child.nOffset,
                 "\"Controls\" before the \"ControlGroups\" of group %s (line %d) is not read",
                 strGroup.c_str(), LineOf(m_elements[static_cast<size_t>(nList)].nOffset));
        else if (isNamed(nChild, "Controls"))
            Warn("unread-element", child.nOffset,
                 "a second \"Controls\" in group %s is not read (only the one at line %d is)",
                 strGroup.c_str(), LineOf(m_elements[static_cast<size_t>(nControls)].nOffset));
        else
            WarnUnreadChild(nChild, "group " + strGroup, expected.data(), expected.size());
    }

    // Pushed before the nested list so that the list is taken off first, which keeps the loader's
    // order: the groups inside a group before its own controls.
    if (nControls >= 0)
        work.push_back(Task{Task::EKind::Controls, nControls, nGroup});
    if (nList >= 0)
        work.push_back(Task{Task::EKind::GroupList, nList, nGroup});
}

// Checks the children of one "Controls". An element of an unknown type is reported and passed
// over; it never enters m_controls, so no "RadioManager" can find it.
void CDefinitionChecker::CheckControls(int nControls, int nGroup)
{
    const CString strGroup = Quote(ValueOf(m_elements[static_cast<size_t>(nGroup)], "Name"));
    std::map<CString, int> shown; // name -> the offset of the control that shows
    for (int nChild : m_elements[static_cast<size_t>(nControls)].children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (!FindControlFormat(child.strName))
        {
            Warn("unknown-type", child.nOffset,
                 "element %s in \"Controls\" names no control type and is skipped%s",
                 Quote(child.strName).c_str(),
                 SuggestionHint(child.strName, ControlTypeNames().data(), ControlTypeNames().size())
                     .c_str());
            continue;
        }
        // Comes before the tests of the name, because a control that never shows is still read:
        // its values are checked, and it takes its place in the reading order that radio links
        // depend on.
        CheckControl(nChild);

        const CString strName = ValueOf(child, "Name");
        if (strName.IsEmpty())
        {
            Warn("unnamed-control", child.nOffset, "%s without a \"Name\" is never shown",
                 Quote(child.strName).c_str());
            continue;
        }
        // This map lasts for one group, so equal names in different groups do not clash here.
        // Radio managers, in contrast, are looked up across the whole file.
        const auto [it, bFirst] = shown.emplace(strName, child.nOffset);
        if (!bFirst)
            Warn("duplicate-name", FindValue(child, "Name")->nOffset,
                 "a second control named %s in group %s is never shown (the first is at line %d)",
                 Quote(strName).c_str(), strGroup.c_str(), LineOf(it->second));
    }
}

// Checks one control and then enters it in m_controls and m_controlsByName. The "RadioManager" is
// looked up before that entry is made, so a radio button never finds itself.
void CDefinitionChecker::CheckControl(int nElement)
{
    const Element& element = m_elements[static_cast<size_t>(nElement)];
    m_readControls.push_back(element.nOffset);
    // CheckControls has already found the format of this type, so the pointer is not null.
    const std::vector<const char*> names = ReadAttributeNames(*FindControlFormat(element.strName));
    CheckAttributes(nElement, names.data(), names.size());
    CheckValues(nElement);

    const CString strName = ValueOf(element, "Name");
    const bool bRadio = element.strName == "RadioButton";
    if (bRadio)
    {
        // Every control read so far is earlier than this one.
        const CString strManager = ValueOf(element, "RadioManager");
        // An empty manager may find the entry of unnamed controls, which are kept under the empty
        // name; the tests for an empty strManager below keep that from counting as a link.
        const auto it = m_controlsByName.find(strManager);
        const bool bLinked = it != m_controlsByName.end() && !it->second.radios.empty();
        // Whether this is a mistake, and which one, can be told only at the end, so the case is
        // put aside. The size of m_controls is the index this control gets when it is added below.
        if (!strManager.IsEmpty() && !bLinked)
            m_openManagers.push_back(OpenRadioManager{
                strManager, FindValue(element, "RadioManager")->nOffset, m_controls.size()});
        if (!strManager.IsEmpty() && bLinked)
        {
            // One link is made for each earlier radio button of that name, so a manager name
            // shared by three radio buttons counts three.
            const long nLinks = static_cast<long>(it->second.radios.size());
            // Warns once per file, at the control whose links carry the count over the limit. A
            // count that lands exactly on the limit is silent; the next link warns. After that the
            // first condition is false for the rest of the file.
            if (m_nRadioLinks <= CDefinitionLoader::kMaxRadioLinks &&
                m_nRadioLinks + nLinks > CDefinitionLoader::kMaxRadioLinks)
                Warn("radio-link-limit", FindValue(element, "RadioManager")->nOffset,
                     "\"RadioManager\" %s reaches the limit of %ld radio links a file may make; "
                     "this radio button and the ones after it are not linked to all their "
                     "managers",
                     Quote(strManager).c_str(), CDefinitionLoader::kMaxRadioLinks);
            m_nRadioLinks += nLinks;
        }
    }
    // Creates the entry when the name is new. Indexes are appended in reading order, so `radios`
    // is always sorted, which the binary search in CheckRadioManagers needs. Of the other controls
    // with the name only the first is kept, for use in a message.
    NamedControls& named = m_controlsByName[strName];
    if (bRadio)
        named.radios.push_back(m_controls.size());
    else if (named.nFirstOther == kNone)
        named.nFirstOther = m_controls.size();
    m_controls.push_back(ReadControl{element.strName, strName, nElement});

    // No child of a control is read, so there is no list of expected names to suggest from.
    for (int nChild : element.children)
        WarnUnreadChild(nChild, Quote(element.strName), nullptr, 0);
}

// Explains each "RadioManager" that found no earlier radio button, with the most telling reason
// first: it names itself, a radio button that comes later, a control of another type, or nothing
// at all.
void CDefinitionChecker::CheckRadioManagers()
{
    for (const OpenRadioManager& open : m_openManagers)
    {
        const CString strManager = Quote(open.strManager);
        const ReadControl& self = m_controls[open.nReadIndex];
        // Tested first because by now the radio button is in the map under its own name, and a
        // later one of the same name would otherwise be given as the reason.
        if (CompareNames(self.strName, open.strManager) == 0)
        {
            Warn("radio-manager", open.nValueOffset,
                 "\"RadioManager\" %s names the radio button itself, so no link is made",
                 strManager.c_str());
            continue;
        }
        const ReadControl* pLater = nullptr;
        const ReadControl* pOther = nullptr;
        const auto it = m_controlsByName.find(open.strManager);
        if (it != m_controlsByName.end())
        {
            const std::vector<size_t>& radios = it->second.radios;
            // The first radio button of that name whose index is greater than this one's, that is,
            // the nearest one read after it.
            const auto itLater = std::upper_bound(radios.begin(), radios.end(), open.nReadIndex);
            if (itLater != radios.end())
                pLater = &m_controls[*itLater];
            if (it->second.nFirstOther != kNone)
                pOther = &m_controls[it->second.nFirstOther];
        }
        if (pLater)
            Warn("radio-manager", open.nValueOffset,
                 "\"RadioManager\" %s names no earlier radio button (the one at line %d comes "
                 "later), so no link is made",
                 strManager.c_str(),
                 LineOf(m_elements[static_cast<size_t>(pLater->nElement)].nOffset));
        else if (pOther)
            Warn("radio-manager", open.nValueOffset,
                 "\"RadioManager\" %s names no radio button (the control at line %d is a %s), so "
                 "no link is made",
                 strManager.c_str(),
                 LineOf(m_elements[static_cast<size_t>(pOther->nElement)].nOffset),
                 Quote(pOther->strType).c_str());
        else
            Warn("radio-manager", open.nValueOffset,
                 "\"RadioManager\" %s names no radio button, so no link is made",
                 strManager.c_str());
    }
}

// Goes through the attributes as written and gives each at most one warning, for the first reason
// that applies. The order matters: the later tests use the value's offset and length, so names
// that are not read, missing values and unquoted values have to be dealt with first.
void CDefinitionChecker::CheckAttributes(int nElement, const char* const* ppszRead, size_t nRead)
{
    const Element& element = m_elements[static_cast<size_t>(nElement)];
    const std::vector<StartTagAttribute>& attributes = element.attributes;
    for (size_t i = 0; i < attributes.size(); ++i)
    {
        const StartTagAttribute& attribute = attributes[i];
        const CString strName = Quote(attribute.strName);
        if (!IsOneOf(attribute.strName, ppszRead, nRead))
        {
            Warn("unknown-attribute", attribute.nNameOffset, "attribute %s is not read for %s%s",
                 strName.c_str(), Quote(element.strName).c_str(),
                 SuggestionHint(attribute.strName, ppszRead, nRead).c_str());
            continue;
        }
        if (attribute.nValueOffset < 0)
        {
            Warn("missing-value", attribute.nNameOffset,
                 "attribute %s has no value, so it is not read", strName.c_str());
            continue;
        }
        if (!attribute.bQuoted)
        {
            Warn("unquoted-value", attribute.nValueOffset,
                 "the value of %s is not quoted, so it is not read", strName.c_str());
            continue;
        }
        // The value the reader finds under this name, which may belong to another attribute of the
        // same name or be null.
        const ReaderValue* pValue = FindValue(element, attribute.strName.c_str());
        if (attribute.bUnclosed)
        {
            // The value starts behind its opening quote, so one less is the place of the quote
            // itself.
            Warn("unclosed-quote", attribute.nValueOffset - 1,
                 "the value of %s has no closing quote, so it runs to the end of the file",
                 strName.c_str());
            continue;
        }
        // The start tag ends at its first '>', so a value that holds one ran past its tag: its
        // closing quote is missing, or the '>' should have been written "&gt;".
        const std::string_view strRaw(m_pText->data() + attribute.nValueOffset,
                                      static_cast<size_t>(attribute.nValueLength));
        // Equal offsets mean that the reader took its value from this very attribute. The raw text
        // is searched, so a properly written "&gt;" does not match.
        if (pValue && pValue->nOffset == attribute.nValueOffset &&
            strRaw.find('>') != std::string_view::npos)
        {
            Warn("unclosed-quote", attribute.nValueOffset - 1,
                 "the value of %s runs past the end of its tag, up to line %d: its closing quote "
                 "is missing, or a \">\" in it must be written \"&gt;\"",
                 strName.c_str(), LineOf(attribute.nValueOffset + attribute.nValueLength));
            continue;
        }
        // The attribute is the one being read, and nothing is wrong with it.
        if (pValue && pValue->nOffset == attribute.nValueOffset)
            continue;
        // The search stops before the attribute itself. In a tag with Text="a" Text="b" the
        // reader's offset is that of "a", so the second is reported, with the place of the first.
        const auto itFirst =
            std::find_if(attributes.begin(), attributes.begin() + i,
                         [&](const StartTagAttribute& earlier)
                         { return CompareNames(earlier.strName, attribute.strName) == 0; });
        if (itFirst != attributes.begin() + i)
            Warn("repeated-attribute", attribute.nNameOffset,
                 "attribute %s is given again; the reader looks only at the first (%s)",
                 strName.c_str(), PlaceOf(itFirst->nNameOffset).c_str());
        else
            Warn("unread-value", attribute.nValueOffset, "this value of %s is not read",
                 strName.c_str());
    }
}

// Checks what the values of a control mean once they are read. An absent attribute and an empty
// value both come back empty from ValueOf, and either is left to the control's default without a
// warning here.
void CDefinitionChecker::CheckValues(int nElement)
{
    const Element& element = m_elements[static_cast<size_t>(nElement)];
    const CString& strType = element.strName;
    const ElementFormat& format = *FindControlFormat(strType);
    const bool bList = FindAttributeFormat(format, "Items") != nullptr;

    for (const char* pszName : NamesOfKind(format, EAttributeKind::Boolean))
    {
        const CString strValue = ValueOf(element, pszName);
        if (!strValue.IsEmpty() && CompareNamesNoCase(strValue, "true") != 0 &&
            CompareNamesNoCase(strValue, "false") != 0)
            Warn("boolean-read-as", FindValue(element, pszName)->nOffset,
                 "the value %s of \"%s\" is neither true nor false; it is read as false",
                 Quote(strValue).c_str(), pszName);
    }

    // Each number of a pair is first checked alone, so a malformed one is reported even when the
    // other is missing; whether both are given is checked in the loop after this.
    for (const AttributeFormat& attribute : format.attributes)
    {
        if (attribute.kind == EAttributeKind::Integer)
            CheckInteger(element, attribute.pszName);
        if (attribute.kind != EAttributeKind::Pair)
            continue;
        CheckInteger(element, attribute.pszName);
        CheckInteger(element, attribute.pszSecond);
    }
    for (const AttributeFormat& attribute : format.attributes)
        if (attribute.kind == EAttributeKind::Pair)
            CheckPair(element, attribute.pszName, attribute.pszSecond,
                      CompareNames(attribute.pszName, "LocationX") == 0 ? "location" : "size");

    if (bList)
    {
        // Empty items are looked for in the raw text, because they are gone from the parsed list:
        // they show as a '|' at either end or two in a row, as in "|a", "a|" or "a||b".
        const CString strItems = ValueOf(element, "Items");
        CStringList items;
        if (ParseItems(strItems, items) && (strItems.front() == '|' || strItems.back() == '|' ||
                                            strItems.find("||") != CString::npos))
            Warn("empty-item", FindValue(element, "Items")->nOffset,
                 "\"Items\" holds an empty item, which is dropped");
        if (const auto nIndex = ParseInt(ValueOf(element, "SelectedIndex")))
        {
            const int nCount = static_cast<int>(items.size());
            // The index counts from 0 and -1 is let through, so with three items -1 to 2 pass and
            // 3 is reported. The count is that of the parsed list, with empty items already
            // dropped.
            if (*nIndex < -1 || *nIndex >= nCount)
            {
                CString strCount = "no items";
                if (nCount > 0)
                    strCount.Format("%d item%s", nCount, nCount == 1 ? "" : "s");
                Warn("index-out-of-range", FindValue(element, "SelectedIndex")->nOffset,
                     "\"SelectedIndex\" %d is out of range for %s, so it is ignored", *nIndex,
                     strCount.c_str());
            }
        }
    }

    if (FindAttributeFormat(format, "IP"))
    {
        const CString strIp = ValueOf(element, "IP");
        CStringList pieces;
        SplitString(strIp, ".", pieces);
        // The dots are counted besides the pieces, so that an address with a stray dot fails even
        // if splitting it leaves four pieces.
        const bool bPlain = !strIp.IsEmpty() && pieces.size() == 4 &&
                            std::count(strIp.begin(), strIp.end(), '.') == 3 &&
                            std::all_of(pieces.begin(), pieces.end(), IsPlainOctet);
        if (!strIp.IsEmpty() && !bPlain)
        {
            // As the model reads it: each piece by atoi, its low 8 bits; missing pieces are 0.
            unsigned octets[4] = {0, 0, 0, 0};
            // With "10.300.1" the pieces give 10, 300 & 0xFF = 44 and 1, and the missing fourth
            // stays 0, so the message says 10.44.1.0.
            for (size_t i = 0; i < 4 && i < pieces.size(); ++i)
                octets[i] = static_cast<unsigned>(
                    static_cast<unsigned long long>(std::strtoll(pieces[i].c_str(), nullptr, 10)) &
                    0xFF);
            Warn("ip-read-as", FindValue(element, "IP")->nOffset,
                 "the IP %s is read as %u.%u.%u.%u", Quote(strIp).c_str(), octets[0], octets[1],
                 octets[2], octets[3]);
        }
    }

    CheckRange(element);
    CheckGeometry(element);
    CheckReferences(element);
}

// Compares the range and value of the two control types that have them with what the control will
// show. Numbers that are not given take the defaults below, so a single given bound is still
// measured against the other one's default.
void CDefinitionChecker::CheckRange(const Element& element)
{
    const bool bSpin = element.strName == "SpinButton";
    if (!bSpin && element.strName != "TrackBar")
        return;
    const auto minimum = ParseInt(ValueOf(element, "Minimum"));
    const auto maximum = ParseInt(ValueOf(element, "Maximum"));
    const auto value = ParseInt(ValueOf(element, "Value"));
    // The models' own defaults: the range 0 to 100, a TrackBar at 50, a SpinButton at 0.
    const int nMinimum = minimum.value_or(0);
    const int nMaximum = maximum.value_or(100);
    const int nValue = value.value_or(bSpin ? 0 : 50);
    const char* pszType = element.strName.c_str();

    // Placed at "Minimum" when that is given, otherwise at "Maximum". A "Minimum" of 150 alone is
    // above the default 100 and is reported at itself; a "Maximum" of -5 alone is below the
    // default 0.
    if ((minimum || maximum) && nMinimum > nMaximum)
        Warn("inverted-range", AttributeOffset(element, minimum ? "Minimum" : "Maximum"),
             "\"Minimum\" %d is above \"Maximum\" %d", nMinimum, nMaximum);

    if (bSpin)
    {
        // The up-down control keeps the low 16 bits of each number, and its position inside
        // the range.
        bool bCut = false;
        for (const auto& [pszName, given] :
             {std::pair{"Minimum", minimum}, std::pair{"Maximum", maximum},
              std::pair{"Value", value}})
        {
            // The cast keeps the low 16 bits as a signed number: 70000 becomes 70000 - 65536 =
            // 4464 and is reported, while -32768 to 32767 come through unchanged.
            if (given && static_cast<short>(*given) != *given)
            {
                bCut = true;
                Warn("value-out-of-range", FindValue(element, pszName)->nOffset,
                     "\"%s\" %d does not fit the SpinButton's 16 bits; it sends %d", pszName,
                     *given, static_cast<short>(*given));
            }
        }
        // The bounds are put in order first, because std::clamp needs the lower one first and the
        // file may give them the other way round.
        const int nLow = std::min<int>(static_cast<short>(nMinimum), static_cast<short>(nMaximum));
        const int nHigh = std::max<int>(static_cast<short>(nMinimum), static_cast<short>(nMaximum));
        const int nShown = std::clamp<int>(static_cast<short>(nValue), nLow, nHigh);
        // Silent once a number was cut to 16 bits, since that message already tells why the
        // control shows something else, and silent for a default value, which the file did not
        // write.
        if (value && !bCut && nShown != nValue)
            Warn("value-out-of-range", FindValue(element, "Value")->nOffset,
                 "\"Value\" %d is outside the range %d to %d; the %s shows %d", nValue, nLow, nHigh,
                 pszType, nShown);
        return;
    }
    // The trackbar raises a position below its minimum to it, then lowers one above its maximum.
    int nShown = nValue < nMinimum ? nMinimum : nValue;
    // With an inverted range this ends at the maximum, but that case has its own warning, so the
    // test below leaves it out. For a range of 0 to 10 a "Value" of 20 is reported as showing 10.
    nShown = nShown > nMaximum ? nMaximum : nShown;
    if (value && nMinimum <= nMaximum && nShown != nValue)
        Warn("value-out-of-range", FindValue(element, "Value")->nOffset,
             "\"Value\" %d is outside the range %d to %d; the %s shows %d", nValue, nMinimum,
             nMaximum, pszType, nShown);
}

// Gives at most one warning: a control without extent is not also measured against the surface,
// and where both directions are at fault the horizontal one is named.
void CDefinitionChecker::CheckGeometry(const Element& element)
{
    const auto location =
        ParseIntPair(ValueOf(element, "LocationX"), ValueOf(element, "LocationY"));
    const auto size = ParseIntPair(ValueOf(element, "SizeWidth"), ValueOf(element, "SizeHeight"));
    // Without a size read from both numbers there is no extent to judge; CheckPair reports the
    // case where one of them is missing.
    if (!size)
        return;
    const auto [nWidth, nHeight] = *size;
    if (nWidth <= 0 || nHeight <= 0)
    {
        const bool bWidth = nWidth <= 0;
        Warn("zero-size", AttributeOffset(element, bWidth ? "SizeWidth" : "SizeHeight"),
             "the control has %s %s of %d, so it takes no room on the surface",
             (bWidth ? nWidth : nHeight) < 0 ? "a negative" : "a", bWidth ? "width" : "height",
             bWidth ? nWidth : nHeight);
        return;
    }
    if (!location)
        return;
    // The surface starts at 0,0 and grows with the frame; a control that ends left of it or
    // above it is never seen.
    const auto [nX, nY] = *location;
    // Added in 64 bits, because two large numbers could overflow an int. A control at -50 with a
    // width of 50 ends at 0 and lies wholly outside; with a width of 51 one column still shows.
    const bool bLeft = static_cast<long long>(nX) + nWidth <= 0;
    const bool bAbove = static_cast<long long>(nY) + nHeight <= 0;
    if (bLeft || bAbove)
        Warn("off-surface", AttributeOffset(element, bLeft ? "LocationX" : "LocationY"),
             "the control at %d,%d of size %d,%d stands wholly %s the surface, so it is never seen",
             nX, nY, nWidth, nHeight, bLeft ? "left of" : "above");
}

void CDefinitionChecker::CheckReferences(const Element& element)
{
    // The reader decodes five entities and keeps every other reference as it is written.
    static const char* const kDecoded[] = {"lt;", "amp;", "gt;", "apos;", "quot;"};
    for (const StartTagAttribute& attribute : element.attributes)
    {
        // Only values the reader uses are looked at. A repeated attribute, whose offset differs
        // from the reader's, has been reported already.
        const ReaderValue* pValue = FindValue(element, attribute.strName.c_str());
        if (!pValue || pValue->nOffset != attribute.nValueOffset)
            continue;
        // As written: "&amp;#65;" is the author's way of showing "&#65;".
        const std::string_view strValue(m_pText->data() + attribute.nValueOffset,
                                        static_cast<size_t>(attribute.nValueLength));
        for (size_t i = strValue.find('&'); i != std::string_view::npos;
             i = strValue.find('&', i + 1))
        {
            size_t nEnd = i + 1;
            // A '#' may stand before the letters and digits, so "&#65;" and "&#x41;" are found by
            // the same loop as named references.
            if (nEnd < strValue.size() && strValue[nEnd] == '#')
                ++nEnd;
            const size_t nNameStart = nEnd;
            while (nEnd < strValue.size() &&
                   (std::isalnum(static_cast<unsigned char>(strValue[nEnd])) != 0))
                ++nEnd;
            // An '&' that is not followed by a name and a ';' is plain text, as in "a & b", and is
            // passed over without a warning.
            if (nEnd == nNameStart || nEnd >= strValue.size() || strValue[nEnd] != ';')
                continue;
            const CString strReference(strValue.substr(i, nEnd - i + 1));
            bool bDecoded = false;
            // Compared from behind the '&' up to and including the ';', so a longer name that only
            // begins like one of the five does not match.
            for (const char* pszDecoded : kDecoded)
                bDecoded = bDecoded || strReference.compare(1, CString::npos, pszDecoded) == 0;
            if (bDecoded)
                continue;
            // The view is of the raw text, so i can be added to the value's offset directly; in a
            // decoded value the positions would have shifted.
            Warn("literal-reference", pValue->nOffset + static_cast<int>(i),
                 "%s in the value of \"%s\" is kept as written: only &lt; &gt; &amp; &apos; "
                 "and &quot; are decoded",
                 Quote(strReference).c_str(), attribute.strName.c_str());
            // One warning per value is enough, however many such references it holds.
            break;
        }
    }
}

// Reports a number that is read other than written. ParseInt gives the number the loader gets and
// ReadInteger tells how it came about; a value that ParseInt gives nothing for is passed over. Out
// of range is tested before trailing text, so "99999999999px" gets the first message and "12px"
// the last.
void CDefinitionChecker::CheckInteger(const Element& element, const char* pszName)
{
    const CString strValue = ValueOf(element, pszName);
    const auto nValue = ParseInt(strValue);
    if (!nValue)
        return;
    const IntegerReading reading = ReadInteger(strValue);
    const int nOffset = FindValue(element, pszName)->nOffset;
    if (!reading.bDigits)
        Warn("number-read-as", nOffset, "the value %s of \"%s\" is not a number; it is read as %d",
             Quote(strValue).c_str(), pszName, *nValue);
    else if (reading.bOutOfRange)
        Warn("number-read-as", nOffset, "the value %s of \"%s\" is out of range; it is read as %d",
             Quote(strValue).c_str(), pszName, *nValue);
    else if (!reading.bWhole)
        Warn("number-read-as", nOffset, "the value %s of \"%s\" is read as %d",
             Quote(strValue).c_str(), pszName, *nValue);
}

void CDefinitionChecker::CheckPair(const Element& element, const char* pszFirst,
                                   const char* pszSecond, const char* pszWhat)
{
    const bool bFirst = !ValueOf(element, pszFirst).IsEmpty();
    const bool bSecond = !ValueOf(element, pszSecond).IsEmpty();
    // Both given or neither given is in order. An empty value counts as not given.
    if (bFirst == bSecond)
        return;
    const char* pszGiven = bFirst ? pszFirst : pszSecond;
    const char* pszMissing = bFirst ? pszSecond : pszFirst;
    Warn("half-pair", AttributeOffset(element, pszGiven),
         "\"%s\" is given without \"%s\", so the %s keeps its default", pszGiven, pszMissing,
         pszWhat);
}

// The one wording for children that are not read, wherever they stand. An empty list of expected
// names leaves the suggestion out.
void CDefinitionChecker::WarnUnreadChild(int nChild, const CString& strWhere,
                                         const char* const* ppszExpected, size_t nExpected)
{
    const Element& child = m_elements[static_cast<size_t>(nChild)];
    Warn("unread-element", child.nOffset, "element %s in %s is not read%s",
         Quote(child.strName).c_str(), strWhere.c_str(),
         SuggestionHint(child.strName, ppszExpected, nExpected).c_str());
}

// The values as the reader found them, by exact name. Null means that the attribute is absent;
// callers that dereference the result have first seen a value that is not empty.
const CDefinitionChecker::ReaderValue* CDefinitionChecker::FindValue(const Element& element,
                                                                     const char* pszName) const
{
    for (const ReaderValue& value : element.values)
        if (std::strcmp(value.pszName, pszName) == 0)
            return &value;
    return nullptr;
}

CString CDefinitionChecker::ValueOf(const Element& element, const char* pszName) const
{
    const ReaderValue* pValue = FindValue(element, pszName);
    return pValue ? pValue->strValue : CString();
}

// The place of an attribute's name, for warnings about the attribute as a whole. The reader knows
// only where the value starts, so the written attribute with the same value offset is looked up.
// When the attribute is absent the element's own place is used, and when no written attribute
// matches, the value's.
int CDefinitionChecker::AttributeOffset(const Element& element, const char* pszName) const
{
    const ReaderValue* pValue = FindValue(element, pszName);
    if (!pValue || pValue->nOffset < 0)
        return element.nOffset;
    for (const StartTagAttribute& attribute : element.attributes)
        if (attribute.nValueOffset == pValue->nOffset)
            return attribute.nNameOffset;
    return pValue->nOffset;
}

int CDefinitionChecker::LineOf(int nOffset) const
{
    // Counts the lines that start at or before the offset. With starts at 0, 3 and 5, offset 4
    // gives 2 and offset 5 gives 3.
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), nOffset);
    return static_cast<int>(it - m_lineStarts.begin());
}

// A place as "line:column" for use inside another diagnostic's message. It reads the text through
// m_pText, so it can be called only while CheckText has that set.
CString CDefinitionChecker::PlaceOf(int nOffset) const
{
    DiagnosticNote place;
    place.nOffset = nOffset;
    PlaceNote(*m_pText, place);
    CString strPlace;
    strPlace.Format("%d:%d", place.nLine, place.nColumn);
    return strPlace;
}

// Counts the columns from the start of the line for every note, because notes follow their
// diagnostic and not the order of the text, so the running count of PlaceDiagnostics cannot serve
// them.
void CDefinitionChecker::PlaceNote(const CString& strText, DiagnosticNote& note) const
{
    const int nOffset =
        static_cast<int>(std::min(static_cast<size_t>(std::max(note.nOffset, 0)), strText.size()));
    note.nLine = std::max(LineOf(nOffset), 1);
    Columns columns;
    for (int i = m_lineStarts[static_cast<size_t>(note.nLine - 1)]; i < nOffset; ++i)
        columns.Advance(strText[static_cast<size_t>(i)]);
    note.nColumn = columns.nDisplay;
    note.nCharColumn = columns.nChar;
}

// Sorts the diagnostics by offset and fills in their lines and columns. It relies on the line
// starts Reset made from this same text.
void CDefinitionChecker::PlaceDiagnostics(const CString& strText)
{
    // The sort is stable, so diagnostics at one place stay in the order in which they were found.
    std::stable_sort(m_diagnostics.begin(), m_diagnostics.end(),
                     [](const DefinitionDiagnostic& a, const DefinitionDiagnostic& b)
                     { return a.nOffset < b.nOffset; });

    // The places are in order, so the columns are counted in one pass along each line.
    int nCounted = -1; // offset up to which the columns below are counted
    Columns columns;
    for (DefinitionDiagnostic& diagnostic : m_diagnostics)
    {
        // The text is within the reach of int offsets (CheckText turns away a longer one).
        const int nOffset = static_cast<int>(
            std::min(static_cast<size_t>(std::max(diagnostic.nOffset, 0)), strText.size()));
        diagnostic.nLine = std::max(LineOf(nOffset), 1);
        const int nLineStart = m_lineStarts[static_cast<size_t>(diagnostic.nLine - 1)];
        // On a new line the count starts over at its first byte; on the same line it goes on from
        // the last place. With a line starting at 8 and diagnostics at 10 and 25, bytes 8 to 9 are
        // counted first and then 10 to 24, so no byte is counted twice.
        if (nCounted < nLineStart)
        {
            nCounted = nLineStart;
            columns = Columns();
        }
        for (; nCounted < nOffset; ++nCounted)
            columns.Advance(strText[static_cast<size_t>(nCounted)]);
        diagnostic.nColumn = columns.nDisplay;
        diagnostic.nCharColumn = columns.nChar;

        const size_t nEnd = TokenEnd(strText, static_cast<size_t>(nOffset));
        // Without a token the end columns keep the values a new diagnostic has.
        if (nEnd > static_cast<size_t>(nOffset))
        {
            // A copy goes on to the end of the token, since the next diagnostic may lie inside it
            // and the shared count must not have passed it. The end column is one past the token's
            // last character.
            Columns end = columns;
            for (size_t i = static_cast<size_t>(nOffset); i < nEnd; ++i)
                end.Advance(strText[i]);
            diagnostic.nEndColumn = end.nDisplay;
            diagnostic.nEndCharColumn = end.nChar;
        }
        for (DiagnosticNote& note : diagnostic.notes)
            PlaceNote(strText, note);
    }
}

// Only the offset is stored; the line and columns are not valid until PlaceDiagnostics has run.
void CDefinitionChecker::Add(EDiagnosticKind kind, const char* pszCode, int nOffset,
                             const CString& strMessage)
{
    DefinitionDiagnostic diagnostic;
    diagnostic.kind = kind;
    diagnostic.strCode = pszCode;
    diagnostic.nOffset = nOffset;
    diagnostic.strMessage = strMessage;
    m_diagnostics.push_back(std::move(diagnostic));
}

// Belongs to the diagnostic added last, so there must be one, and no other may be added between
// the two.
void CDefinitionChecker::Note(int nOffset, const CString& strMessage)
{
    DiagnosticNote note;
    note.nOffset = nOffset;
    note.strMessage = strMessage;
    m_diagnostics.back().notes.push_back(std::move(note));
}

// Takes a printf format, so strings must be passed as c_str(), and text from the file only as an
// argument, never as the format, where a '%' in it would be interpreted.
void CDefinitionChecker::Warn(const char* pszCode, int nOffset, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString strMessage;
    strMessage.FormatV(pszFormat, args);
    va_end(args);
    Add(EDiagnosticKind::Warning, pszCode, nOffset, strMessage);
}

// Only records the error and does not stop the check; the caller has to return by itself. A single
// error makes HasErrors true.
void CDefinitionChecker::Fail(const char* pszCode, int nOffset, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString strMessage;
    strMessage.FormatV(pszFormat, args);
    va_end(args);
    Add(EDiagnosticKind::Error, pszCode, nOffset, strMessage);
}
