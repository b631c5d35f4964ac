#include "definitions/CDefinitionLoader.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "definitions/CXmlDocument.h"
#include "framework/CControlTypeRegistry.h"

namespace
{

// The document addresses its text with signed 32-bit offsets; a longer file could not be
// indexed, so it is refused before it is read.
constexpr long kMaxFileBytes = INT_MAX - 16;

constexpr char32_t kReplacementCharacter = 0xFFFD;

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
// part of a pair, and a last byte that makes no whole code unit, become U+FFFD.
CString Utf16LeToUtf8(const unsigned char* pBytes, size_t nBytes)
{
    CString strText;
    strText.reserve(nBytes / 2);
    const auto unitAt = [pBytes](size_t i) -> char32_t
    { return static_cast<char32_t>(pBytes[i] | (pBytes[i + 1] << 8)); };
    size_t i = 0;
    for (; i + 1 < nBytes; i += 2)
    {
        char32_t c = unitAt(i);
        if (c == 0)
            return strText;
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
    }
    if (i < nBytes)
        AppendUtf8(kReplacementCharacter, strText);
    return strText;
}

struct FileCloser
{
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};

} // namespace

CDefinitionLoader::CDefinitionLoader() : m_pRegistry(std::make_unique<CControlTypeRegistry>())
{
    RegisterReader("Button", ReadButton);
    RegisterReader("CheckBox", ReadCheckBox);
    RegisterReader("ComboBox", ReadComboBox);
    RegisterReader("GroupBox", ReadGroupBox);
    RegisterReader("IpAddress", ReadIpAddress);
    RegisterReader("Label", ReadLabel);
    RegisterReader("ListBox", ReadListBox);
    RegisterReader("RadioButton", ReadRadioButton);
    RegisterReader("SpinButton", ReadSpinButton);
    RegisterReader("TextBox", ReadTextBox);
    RegisterReader("TrackBar", ReadTrackBar);
    RegisterReader("WebBrowser", ReadWebBrowser);
}

CDefinitionLoader::~CDefinitionLoader() = default;

bool CDefinitionLoader::RegisterReader(const CString& strElement, ElementReader pfnReader)
{
    if (!pfnReader)
        return false;
    return m_readers.emplace(strElement, pfnReader).second;
}

bool CDefinitionLoader::Load(const CString& strPath, CControlGroupList& groups,
                             CControlModelList& models)
{
    try
    {
        CString strText;
        if (!ReadFileText(strPath, strText))
            return false;

        // A text that does not parse leaves no element, so the root is not found below.
        CXmlDocument document;
        document.Parse(std::move(strText));
        document.ResetPosition();
        if (!document.FindNextElement("ControlWnd"))
            return false;

        // The radio buttons already in the list count as read before this file's.
        m_radiosByName.clear();
        for (CControlModel* pModel : models)
        {
            if (pModel && CompareNames(pModel->GetType(), "RadioButton") == 0)
                m_radiosByName[pModel->GetName()].push_back(pModel);
        }

        document.EnterElement();
        ReadGroupList(document, nullptr, groups, models);
        document.LeaveElement();
        m_radiosByName.clear();
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // Everything made before memory ran out is already in the caller's lists, which own it.
        return false;
    }
}

bool CDefinitionLoader::ReadFileText(const CString& strPath, CString& strText)
{
    std::unique_ptr<std::FILE, FileCloser> pFile(std::fopen(strPath.c_str(), "rb"));
    if (!pFile)
        return false;
    if (std::fseek(pFile.get(), 0, SEEK_END) != 0)
        return false;
    const long nLength = std::ftell(pFile.get());
    if (nLength < 0 || nLength > kMaxFileBytes || std::fseek(pFile.get(), 0, SEEK_SET) != 0)
        return false;

    // A file that shrank since its length was taken gives fewer bytes; those are the file.
    CString strBytes;
    strBytes.resize(static_cast<size_t>(nLength));
    const size_t nRead = std::fread(strBytes.data(), 1, strBytes.size(), pFile.get());
    if (std::ferror(pFile.get()))
        return false;
    pFile.reset();
    strBytes.resize(nRead);

    const auto* pBytes = reinterpret_cast<const unsigned char*>(strBytes.data());
    if (nRead >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE)
    {
        strText = Utf16LeToUtf8(pBytes + 2, nRead - 2);
    }
    else
    {
        // The string's own terminating zero ends the scan when the file holds none.
        strBytes.resize(std::strlen(strBytes.c_str()));
        strText = std::move(strBytes);
    }

    // Zero bytes early in the file cut its text short; UTF-16 text without the byte-order mark
    // has one in its first character.
    const int64_t nShortest = static_cast<int64_t>(nRead / 2) - 20;
    return static_cast<int64_t>(strText.size()) >= nShortest;
}

