// Reads a definition file whole and parses it by moving the text into the document, so that the
// process's peak memory can be measured against the file's size:
//   /usr/bin/time -v parse_file_peak FILE     ("Maximum resident set size")

#include "definitions/CXmlDocument.h"

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <utility>

namespace
{

bool ReadFile(const char* pszPath, std::string& strText)
{
    FILE* pFile = std::fopen(pszPath, "rb");
    if (!pFile)
        return false;
    bool bRead = std::fseek(pFile, 0, SEEK_END) == 0;
    const long nLength = bRead ? std::ftell(pFile) : -1;
    bRead = nLength >= 0 && std::fseek(pFile, 0, SEEK_SET) == 0;
    if (bRead)
    {
        strText.resize(static_cast<size_t>(nLength));
        bRead = std::fread(strText.data(), 1, strText.size(), pFile) == strText.size();
    }
    std::fclose(pFile);
    return bRead;
}

// Every element, depth-first, so that the whole index is used.
size_t CountElements(CXmlDocument& doc)
{
    size_t nCount = 0;
    doc.ResetPosition();
    for (;;)
    {
        if (doc.FindNextElement(nullptr))
        {
            ++nCount;
            doc.EnterElement();
        }
        else if (!doc.LeaveElement())
        {
            return nCount;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::string strText;
    if (!ReadFile(argv[1], strText))
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const size_t nBytes = strText.size();

    CXmlDocument doc;
    const bool bParsed = doc.Parse(std::move(strText));
    const size_t nElements = bParsed ? CountElements(doc) : 0;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double dPeak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    std::printf("file: %zu bytes, parsed: %s, elements: %zu, peak RSS: %.1f MB (%.2fx the file)\n",
                nBytes, bParsed ? "yes" : doc.GetErrorText().c_str(), nElements, dPeak / 1048576.0,
                nBytes ? dPeak / static_cast<double>(nBytes) : 0.0);
    return bParsed ? 0 : 1;
}
