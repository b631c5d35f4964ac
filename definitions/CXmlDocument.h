#pragma once

#include "definitions/CXmlDocumentText.h"
#include "definitions/CXmlMarks.h"
#include "platform/core/CString.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A small, read-only XML reader. It parses one document text into a flat array of element
// records (byte offsets of each element's tags and links to parent, first child and next
// sibling) and lets its owner walk that tree with a cursor. It checks the balance and the names
// of tags and nothing more; text content, processing instructions, comments, CDATA sections and
// declarations are passed over. The text is UTF-8: every byte is stepped as one character, which
// is safe for the ASCII delimiters the reader looks for.
class CXmlDocument
{
public:
    CXmlDocument();
    virtual ~CXmlDocument();

    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Replaces the text (null gives an empty text), rebuilds the index and resets the walk.
    // True when a root element was parsed. The text ends at its first zero byte; a text beyond
    // the reach of 32-bit offsets (2 GB) is refused with "Document too large".
    bool Parse(const char* pszText);
    // The same, taking over the caller's string without copying it, so that a large file read
    // into memory is held only once.
    bool Parse(std::string strText);
    // The same for a text read into pages of its own (a file read straight into them).
    bool Parse(CXmlDocumentText&& text);
    // Tells the document that its reader will look at nothing before the byte offset again
    // (the walk and every attribute read stay after it), so that the memory of a text taken
    // over with Parse(CXmlDocumentText&&) can be given back as a long walk passes it. What lies
    // before then reads as zero bytes, as if the text ended there.
    void ReleaseTextBefore(int nOffset);

    // Reads the parse of another document, which must outlive this one and neither parse nor
    // give back text meanwhile, with a walk and lookups of its own: readers on other threads
    // each read with one. The walk stands at the document level.
    void ShareParse(const CXmlDocument& other);
    // How many elements the parse found.
    int GetElementCount() const { return m_nFreeIndex - 1; }
    // The element the walk stands on, to stand on again later, here or in a document sharing
    // the parse; 0 when the walk stands on no element.
    int GetElementMark() const { return m_nCurrentIsElement == 1 ? m_nCurrentIndex : 0; }
    // Stands on the element of the mark, as FindNextElement would have; false, leaving the
    // walk as it is, for a mark of no element.
    bool StandOnElement(int nMark);

    void ResetPosition();
    // Moves to the next sibling element after the current one (the parent's first child when
    // there is none) whose tag name equals the name; null or empty accepts any element.
    bool FindNextElement(const char* pszName);
    // The current element becomes the parent; the walk stands where it stood inside it when it
    // was last left (before its first child the first time).
    bool EnterElement();
    bool LeaveElement();
    CString GetElementName() const;
    // The same as a view of the text, valid until the next parse.
    std::string_view GetElementNameView() const;
    // Decoded value of the attribute; empty when there is no current element, the name is null
    // or the attribute has no quoted value.
    CString GetAttribute(const char* pszName) const;

