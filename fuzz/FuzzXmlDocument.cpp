// Parses arbitrary bytes with CXmlDocument, walks every element depth-first and reads
// attributes, so that the sanitizers see every scan of the reader. Built by scripts/fuzz.sh.

#include "definitions/CXmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Fails the run at once; a differing result is as much a finding as a crash.
void Check(bool bCondition)
{
    if (!bCondition)
        __builtin_trap();
}

bool IsNameByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || c >= 0x80;
}

// Attribute names to ask for: a few fixed ones and the first words of the data itself.
std::vector<std::string> AttributeNames(const std::string& strData)
{
    std::vector<std::string> names = {"Name", "Text", "Items", "x", ""};
    std::string strWord;
    for (size_t i = 0; i <= strData.size() && names.size() < 13; ++i)
    {
        const unsigned char c = i < strData.size() ? static_cast<unsigned char>(strData[i]) : 0;
        if (IsNameByte(c) && strWord.size() < 32)
        {
            strWord.push_back(static_cast<char>(c));
            continue;
        }
        if (!strWord.empty())
        {
            bool bKnown = false;
            for (const std::string& strName : names)
                bKnown = bKnown || strName == strWord;
            if (!bKnown)
                names.push_back(strWord);
        }
        strWord.clear();
    }
    return names;
}

void VisitElement(CXmlDocument& doc, const std::vector<std::string>& names, size_t nTextSize)
{
    const CString strName = doc.GetElementName();
    Check(!strName.IsEmpty() && strName.size() <= nTextSize);
    for (const std::string& strAttribute : names)
    {
        // Decoding only ever shortens the text a value came from.
        Check(doc.GetAttribute(strAttribute.c_str()).size() < nTextSize);
    }
    Check(doc.GetAttribute(nullptr).IsEmpty());
}

// Depth-first over every element. Now and then, steered by the data, an element that was left
// is entered again, which must continue after the child where the walk stood.
size_t Walk(CXmlDocument& doc, const std::vector<std::string>& names, const std::string& strData)
{
    doc.ResetPosition();
    size_t nVisited = 0;
    size_t nDepth = 0;
    size_t nSteer = 0;
    for (size_t nStep = 0; nStep < 200000; ++nStep)
    {
        if (doc.FindNextElement(nullptr))
        {
            ++nVisited;
            VisitElement(doc, names, strData.size());
            Check(doc.EnterElement());
            ++nDepth;
            continue;
        }
        if (!doc.LeaveElement())
        {
            Check(nDepth == 0);
            break;
        }
        Check(nDepth > 0);
        --nDepth;
        const bool bAgain =
            !strData.empty() &&
            (static_cast<unsigned char>(strData[nSteer++ % strData.size()]) & 7) == 0;
        if (bAgain)
        {
            Check(doc.EnterElement());
            ++nDepth;
        }
    }
    return nVisited;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strData(reinterpret_cast<const char*>(pData), nSize);

    CXmlDocument doc;
    const bool bParsed = doc.Parse(std::string(strData));

    // The same bytes through the pointer: the text ends at its first zero byte either way.
    CXmlDocument byPointer;
    Check(byPointer.Parse(strData.c_str()) == bParsed);
    Check(byPointer.GetErrorText() == doc.GetErrorText());
    Check(byPointer.GetErrorOffset() == doc.GetErrorOffset());

    if (!bParsed)
    {
        Check(!doc.FindNextElement(nullptr));
        Check(doc.GetElementName().IsEmpty());
        Check(doc.GetErrorOffset() >= -1 && doc.GetErrorOffset() <= static_cast<int>(nSize));
        return 0;
    }

    const std::vector<std::string> names = AttributeNames(strData);
    const size_t nVisited = Walk(doc, names, strData);
    Check(nVisited > 0);

    // Named searches see the same root as the unnamed one.
    doc.ResetPosition();
    Check(doc.FindNextElement(nullptr));
    const CString strRoot = doc.GetElementName();
    doc.ResetPosition();
    Check(doc.FindNextElement(strRoot.c_str()));

    // Parsing again into a used document gives the same walk as a fresh one.
    Check(doc.Parse(strData.c_str()));
    Check(Walk(doc, names, strData) == nVisited);
    return 0;
}
