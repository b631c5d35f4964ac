#pragma once

#include <cstddef>

// The bytes of a document's text with a terminating zero, owned without being cleared first, so
// that a file is read straight into them and the document parses them where they are. A large
// text lies in pages of its own, which a reader that walks the text once can give back as it
// passes them.
class CXmlDocumentText
{
public:
    CXmlDocumentText() = default;
    ~CXmlDocumentText();
    CXmlDocumentText(CXmlDocumentText&& other) noexcept;
    CXmlDocumentText& operator=(CXmlDocumentText&& other) noexcept;
    CXmlDocumentText(const CXmlDocumentText&) = delete;
    CXmlDocumentText& operator=(const CXmlDocumentText&) = delete;

    // Room for nCapacity bytes and the zero after them, the first GetSize() bytes kept; the
    // rest is not cleared. Throws std::bad_alloc when memory runs out.
    void Reserve(size_t nCapacity);
    // At most the capacity; the zero is written after the last byte.
    void SetSize(size_t nSize);
    size_t GetSize() const { return m_nSize; }
    size_t GetCapacity() const { return m_nCapacity; }
    char* GetData() { return m_pBytes ? m_pBytes : const_cast<char*>(kEmpty); }
    const char* GetData() const { return m_pBytes ? m_pBytes : kEmpty; }
    // Gives the memory of the whole pages before nOffset back to the system, when the text lies
    // in pages of its own; they read as zero bytes afterwards.
    void ReleaseBefore(size_t nOffset);

private:
    static constexpr const char* kEmpty = "";
    void Free();

    char* m_pBytes = nullptr;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
    size_t m_nMapped = 0;   // length of the pages mapped for the text; 0: from the heap
    size_t m_nReleased = 0; // bytes from the start given back
};