    // A fixed set of up to 64 attribute names, prepared once, whose values FindAttributes reads
    // from a start tag in one pass. No name may hold ' ', '=', '/' or '[' (which let a lookup
    // match a shorter name), so each matches only a name written exactly so.
    class CAttributeNames
    {
    public:
        explicit CAttributeNames(const std::vector<const char*>& names);
        size_t GetCount() const { return m_names.size(); }
        // The index of the name of those bytes, -1 when it is not in the set.
        int Find(const char* pName, size_t nLength) const
        {
            return FindIn(pName, nLength,
                          [&](const Name& name)
                          { return std::memcmp(name.m_strName.data(), pName, nLength) == 0; });
        }
        // The same for a name followed by at least kReadAhead readable bytes, compared a word at
        // a time.
        static constexpr size_t kReadAhead = 16;
        int FindReadable(const char* pName, size_t nLength) const
        {
            return FindIn(pName, nLength,
                          [&](const Name& name)
                          {
                              if (nLength > kReadAhead)
                                  return std::memcmp(name.m_strName.data(), pName, nLength) == 0;
                              uint64_t words[2];
                              std::memcpy(words, pName, sizeof(words));
                              // The bytes past the name count as zero, as they are in the set.
                              const uint64_t nLow =
                                  nLength >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * nLength)) - 1;
                              const uint64_t nHigh = nLength >= 16 ? ~uint64_t{0}
                                                     : nLength <= 8
                                                         ? 0
                                                         : (uint64_t{1} << (8 * (nLength - 8))) - 1;
                              return ((words[0] & nLow) ^ name.m_words[0]) == 0 &&
                                     ((words[1] & nHigh) ^ name.m_words[1]) == 0;
                          });
        }

    private:
        static constexpr size_t kSlots = 128;
        struct Name
        {
            uint64_t m_words[2]; // the first kReadAhead bytes, zero after the name's end
            std::string m_strName;
        };
        struct Slot
        {
            uint32_t m_nLength = 0;
            int8_t m_nName = 0; // index + 1 of the name there; 0: empty
        };
        static uint32_t KeyOf(const char* pName, size_t nLength)
        {
            const auto byteAt = [&](size_t i)
            { return static_cast<uint32_t>(static_cast<unsigned char>(pName[i])); };
            return static_cast<uint32_t>(nLength) ^ byteAt(0) << 8 ^ byteAt(nLength - 1) << 16 ^
                   byteAt(nLength / 2) << 24;
        }
        size_t SlotOf(const char* pName, size_t nLength) const
        {
            return (KeyOf(pName, nLength) * m_nMultiplier) >> (32 - 7);
        }
        template <class TEquals>
        int FindIn(const char* pName, size_t nLength, TEquals&& equals) const
        {
            if (nLength == 0)
                return -1;
            for (size_t nSlot = SlotOf(pName, nLength); m_slots[nSlot].m_nName != 0;
                 nSlot = (nSlot + 1) % kSlots)
            {
                const Slot slot = m_slots[nSlot];
                if (slot.m_nLength == nLength &&
                    equals(m_names[static_cast<size_t>(slot.m_nName - 1)]))
                    return slot.m_nName - 1;
            }
            return -1;
        }

        // Chosen for the set so that its names fall into slots of their own, where it can.
        uint32_t m_nMultiplier = 0x9E3779B1u;
        std::vector<Name> m_names;
        std::array<Slot, kSlots> m_slots{};
    };
    // Where a value stands in the text, entities not decoded; m_nLeft is -1 where GetAttribute
    // finds no quoted value.
    struct AttributeValue
    {
        int m_nLeft = -1;
        int m_nLength = 0;
        // Known to hold no '&', so that reading it needs no look for entities.
        bool m_bPlain = false;
    };
    // For each name of the set, the value GetAttribute would read on the current element, all
    // from one look at its start tag: pValues holds names.GetCount() entries.
    void FindAttributes(const CAttributeNames& names, AttributeValue* pValues) const;
    // The value decoded as GetAttribute decodes it: a view of the text when it holds no '&',
    // else of strScratch, which receives the decoded text. Valid until the next parse, or until
    // strScratch changes.
    std::string_view AttributeText(const AttributeValue& value, CString& strScratch) const
    {
        if (value.m_bPlain)
            return std::string_view(m_pText + value.m_nLeft, static_cast<size_t>(value.m_nLength));
        return DecodedAttributeText(value, strScratch);
    }
    // Where the walk stands, as byte offsets into the parsed text, for tools that point a
    // person at a place in the file. The '<' of the current element's start tag, -1 when the
    // walk stands on no element.
    int GetElementOffset() const;
    // The first byte of the value that GetAttribute reads (just inside its opening quote); when
    // the name is there but no quoted value goes with it, the first byte of the name; -1 when
    // the element has no attribute of that name or the walk stands on no element.
    int FindAttributeOffset(const char* pszName) const;

    // The message of the error that ended the last failed parse, kept until another error
    // replaces it (a successful parse does not clear it), and the byte offset at which that
    // parse stopped (-1 before any error).
    const CString& GetErrorText() const { return m_strErrorText; }
    int GetErrorOffset() const { return m_nErrorOffset; }

