#pragma once

#include "platform/core/CString.h"

#include <string>
#include <vector>

// The reader's rules read plainly and built another way, for the fuzzer to hold CXmlDocument
// against: the text is read front to back in one loop with the open elements on a stack, into
// a tree of nodes that hold their names and children, and the walk moves over that tree. Every
// byte is looked at through one bounds-checked accessor; no search is shared with the reader.
class CReferenceXmlDocument
{
public:
    CReferenceXmlDocument();
    virtual ~CReferenceXmlDocument();

    CReferenceXmlDocument(const CReferenceXmlDocument&) = delete;
    CReferenceXmlDocument& operator=(const CReferenceXmlDocument&) = delete;

    // Replaces the text (null gives an empty text), rebuilds the tree and resets the walk. True
    // when a root element was parsed. The text ends at its first zero byte.
    bool Parse(const char* pszText);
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
    // replaces it, and the byte offset at which that parse stopped (-1 before any error).
    const CString& GetErrorText() const { return m_strErrorText; }
    int GetErrorOffset() const { return m_nErrorOffset; }

private:
    // Node 0 is the document; its one child, after a successful parse, is the root.
    struct Node
    {
        CString strName;
        size_t nOpen = 0; // the '<' of the start tag
        size_t nParent = 0;
        size_t nPlace = 0; // its index among its parent's children
        std::vector<size_t> children;
    };

    // One word of a tag as the reader splits it.
    struct Word
    {
        size_t nBegin = 0; // first byte (inside the quotes for a quoted word)
        size_t nEnd = 0;   // one past the last byte
        size_t nNext = 0;  // where the next word is looked for
        bool bQuoted = false;
    };

    bool Build();
    bool Fail(const char* pszMessage, const CString& strName, size_t nOffset);
    char At(size_t nOffset) const;
    size_t Find(char c, size_t nFrom) const;
    // The word that starts at or after nFrom, false when only blanks are left.
    bool ReadWord(size_t nFrom, Word& word) const;
    // Past a "<?" or "<!" node whose '<' is at nOpen; false when it does not end.
    bool SkipSpecial(size_t nOpen, size_t& nPast) const;
    static bool NameMatches(const std::string& strWord, const char* pszName);
    CString Decode(size_t nBegin, size_t nEnd) const;

    std::string m_strText;
    std::vector<Node> m_nodes;
    CString m_strErrorText;
    int m_nErrorOffset = -1;
    // The walk: the element whose children are visited (0: the document), the current one
    // (0: none yet), and where the walk stood inside the current one when it last left it.
    size_t m_nParent = 0;
    size_t m_nCurrent = 0;
    size_t m_nInside = 0;
};
