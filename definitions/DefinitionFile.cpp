#include "definitions/DefinitionFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace
{

std::atomic<ENonRegularFiles> g_nonRegularFiles{ENonRegularFiles::ReadWhole};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// A stream is read in pieces of this size at first; the buffer doubles as it fills.
constexpr size_t kFirstStreamPiece = 64 * 1024;

void AppendUtf8(char32_t c, CString& strText)
{
    if (c < 0x80)
    {
        strText.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        strText.push_back(static_cast<char>(0xC0 | (c >> 6)));
        strText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        strText.push_back(static_cast<char>(0xE0 | (c >> 12)));
        strText.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        strText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        strText.push_back(static_cast<char>(0xF0 | (c >> 18)));
        strText.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        strText.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        strText.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// UTF-16 little-endian code units up to the first zero unit, as UTF-8. A surrogate that is not
// part of a pair, and a last byte that makes no whole code unit, become U+FFFD. False as soon as
// the text holds more than nMaxText bytes.
bool Utf16LeToUtf8(const unsigned char* pBytes, size_t nBytes, size_t nMaxText, CString& strText)
{
    strText.clear();
    strText.reserve(std::min(nBytes / 2, nMaxText));
    const auto unitAt = [pBytes](size_t i) -> char32_t
    { return static_cast<char32_t>(pBytes[i] | (pBytes[i + 1] << 8)); };
    size_t i = 0;
    for (; i + 1 < nBytes; i += 2)
    {
        char32_t c = unitAt(i);
        if (c == 0)
            return true;
        if (IsHighSurrogate(c) && i + 3 < nBytes && IsLowSurrogate(unitAt(i + 2)))
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00);
            i += 2;
        }
        else if (IsHighSurrogate(c) || IsLowSurrogate(c))
        {
            c = kReplacementCharacter;
        }
        AppendUtf8(c, strText);
        if (strText.size() > nMaxText)
            return false;
    }
    if (i < nBytes)
        AppendUtf8(kReplacementCharacter, strText);
    return strText.size() <= nMaxText;
}

// Where a file's bytes go: the caller's string, or a document text, which is not cleared
// before the bytes are read into it.
class CStringBytes
{
public:
    explicit CStringBytes(CString& strBytes) : m_strBytes(strBytes) {}
    size_t Size() const { return m_strBytes.size(); }
    char* Extend(size_t nWanted)
    {
        const size_t nStart = m_strBytes.size();
        m_strBytes.resize(nStart + nWanted);
        return m_strBytes.data() + nStart;
    }
    void SetSize(size_t nSize) { m_strBytes.resize(nSize); }
    void Clear() { m_strBytes = CString(); }

private:
    CString& m_strBytes;
};

class CTextBytes
{
public:
    explicit CTextBytes(CXmlDocumentText& text) : m_text(text) {}
    size_t Size() const { return m_text.GetSize(); }
    char* Extend(size_t nWanted)
    {
        const size_t nStart = m_text.GetSize();
        m_text.Reserve(nStart + nWanted);
        return m_text.GetData() + nStart;
    }
    void SetSize(size_t nSize) { m_text.SetSize(nSize); }
    void Clear() { m_text = CXmlDocumentText(); }

private:
    CXmlDocumentText& m_text;
};

// Reads up to nWanted bytes into the buffer from its current size on; false on a read error.
// A descriptor that is not ready (a terminal or pipe opened without blocking) is waited for.
template <class TBytes>
bool ReadInto(int nDescriptor, TBytes& bytes, size_t nWanted, size_t& nGot)
{
    nGot = 0;
    const size_t nStart = bytes.Size();
    char* pInto = bytes.Extend(nWanted);
    while (nGot < nWanted)
    {
        const ssize_t n = ::read(nDescriptor, pInto + nGot, nWanted - nGot);
        if (n > 0)
        {
            nGot += static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
        {
            pollfd waitFor{nDescriptor, POLLIN, 0};
            if (::poll(&waitFor, 1, -1) >= 0 || errno == EINTR)
                continue;
        }
        bytes.SetSize(nStart + nGot);
        return false;
    }
    bytes.SetSize(nStart + nGot);
    return true;
}

template <class TBytes>
bool ReadRegular(int nDescriptor, const struct stat& status, DefinitionFileBytes& file,
                 TBytes& bytes)
{
    // Read from where the descriptor stands (standard input may have been read from before).
    const off_t nPosition = ::lseek(nDescriptor, 0, SEEK_CUR);
    const long long nLength =
        static_cast<long long>(status.st_size) - (nPosition > 0 ? nPosition : 0);
    file.nLength = nLength < 0 ? 0 : nLength;
    if (file.nLength > static_cast<long long>(kMaxDefinitionBytes))
    {
        file.bTooLarge = true;
        return false;
    }
    // A file that shrank since its length was taken gives fewer bytes; those are the file.
    size_t nGot = 0;
    if (!ReadInto(nDescriptor, bytes, static_cast<size_t>(file.nLength), nGot))
    {
        file.nError = errno;
        return false;
    }
    return true;
}

// A pipe, FIFO or terminal has no length to take: it is read up to its end.
template <class TBytes>
bool ReadStream(int nDescriptor, DefinitionFileBytes& file, TBytes& bytes)
{
    size_t nPiece = kFirstStreamPiece;
    for (;;)
    {
        size_t nGot = 0;
        if (!ReadInto(nDescriptor, bytes, nPiece, nGot))
        {
            file.nError = errno;
            bytes.Clear();
            return false;
        }
        file.nLength = static_cast<long long>(bytes.Size());
        if (bytes.Size() > kMaxDefinitionBytes)
        {
            file.bTooLarge = true;
            bytes.Clear();
            return false;
        }
        if (nGot < nPiece)
            return true;
        nPiece = std::min(bytes.Size(), kMaxDefinitionBytes + 1 - bytes.Size());
    }
}

template <class TBytes>
bool ReadDescriptorInto(int nDescriptor, DefinitionFileBytes& file, TBytes& bytes)
{
    file = DefinitionFileBytes();
    struct stat status;
    if (::fstat(nDescriptor, &status) != 0)
    {
        file.nError = errno;
        return false;
    }
    if (S_ISDIR(status.st_mode))
    {
        file.nError = EISDIR;
        return false;
    }
    file.bRegular = S_ISREG(status.st_mode);
    return file.bRegular ? ReadRegular(nDescriptor, status, file, bytes)
                         : ReadStream(nDescriptor, file, bytes);
}

template <class TBytes>
bool ReadFileInto(const CString& strPath, DefinitionFileBytes& file, TBytes& bytes)
{
    file = DefinitionFileBytes();
    const bool bRefuse = g_nonRegularFiles == ENonRegularFiles::Refuse;
    // Opening a FIFO waits for a writer; where that must not happen, the open does not wait,
    // and what it opened is looked at before anything is read.
    const int nDescriptor =
        ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC | (bRefuse ? O_NONBLOCK : 0));
    if (nDescriptor < 0)
    {
        file.nError = errno;
        return false;
    }
    struct stat status;
    if (bRefuse && ::fstat(nDescriptor, &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode))
    {
        ::close(nDescriptor);
        file.bNotRegular = true;
        return false;
    }
    const bool bRead = ReadDescriptorInto(nDescriptor, file, bytes);
    ::close(nDescriptor);
    return bRead;
}

} // namespace