private:
    struct ElementRecord
    {
        int32_t m_nStartOpen;   // '<' of the start tag
        int32_t m_nStartClose;  // '>' of the start tag
        int32_t m_nEndOpen;     // '<' of the end tag, or the '/' of "/>"; scan position meanwhile
        int32_t m_nEndClose;    // '>' of the end tag, or m_nStartClose for an empty element
        int32_t m_nParent;      // 0 for the root
        int32_t m_nFirstChild;  // 0: none
        int32_t m_nNextSibling; // 0: none
    };

    struct Token
    {
        int m_nLeft = 0;
        int m_nRight = -1;
        int m_nNext = 0;
        const char* m_pText = nullptr;
        bool m_bQuoted = false;
    };

    // One element whose start tag has been read; its name is kept as offsets into the text so
    // that the end tag is checked in place.
    struct ElementFrame
    {
        int m_nIndex = 0;
        int m_nNameLeft = 0;
        int m_nNameRight = -1; // -1: the name runs up to the next delimiter
        int m_nPreviousChild = 0;
        bool m_bEmpty = false;
    };

    bool ParseText();
    void SetRecordCount(int nCount);
    int AllocateRecord();
    int ReleaseRecord();
    int SetParseError(const char* pszMessage, const char* pszName, int nOffset);
    int ParseElement(int nParent);
    // The usual tags ("<name ...>", "</name>") read inline; any other is read by the general
    // ReadStartTag and ReadEndTag, with the same results.
    int ParseStartTag(int nParent, ElementFrame& element);
    int ReadStartTag(int nParent, ElementFrame& element);
    int ParseEndTag(const ElementFrame& element);
    int ReadEndTag(const ElementFrame& element);
    bool EndTagMatches(const Token& token, const ElementFrame& element) const;
    CString FrameName(const ElementFrame& element) const;
    void LinkChild(ElementFrame& parent, int nChild);
    bool SkipToChar(char c, int& nOffset) const;
    bool SkipWhitespace(int& nOffset) const;
    bool NextToken(Token& token) const;
    CString TokenText(const Token& token) const;
    bool TokenMatches(const Token& token, const char* pszName, size_t nNameLength) const;
    bool SkipSpecialNode(Token& token) const;
    int FindChildElement(int nParent, int nAfter, const char* pszName) const;
    CString ElementNameAt(int nIndex) const;
    bool FindAttributeValue(int nIndex, const char* pszName, Token& value,
                            int* pnNameOffset = nullptr) const;
    // One name of a start tag (an unquoted token after the element's name that is not '='),
    // with the quoted token two places after it when there is one: where FindAttributeValue
    // finds that name's value.
    struct TagName
    {
        int m_nLeft;
        int m_nLength;
        int m_nToken;     // counted from the element's name (0)
        int m_nValueLeft; // -1: no quoted value two tokens on
        int m_nValueRight;
    };
    template <class TOnName, class TOnValue>
    void ScanStartTag(int nIndex, TOnName&& onName, TOnValue&& onValue) const;
    const std::vector<TagName>& StartTagNames(int nIndex) const;
    template <class TOnFound>
    void TakeAttributeName(const CAttributeNames& names, int nLeft, int nLength, uint64_t& nSeen,
                           TOnFound&& onFound) const;
    void SetAttributeValue(AttributeValue& value, const TagName& name) const;
    // The name last met at one place of a start tag read for a set of names: its bytes with the
    // '=' after them, and where it is in the set.
    struct ExpectedName
    {
        alignas(16) char m_pattern[16];
        uint32_t m_nMask = 0; // one bit per byte of the pattern that counts; 0: none expected
        int m_nLength = 0;    // of the name
        int m_nFound = -1;    // index in the set; -1: a name the set does not hold
    };
    // The names, place by place, of the last start tag read for one set: a file most often
    // writes the attributes of one kind of element in the same order, so each name of the next
    // such tag is compared where it is expected instead of being looked up.
    struct AttributeOrder
    {
        const CAttributeNames* m_pNames = nullptr;
        // Grown as tags with more attributes are met, up to kMaxExpected places.
        std::vector<ExpectedName> m_expected;
    };
    static constexpr size_t kMaxExpected = 64;
    AttributeOrder& OrderOf(const CAttributeNames& names) const;
    // FindAttributes for a tag written the common way, every attribute name="value" or
    // name='value' with white space between them; false, with the values half read, for any
    // other tag.
    bool FindAttributesInOrder(const CAttributeNames& names, AttributeValue* pValues) const;
    CString AttributeAt(int nIndex, const char* pszName) const;
    std::string_view DecodedAttributeText(const AttributeValue& value, CString& strScratch) const;
    CString DecodeText(int nFrom, int nTo) const;
    void DecodeTextInto(int nFrom, int nTo, CString& strOut) const;
    Token NewToken(int nNext) const;
    int TextLength() const { return static_cast<int>(m_nTextLength); }
    void UseText(const char* pText, size_t nLength);

    // The text is held by one of the two; m_pText and m_nTextLength point into it.
    CString m_strDocumentText;
    CXmlDocumentText m_text;
    const char* m_pText = "";
    size_t m_nTextLength = 0;
    int m_nReleasedUpTo = 0;
    // Where the parse's tag searches end; only while a parse runs.
    CXmlMarks m_marks;
    CString m_strErrorText;
    // The tokens of one element's start tag, read on the first attribute lookup there, so that
    // the loader's many lookups on one element read the tag once.
    mutable std::vector<TagName> m_tagNames;
    mutable int m_nTagNamesIndex = 0; // 0: none
    mutable std::vector<std::unique_ptr<AttributeOrder>> m_orders;
    ElementRecord* m_pRecords = nullptr; // m_nRecordCount records, owned unless shared
    bool m_bSharesParse = false;
    int m_nRecordCount = 0;
    int m_nParentIndex = 0;
    int m_nCurrentIndex = 0;
    int m_nChildIndex = 0;
    int m_nFreeIndex = 1;
    int m_nCurrentIsElement = 0;
    int m_nErrorOffset = -1;
};
