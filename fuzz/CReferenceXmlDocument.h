#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <string>
#include <vector>

// The reader's rules read plainly: one token at a time, a byte-by-byte scan for every search,
// the text cut at its first zero byte, no fast paths. The fuzzer holds CXmlDocument against it,
// so that the shortcuts the real reader takes for speed are checked to change nothing. Only the
// walk over open elements is kept on a stack of its own, as deep inputs must not overflow.
class CReferenceXmlDocument
{
public:
    CReferenceXmlDocument();
    virtual ~CReferenceXmlDocument();

    CReferenceXmlDocument(const CReferenceXmlDocument&) = delete;
    CReferenceXmlDocument& operator=(const CReferenceXmlDocument&) = delete;

    // Replaces the text (null gives an empty text), rebuilds the index and resets the walk.
    // True when a root element was parsed. The text ends at its first zero byte.
    bool Parse(const char* pszText);
    // The same, taking over the caller's string without copying it, so that a large file read
    // into memory is held only once.
    bool Parse(std::string strText);

    void ResetPosition();
    // Moves to the next sibling element after the current one (the parent's first child when
    // there is none) whose tag name equals the name; null or empty accepts any element.
    bool FindNextElement(const char* pszName);
    // The current element becomes the parent; the walk stands where it stood inside it when it
    // was last left (before its first child the first time).
    bool EnterElement();
    bool LeaveElement();
    CString GetElementName() const;
    // Decoded value of the attribute; empty when there is no current element, the name is null
    // or the attribute has no quoted value.
    CString GetAttribute(const char* pszName) const;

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
        int m_nNameRight = -1;
        int m_nPreviousChild = 0;
        bool m_bEmpty = false;
    };

    bool ParseText();
    void SetRecordCount(int nCount);
    int AllocateRecord();
    int ReleaseRecord();
    int SetParseError(const char* pszMessage, const char* pszName, int nOffset);
    int ParseElement(int nParent);
    int ParseStartTag(int nParent, ElementFrame& element);
    int ParseEndTag(const ElementFrame& element);
    void LinkChild(ElementFrame& parent, int nChild);
    bool SkipToChar(char c, int& nOffset) const;
    bool SkipWhitespace(int& nOffset) const;
    bool NextToken(Token& token) const;
    CString TokenText(const Token& token) const;
    bool TokenMatches(const Token& token, const char* pszName, size_t nNameLength) const;
    bool SkipSpecialNode(Token& token) const;
    int FindChildElement(int nParent, int nAfter, const char* pszName) const;
    CString ElementNameAt(int nIndex) const;
    bool FindAttributeValue(Token& token, const char* pszName) const;
    CString AttributeAt(int nIndex, const char* pszName) const;
    CString DecodeText(int nFrom, int nTo) const;
    Token NewToken(int nNext) const;
    int TextLength() const { return static_cast<int>(m_strDocumentText.size()); }

    CString m_strDocumentText;
    CString m_strErrorText;
    ElementRecord* m_pRecords = nullptr; // owned; m_nRecordCount records
    int m_nRecordCount = 0;
    int m_nParentIndex = 0;
    int m_nCurrentIndex = 0;
    int m_nChildIndex = 0;
    int m_nFreeIndex = 1;
    int m_nCurrentIsElement = 0;
    int m_nErrorOffset = -1;
};
