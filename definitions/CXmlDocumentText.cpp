#include "definitions/CXmlDocumentText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace
{

// Below this a text comes from the heap, which reuses the pages of the texts freed before it
// (as the C library does up to this size); giving back a smaller text's pages saves little.
constexpr size_t kMapFrom = size_t{32} << 20;

// The large pages of x86-64 and of most ARM systems.
constexpr size_t kLargePage = size_t{2} << 20;

size_t PageSize()
{
    static const size_t nPage = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return nPage;
}

size_t RoundUpToPages(size_t nBytes)
{
    const size_t nPage = PageSize();
    return (nBytes + nPage - 1) / nPage * nPage;
}

} // namespace

CXmlDocumentText::~CXmlDocumentText()
{
    Free();
}

CXmlDocumentText::CXmlDocumentText(CXmlDocumentText&& other) noexcept
    : m_pBytes(std::exchange(other.m_pBytes, nullptr)), m_nSize(std::exchange(other.m_nSize, 0)),
      m_nCapacity(std::exchange(other.m_nCapacity, 0)),
      m_nMapped(std::exchange(other.m_nMapped, 0)), m_nReleased(std::exchange(other.m_nReleased, 0))
{
}

CXmlDocumentText& CXmlDocumentText::operator=(CXmlDocumentText&& other) noexcept
{
    if (this != &other)
    {
        Free();
        m_pBytes = std::exchange(other.m_pBytes, nullptr);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_nCapacity = std::exchange(other.m_nCapacity, 0);
        m_nMapped = std::exchange(other.m_nMapped, 0);
        m_nReleased = std::exchange(other.m_nReleased, 0);
    }
    return *this;
}

void CXmlDocumentText::Free()
{
    if (m_nMapped)
        ::munmap(m_pBytes, m_nMapped);
    else
        std::free(m_pBytes);
    m_pBytes = nullptr;
    m_nSize = m_nCapacity = m_nMapped = m_nReleased = 0;
}

void CXmlDocumentText::Reserve(size_t nCapacity)
{
    if (nCapacity <= m_nCapacity && m_pBytes)
        return;
    if (nCapacity + 1 < kMapFrom)
    {
        void* pBytes = std::realloc(m_pBytes, nCapacity + 1);
        if (!pBytes)
            throw std::bad_alloc();
        m_pBytes = static_cast<char*>(pBytes);
    }
    else
    {
        const size_t nMapped = RoundUpToPages(nCapacity + 1);
        void* pBytes = m_nMapped ? ::mremap(m_pBytes, m_nMapped, nMapped, MREMAP_MAYMOVE)
                                 : ::mmap(nullptr, nMapped, PROT_READ | PROT_WRITE,
                                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pBytes == MAP_FAILED)
            throw std::bad_alloc();
        // Large pages, where the system offers them, take a few hundred faults for a text
        // that would take tens of thousands.
        ::madvise(pBytes, nMapped, MADV_HUGEPAGE);
        if (!m_nMapped && m_pBytes)
        {
            // From the heap into pages of its own.
            std::memcpy(pBytes, m_pBytes, m_nSize);
            std::free(m_pBytes);
        }
        m_pBytes = static_cast<char*>(pBytes);
        m_nMapped = nMapped;
    }
    m_nCapacity = nCapacity;
    m_pBytes[m_nSize] = '\0';
}

void CXmlDocumentText::SetSize(size_t nSize)
{
    if (!m_pBytes)
        Reserve(nSize);
    m_nSize = nSize <= m_nCapacity ? nSize : m_nCapacity;
    m_pBytes[m_nSize] = '\0';
}

void CXmlDocumentText::ReleaseBefore(size_t nOffset)
{
    if (!m_nMapped)
        return;
    // Whole large pages, so that none is split.
    const size_t nStep = std::max(PageSize(), kLargePage);
    const size_t nEnd = (nOffset < m_nSize ? nOffset : m_nSize) / nStep * nStep;
    if (nEnd <= m_nReleased)
        return;
    ::madvise(m_pBytes + m_nReleased, nEnd - m_nReleased, MADV_DONTNEED);
    m_nReleased = nEnd;
}