ENonRegularFiles SetNonRegularDefinitionFiles(ENonRegularFiles policy)
{
    return g_nonRegularFiles.exchange(policy);
}

bool ReadDefinitionDescriptor(int nDescriptor, DefinitionFileBytes& file)
{
    CStringBytes bytes(file.strBytes);
    return ReadDescriptorInto(nDescriptor, file, bytes);
}

bool ReadDefinitionFile(const CString& strPath, DefinitionFileBytes& file)
{
    CStringBytes bytes(file.strBytes);
    return ReadFileInto(strPath, file, bytes);
}

bool ReadDefinitionFile(const CString& strPath, DefinitionFileBytes& file, CXmlDocumentText& text)
{
    text = CXmlDocumentText();
    CTextBytes bytes(text);
    return ReadFileInto(strPath, file, bytes);
}

EDefinitionText DefinitionTextFromBytes(CString&& strBytes, CString& strText, size_t nMaxText)
{
    const size_t nRead = strBytes.size();
    const auto* pBytes = reinterpret_cast<const unsigned char*>(strBytes.data());
    if (nRead >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE)
    {
        CString strConverted;
        const bool bFits = Utf16LeToUtf8(pBytes + 2, nRead - 2, nMaxText, strConverted);
        strBytes = CString();
        if (!bFits)
        {
            strText.clear();
            return EDefinitionText::TooLarge;
        }
        strText = std::move(strConverted);
    }
    else
    {
        // The string's own terminating zero ends the scan when the bytes hold none.
        strBytes.resize(std::strlen(strBytes.c_str()));
        if (strBytes.size() > nMaxText)
        {
            strText.clear();
            strBytes = CString();
            return EDefinitionText::TooLarge;
        }
        strText = std::move(strBytes);
    }

    // Zero bytes early in the file cut its text short; UTF-16 text without the byte-order mark
    // has one in its first character.
    const long long nShortest = static_cast<long long>(nRead / 2) - 20;
    return static_cast<long long>(strText.size()) >= nShortest ? EDefinitionText::Accepted
                                                               : EDefinitionText::CutShort;
}

EDefinitionText DefinitionTextFromBytes(CXmlDocumentText& text, CString& strConverted,
                                        bool& bConverted, size_t nMaxText)
{
    const size_t nRead = text.GetSize();
    const auto* pBytes = reinterpret_cast<const unsigned char*>(text.GetData());
    bConverted = nRead >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE;
    if (bConverted)
    {
        CString strBytes(text.GetData(), nRead);
        text = CXmlDocumentText();
        return DefinitionTextFromBytes(std::move(strBytes), strConverted, nMaxText);
    }

    const void* pZero = std::memchr(text.GetData(), '\0', nRead);
    if (pZero)
        text.SetSize(static_cast<size_t>(static_cast<const char*>(pZero) - text.GetData()));
    if (text.GetSize() > nMaxText)
    {
        text = CXmlDocumentText();
        return EDefinitionText::TooLarge;
    }
    const long long nShortest = static_cast<long long>(nRead / 2) - 20;
    return static_cast<long long>(text.GetSize()) >= nShortest ? EDefinitionText::Accepted
                                                               : EDefinitionText::CutShort;
}