void CDefinitionLoader::ReadGroupList(CXmlDocument& document, CControlGroup* pParent,
                                      CControlGroupList& groups, CControlModelList& models)
{
    if (!document.FindNextElement("ControlGroups") || !document.EnterElement())
        return;

    // The controls of a group are read after its child groups, from where the walk left the
    // group: after its "ControlGroups" child when it has one, else from its first child.
    const auto readGroupControls = [&](CControlGroup& group)
    {
        document.EnterElement();
        ReadControls(document, group, models);
        document.LeaveElement();
    };

    // Groups may nest as deep as the document does, so the lists being read are kept here
    // rather than on the call stack: the walk is the depth-first one of reading each group's
    // child list before its controls, without recursion. Each entry is the parent of one list.
    std::vector<CControlGroup*> openLists{pParent};
    while (!openLists.empty())
    {
        if (CControlGroup* pGroup = ReadGroup(document, openLists.back(), groups))
        {
            document.EnterElement();
            if (document.FindNextElement("ControlGroups") && document.EnterElement())
            {
                openLists.push_back(pGroup);
                continue;
            }
            document.LeaveElement();
            readGroupControls(*pGroup);
            continue;
        }

        // The list ended: step out of it, and then out of the group that holds it, whose
        // controls come next.
        document.LeaveElement();
        CControlGroup* pFinished = openLists.back();
        openLists.pop_back();
        if (openLists.empty())
            break;
        document.LeaveElement();
        readGroupControls(*pFinished);
    }
}

CControlGroup* CDefinitionLoader::ReadGroup(CXmlDocument& document, CControlGroup* pParent,
                                            CControlGroupList& groups)
{
    if (!document.FindNextElement("ControlGroup"))
        return nullptr;
    const CString strName = document.GetAttribute("Name");
    if (strName.IsEmpty())
        return nullptr;

    auto pGroup = std::make_unique<CControlGroup>();
    pGroup->SetName(strName);
    if (pParent)
        pParent->AddChild(pGroup.get());
    else
        groups.push_back(pGroup.get());
    return pGroup.release();
}

void CDefinitionLoader::ReadControls(CXmlDocument& document, CControlGroup& group,
                                     CControlModelList& models)
{
    if (!document.FindNextElement("Controls") || !document.EnterElement())
        return;

    while (document.FindNextElement(nullptr))
    {
        const CString strType = document.GetElementName();
        if (strType.IsEmpty())
            continue;
        const auto it = m_readers.find(strType);
        if (it == m_readers.end())
            continue;
        std::unique_ptr<CControlModel> pModel(it->second(document, *m_pRegistry));
        if (!pModel)
            continue;

        // The list takes the model before it is linked, so that a manager never holds a model
        // that nobody owns.
        CControlModel& model = *pModel;
        models.push_back(&model);
        pModel.release();
        LinkRadioManager(document, model);
        group.AddMember(&model);
    }
    document.LeaveElement();
}

void CDefinitionLoader::LinkRadioManager(const CXmlDocument& document, CControlModel& model)
{
    if (CompareNames(model.GetType(), "RadioButton") != 0)
        return;
    const CString strManager = document.GetAttribute("RadioManager");
    if (!strManager.IsEmpty())
    {
        // Only radio buttons read before this one can manage it; it never manages itself,
        // since it joins the index only after its own links are made.
        const auto it = m_radiosByName.find(strManager);
        if (it != m_radiosByName.end())
        {
            for (CControlModel* pManager : it->second)
                pManager->LinkControl(&model);
        }
    }
    m_radiosByName[model.GetName()].push_back(&model);
}
