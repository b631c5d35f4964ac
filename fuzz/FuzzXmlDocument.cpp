// Parses arbitrary bytes with CXmlDocument, walks every element depth-first and reads
// attributes, so that the sanitizers see every scan of the reader; and holds every result
// against CReferenceXmlDocument, the same rules read plainly, so that the reader's shortcuts
// are checked to change nothing. Built by scripts/fuzz.sh.

#include "definitions/CXmlDocument.h"
#include "fuzz/CReferenceXmlDocument.h"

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
           c == ':' || c == '-' || c == '.' || c == '[' || c >= 0x80;
}

// Attribute and element names to ask for: a few fixed ones and the first words of the data.
std::vector<std::string> Names(const std::string& strData)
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

// Depth-first over every element, writing down all that the walk shows. Steered by the data,
// an element that was left is now and then entered again (which must continue after the child
// where the walk stood), and some searches go by name.
template <class Document>
std::string Walk(Document& doc, const std::vector<std::string>& names, const std::string& strData)
{
    std::string strOut;
    doc.ResetPosition();
    size_t nDepth = 0;
    size_t nSteer = 0;
    auto Steer = [&]() -> unsigned {
        return strData.empty() ? 0u
                               : static_cast<unsigned char>(strData[nSteer++ % strData.size()]);
    };
    for (size_t nStep = 0; nStep < 20000; ++nStep)
    {
        const unsigned nChoice = Steer();
        const char* pszName =
            (nChoice & 0x30) == 0 ? names[nChoice % names.size()].c_str() : nullptr;
        if (doc.FindNextElement(pszName))
        {
            const CString strName = doc.GetElementName();
            Check(!strName.IsEmpty() && strName.size() <= strData.size());
            strOut += "<" + strName;
            for (const std::string& strAttribute : names)
            {
                const CString strValue = doc.GetAttribute(strAttribute.c_str());
                // Decoding only ever shortens the text a value came from.
                Check(strValue.size() < strData.size());
                strOut += " " + strValue;
            }
            Check(doc.GetAttribute(nullptr).IsEmpty());
            Check(doc.EnterElement());
            ++nDepth;
            strOut += ">";
            continue;
        }
        if (!doc.LeaveElement())
        {
            Check(nDepth == 0);
            break;
        }
        Check(nDepth > 0);
        --nDepth;
        strOut += "/";
        if ((Steer() & 7) == 0)
        {
            Check(doc.EnterElement());
            ++nDepth;
            strOut += '+';
            strOut += doc.GetElementName();
        }
    }
    return strOut;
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

    CReferenceXmlDocument reference;
    Check(reference.Parse(std::string(strData)) == bParsed);
    Check(reference.GetErrorText() == doc.GetErrorText());
    Check(reference.GetErrorOffset() == doc.GetErrorOffset());

    if (!bParsed)
    {
        Check(!doc.FindNextElement(nullptr));
        Check(doc.GetElementName().IsEmpty());
        Check(doc.GetErrorOffset() >= -1 && doc.GetErrorOffset() <= static_cast<int>(nSize));
        return 0;
    }

    const std::vector<std::string> names = Names(strData);
    const std::string strWalk = Walk(doc, names, strData);
    Check(strWalk == Walk(reference, names, strData));
    Check(strWalk == Walk(byPointer, names, strData));

    // A used document parses again to the same walk.
    Check(doc.Parse(strData.c_str()));
    Check(Walk(doc, names, strData) == strWalk);
    return 0;
}
