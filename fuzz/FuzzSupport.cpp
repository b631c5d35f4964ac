/*
 * Gives fuzz targets a check that aborts, one scratch folder per process, definition files loaded
 * with ownership, and a JSON validator. File writing rests on ScratchFolder, and its failures go
 * through Check, so a full disk ends the run just as a broken invariant does. The JSON reader is
 * one cursor that the Read methods move forward; it never backs up, so a false result from any of
 * them abandons the whole document.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "definitions/CDefinitionLoader.h"

namespace bcfuzz
{

void Check(bool bCondition, const char* pszWhat)
{
    if (bCondition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", pszWhat);
    std::abort();
}

const CString& ScratchFolder()
{
    static const CString strFolder = []
    {
        const char* pszTemp = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset.
        CString strTemplate = CString(pszTemp && *pszTemp ? pszTemp : "/tmp") + "/bc-fuzz-XXXXXX";
        // mkdtemp overwrites the six X's in the buffer, so from here strTemplate holds the path of
        // the real folder.
        Check(::mkdtemp(strTemplate.data()) != nullptr, "the scratch folder can be made");
        return strTemplate;
    }();
    return strFolder;
}

CString WriteInputFile(const uint8_t* pData, size_t nSize, const char* pszSuffix)
{
    const CString strPath = ScratchFolder() + "/input" + pszSuffix;
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    Check(pFile != nullptr, "the scratch file can be written");
    // Empty input skips fwrite but still leaves an empty file, as fopen has already created or
    // truncated it.
    const size_t nWritten = nSize ? std::fwrite(pData, 1, nSize, pFile) : 0;
    // fclose comes first in the test so that the file is closed even after a short write, and so
    // that errors in flushing the buffer are caught.
    Check(std::fclose(pFile) == 0 && nWritten == nSize, "the scratch file is written whole");
    return strPath;
}

LoadedFile::LoadedFile(const CString& strPath)
{
    CDefinitionLoader loader;
    bLoaded = loader.Load(strPath, groups, models);
}

// The lists hold raw pointers owned here, which is why the type cannot be copied: a second copy
// would delete them again.
LoadedFile::~LoadedFile()
{
    for (CControlGroup* pGroup : groups)
        delete pGroup;
    for (CControlModel* pModel : models)
        delete pModel;
}

namespace
{

// A plain reading of the JSON grammar, with the open arrays and objects on a list of their own
// so that deep input cannot overflow the stack.
class CJsonReader
{
public:
    explicit CJsonReader(const std::string& strText) : m_text(strText) {}

    bool ReadDocument()
    {
        SkipBlanks();
        if (!ReadValue())
            return false;
        SkipBlanks();
        // Anything left over fails: "1 2" stops at position 2 of 3.
        return m_nPos == m_text.size();
    }

private:
    enum class EOpen
    {
        Array,
        Object
    };

    bool ReadValue()
    {
        // Containers still waiting for their closing bracket, innermost last. For [1,{"a":2}] the
        // list grows to Array, then Array and Object; the } and ] pop them, and the empty list
        // ends the value.
        std::vector<EOpen> open;
        for (;;)
        {
            SkipBlanks();
            if (Peek() == '[' || Peek() == '{')
            {
                const bool bObject = Peek() == '{';
                ++m_nPos;
                SkipBlanks();
                // Only a bracket straight after the opening one makes an empty container. After a
                // comma the outer loop demands a value, so [1,] fails in ReadScalar.
                if (Peek() == (bObject ? '}' : ']'))
                {
                    ++m_nPos;
                }
                else
                {
                    open.push_back(bObject ? EOpen::Object : EOpen::Array);
                    if (bObject && !ReadKey())
                        return false;
                    continue;
                }
            }
            else if (!ReadScalar())
            {
                return false;
            }
            // A value is done: close what it ends, or go on to the next member.
            for (;;)
            {
                if (open.empty())
                    return true;
                SkipBlanks();
                const bool bObject = open.back() == EOpen::Object;
                if (Peek() == ',')
                {
                    ++m_nPos;
                    if (bObject && !ReadKey())
                        return false;
                    // Leaves only the closing loop; the outer loop then reads the member's value.
                    break;
                }
                if (Peek() != (bObject ? '}' : ']'))
                    return false;
                ++m_nPos;
                open.pop_back();
            }
        }
    }

    bool ReadKey()
    {
        SkipBlanks();
        if (!ReadString())
            return false;
        SkipBlanks();
        if (Peek() != ':')
            return false;
        ++m_nPos;
        return true;
    }

    bool ReadScalar()
    {
        const char c = Peek();
        if (c == '"')
            return ReadString();
        if (c == '-' || (c >= '0' && c <= '9'))
            return ReadNumber();
        for (const char* pszWord : {"true", "false", "null"})
        {
            // compare stops at the end of the text, so a cut-off "tru" is merely unequal. A longer
            // word such as "truex" passes here and fails at the x in the caller.
            if (m_text.compare(m_nPos, std::char_traits<char>::length(pszWord), pszWord) == 0)
            {
                m_nPos += std::char_traits<char>::length(pszWord);
                return true;
            }
        }
        return false;
    }

    bool ReadString()
    {
        if (Peek() != '"')
            return false;
        ++m_nPos;
        while (m_nPos < m_text.size())
        {
            // Unsigned, so that bytes from 0x80 up are not negative and mistaken for control
            // characters below.
            const auto c = static_cast<unsigned char>(m_text[m_nPos++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            const char e = Peek();
            // At the end of the text this steps one past the size, but Peek then gives a zero byte
            // and both branches below return false.
            ++m_nPos;
            if (e == 'u')
            {
                for (int i = 0; i < 4; ++i, ++m_nPos)
                    if (!std::isxdigit(static_cast<unsigned char>(Peek())))
                        return false;
            }
            else if (std::string("\"\\/bfnrt").find(e) == std::string::npos || e == '\0')
            {
                return false;
            }
        }
        return false;
    }

    bool ReadNumber()
    {
        if (Peek() == '-')
            ++m_nPos;
        // A leading zero is the whole integer part: in "01" the 1 is left over and the caller
        // refuses it.
        if (Peek() == '0')
            ++m_nPos;
        else if (!ReadDigits())
            return false;
        if (Peek() == '.')
        {
            ++m_nPos;
            if (!ReadDigits())
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++m_nPos;
            if (Peek() == '+' || Peek() == '-')
                ++m_nPos;
            if (!ReadDigits())
                return false;
        }
        return true;
    }

    bool ReadDigits()
    {
        const size_t nStart = m_nPos;
        while (Peek() >= '0' && Peek() <= '9')
            ++m_nPos;
        return m_nPos > nStart;
    }

    void SkipBlanks()
    {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')
            ++m_nPos;
    }

    // The zero byte at the end matches no token, so callers need no bounds checks of their own. A
    // real zero byte in the text is refused as well.
    char Peek() const { return m_nPos < m_text.size() ? m_text[m_nPos] : '\0'; }

    // A reference, so the text must outlive the reader.
    const std::string& m_text;
    size_t m_nPos = 0;
};

} // namespace

bool IsValidJson(const std::string& strText)
{
    return CJsonReader(strText).ReadDocument();
}

} // namespace bcfuzz
