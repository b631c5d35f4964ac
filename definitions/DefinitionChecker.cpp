#include "definitions/DefinitionChecker.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "definitions/CDefinitionLoader.h"
#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionAttributes.h"
#include "definitions/DefinitionFile.h"
#include "definitions/SplitString.h"

namespace
{

// A quoted name or value in a message is cut after this many bytes.
constexpr size_t kMaxQuoted = 64;

const char* const kControlTypes[] = {
    "Button",  "CheckBox",    "ComboBox",   "GroupBox", "IpAddress", "Label",
    "ListBox", "RadioButton", "SpinButton", "TextBox",  "TrackBar",  "WebBrowser",
};

const char* const kGroupAttributes[] = {"Name"};

struct TypeAttributes
{
    const char* pszType;
    std::vector<const char*> names; // the common attributes first, then the type's own
};

const std::vector<TypeAttributes>& AllTypeAttributes()
{
    static const std::vector<TypeAttributes> table = []
    {
        const std::vector<const char*> common = {"Name",      "Visible",   "Enabled",
                                                 "ReadOnly",  "LocationX", "LocationY",
                                                 "SizeWidth", "SizeHeight"};
        const std::pair<const char*, std::vector<const char*>> own[] = {
            {"Button", {"Text"}},
            {"CheckBox", {"Text", "Checked"}},
            {"ComboBox", {"Items", "SelectedIndex"}},
            {"GroupBox", {"Text"}},
            {"IpAddress", {"IP"}},
            {"Label", {"Text"}},
            {"ListBox", {"Items", "SelectedIndex"}},
            {"RadioButton", {"Text", "Checked", "RadioManager"}},
            {"SpinButton", {"Minimum", "Maximum", "Value"}},
            {"TextBox", {"Text"}},
            {"TrackBar", {"Minimum", "Maximum", "TickFrequency", "Value"}},
            {"WebBrowser", {"Url"}},
        };
        std::vector<TypeAttributes> rows;
        for (const auto& [pszType, names] : own)
        {
            TypeAttributes row{pszType, common};
            row.names.insert(row.names.end(), names.begin(), names.end());
            rows.push_back(std::move(row));
        }
        return rows;
    }();
    return table;
}

const TypeAttributes* FindType(const CString& strType)
{
    for (const TypeAttributes& row : AllTypeAttributes())
        if (strType == row.pszType)
            return &row;
    return nullptr;
}

bool IsOneOf(const CString& strName, const char* const* ppszNames, size_t nNames)
{
    for (size_t i = 0; i < nNames; ++i)
        if (strName == ppszNames[i])
            return true;
    return false;
}

CString Quote(const CString& strText)
{
    CString strOut = "\"";
    size_t i = 0;
    for (; i < strText.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(strText[i]);
        // Cut only before the lead byte of a character.
        if (i >= kMaxQuoted && (c & 0xC0) != 0x80)
            break;
        switch (c)
        {
        case '"':
            strOut += "\\\"";
            break;
        case '\\':
            strOut += "\\\\";
            break;
        case '\n':
            strOut += "\\n";
            break;
        case '\r':
            strOut += "\\r";
            break;
        case '\t':
            strOut += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                char szEscape[8];
                std::snprintf(szEscape, sizeof szEscape, "\\x%02X", c);
                strOut += szEscape;
            }
            else
            {
                strOut.push_back(static_cast<char>(c));
            }
        }
    }
    strOut += i < strText.size() ? "\"..." : "\"";
    return strOut;
}

// "; did you mean "X"?" when the name equals one of the names in another letter case.
CString CaseHint(const CString& strName, const char* const* ppszNames, size_t nNames)
{
    for (size_t i = 0; i < nNames; ++i)
        if (CompareNamesNoCase(strName, ppszNames[i]) == 0)
            return "; did you mean " + Quote(ppszNames[i]) + "?";
    return CString();
}

bool IsIntegerSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// How the integer rule reads a value, beyond the number it gives.
struct IntegerReading
{
    bool bDigits = false;     // at least one digit was read
    bool bWhole = false;      // nothing but white space follows the digits
    bool bOutOfRange = false; // the number lies beyond 32 bits and was cut to the limit
};

IntegerReading ReadInteger(const CString& strValue)
{
    IntegerReading reading;
    size_t i = 0;
    while (i < strValue.size() && IsIntegerSpace(strValue[i]))
        ++i;
    bool bNegative = false;
    if (i < strValue.size() && (strValue[i] == '+' || strValue[i] == '-'))
        bNegative = strValue[i++] == '-';
    int64_t nMagnitude = 0;
    const int64_t nLimit = bNegative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    for (; i < strValue.size() && strValue[i] >= '0' && strValue[i] <= '9'; ++i)
    {
        reading.bDigits = true;
        if (nMagnitude <= nLimit)
            nMagnitude = nMagnitude * 10 + (strValue[i] - '0');
    }
    reading.bOutOfRange = nMagnitude > nLimit;
    while (i < strValue.size() && IsIntegerSpace(strValue[i]))
        ++i;
    reading.bWhole = reading.bDigits && i == strValue.size();
    return reading;
}

bool IsPlainOctet(const CString& strPiece)
{
    if (strPiece.empty() || strPiece.size() > 3)
        return false;
    for (char c : strPiece)
        if (c < '0' || c > '9')
            return false;
    return std::atoi(strPiece.c_str()) <= 255;
}

} // namespace

CDefinitionChecker::CDefinitionChecker(size_t nMaxTextBytes)
    : m_nMaxTextBytes(std::min(nMaxTextBytes, kMaxDefinitionBytes))
{
}

CDefinitionChecker::~CDefinitionChecker() = default;

bool CDefinitionChecker::HasErrors() const
{
    return std::any_of(m_diagnostics.begin(), m_diagnostics.end(),
                       [](const DefinitionDiagnostic& diagnostic)
                       { return diagnostic.kind == EDiagnosticKind::Error; });
}

CString CDefinitionChecker::FormatDiagnostic(const CString& strPath,
                                             const DefinitionDiagnostic& diagnostic)
{
    CString strLine;
    strLine.Format("%s:%d:%d: %s: %s", strPath.c_str(), diagnostic.nLine, diagnostic.nColumn,
                   diagnostic.kind == EDiagnosticKind::Error ? "error" : "warning",
                   diagnostic.strMessage.c_str());
    return strLine;
}

bool CDefinitionChecker::CheckFile(const CString& strPath)
{
    DefinitionFileBytes file;
    ReadDefinitionFile(strPath, file);
    return CheckFileBytes(std::move(file));
}

bool CDefinitionChecker::CheckFileBytes(DefinitionFileBytes&& file)
{
    Reset(CString());
    if (file.nError != 0)
    {
        Fail(0, "cannot read the file: %s", std::strerror(file.nError));
        return false;
    }
    if (file.bNotRegular)
    {
        Fail(0, "cannot read the file: it is not a regular file");
        return false;
    }
    if (file.bTooLarge)
    {
        if (file.bRegular)
            Fail(0, "the file is too large to read (%lld bytes)", file.nLength);
        else
            Fail(0, "the input is too large to read (more than %zu bytes)", kMaxDefinitionBytes);
        return false;
    }

    const CString& strBytes = file.strBytes;
    const long long nBytes = static_cast<long long>(strBytes.size());
    const unsigned char head[2] = {static_cast<unsigned char>(nBytes > 0 ? strBytes[0] : 1),
                                   static_cast<unsigned char>(nBytes > 1 ? strBytes[1] : 1)};
    CString strText;
    switch (DefinitionTextFromBytes(std::move(file.strBytes), strText, m_nMaxTextBytes))
    {
    case EDefinitionText::Accepted:
        return CheckText(strText);
    case EDefinitionText::TooLarge:
        Fail(0, "the text is too large to read (more than %zu bytes once converted to UTF-8)",
             m_nMaxTextBytes);
        return false;
    case EDefinitionText::CutShort:
        break;
    }

    // The text stops where the loader's reading stopped it: at the first zero.
    Reset(strText);
    const int nEnd = strText.GetLength();
    if (head[0] == 0xFF && head[1] == 0xFE)
        Fail(nEnd,
             "the UTF-16 text stops at a zero character after %d characters, so the file "
             "is turned away",
             static_cast<int>(std::count_if(
                 strText.begin(), strText.end(),
                 [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })));
    else if (head[0] != 0 && head[1] == 0)
        Fail(nEnd,
             "the text stops at a zero byte after %d of %lld bytes, so the file is turned "
             "away; it looks like UTF-16 without its byte-order mark",
             nEnd, nBytes);
    else
        Fail(nEnd,
             "the text stops at a zero byte after %d of %lld bytes, so the file is turned "
             "away",
             nEnd, nBytes);
    PlaceDiagnostics(strText);
    return false;
}

bool CDefinitionChecker::CheckText(const CString& strGivenText)
{
    // The reader sees the text up to its first zero byte; a text without one is not copied.
    const bool bCut = strGivenText.find('\0') != CString::npos;
    const CString strCut = bCut ? CString(strGivenText.c_str()) : CString();
    const CString& strText = bCut ? strCut : strGivenText;
    if (strText.size() > m_nMaxTextBytes)
    {
        Reset(CString());
        Fail(0, "the text is too large to read (more than %zu bytes)", m_nMaxTextBytes);
        return false;
    }
    Reset(strText);

    CXmlDocument document;
    if (!document.Parse(strText.c_str()))
    {
        if (document.GetErrorOffset() < 0)
            Fail(0, "the text holds no element");
        else
            Fail(document.GetErrorOffset(), "the text does not parse: %s",
                 document.GetErrorText().c_str());
        PlaceDiagnostics(strText);
        return false;
    }

    m_pText = &strText;
    BuildTree(document, strText);
    const Element& root = m_elements.front();
    if (root.strName != "ControlWnd")
    {
        const char* const kRoot[] = {"ControlWnd"};
        Fail(root.nOffset, "the root element is %s, not \"ControlWnd\"%s",
             Quote(root.strName).c_str(), CaseHint(root.strName, kRoot, 1).c_str());
    }
    else
    {
        CheckStructure();
    }
    PlaceDiagnostics(strText);
    m_pText = nullptr;
    return !HasErrors();
}

void CDefinitionChecker::Reset(const CString& strText)
{
    m_diagnostics.clear();
    m_elements.clear();
    m_controls.clear();
    m_controlsByName.clear();
    m_readControls.clear();
    m_openManagers.clear();
    m_nRadioLinks = 0;
    m_lineStarts.assign(1, 0);
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i)
    {
        const char c = strText[static_cast<size_t>(i)];
        if (c == '\n' || (c == '\r' && (i + 1 >= nLength || strText[i + 1] != '\n')))
            m_lineStarts.push_back(i + 1);
    }
}

void CDefinitionChecker::BuildTree(CXmlDocument& document, const CString& strText)
{
    document.ResetPosition();
    if (!document.FindNextElement(nullptr))
        return;
    AddElement(document, strText, -1);

    // Every element is entered once, so the walk meets each child once, in document order.
    std::vector<int> open{0};
    document.EnterElement();
    while (!open.empty())
    {
        if (document.FindNextElement(nullptr))
        {
            AddElement(document, strText, open.back());
            open.push_back(static_cast<int>(m_elements.size()) - 1);
            document.EnterElement();
        }
        else
        {
            document.LeaveElement();
            open.pop_back();
        }
    }
}

void CDefinitionChecker::AddElement(const CXmlDocument& document, const CString& strText,
                                    int nParent)
{
    Element element;
    element.strName = document.GetElementName();
    element.nOffset = document.GetElementOffset();

    // Attributes matter only where the loader reads some.
    std::vector<const char*> read;
    if (element.strName == "ControlGroup")
        read.assign(std::begin(kGroupAttributes), std::end(kGroupAttributes));
    else if (const TypeAttributes* pType = FindType(element.strName))
        read = pType->names;
    if (!read.empty())
    {
        CDefinitionStartTag tag;
        tag.Scan(strText, element.nOffset);
        // Only the attributes the loader reads matter, and of those only the ones there: an
        // absent one reads as empty.
        element.attributes = tag.GetAttributes();
        for (const char* pszName : read)
        {
            const int nOffset = document.FindAttributeOffset(pszName);
            if (nOffset >= 0)
                element.values.push_back(
                    ReaderValue{pszName, document.GetAttribute(pszName), nOffset});
        }
    }

    m_elements.push_back(std::move(element));
    if (nParent >= 0)
        m_elements[static_cast<size_t>(nParent)].children.push_back(
            static_cast<int>(m_elements.size()) - 1);
}

void CDefinitionChecker::CheckStructure()
{
    const char* const kExpected[] = {"ControlGroups"};
    int nList = -1;
    for (int nChild : m_elements.front().children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (child.strName != "ControlGroups")
            WarnUnreadChild(nChild, "\"ControlWnd\"", kExpected, 1);
        else if (nList < 0)
            nList = nChild;
        else
            Warn(child.nOffset,
                 "a second \"ControlGroups\" in \"ControlWnd\" is not read (only the one at line "
                 "%d is)",
                 LineOf(m_elements[static_cast<size_t>(nList)].nOffset));
    }
    if (nList < 0)
        return;

    std::vector<Task> work{Task{Task::EKind::GroupList, nList, 0}};
    while (!work.empty())
    {
        const Task task = work.back();
        work.pop_back();
        switch (task.kind)
        {
        case Task::EKind::GroupList:
            CheckGroupList(task.nElement, work);
            break;
        case Task::EKind::Group:
            CheckGroup(task.nElement, work);
            break;
        case Task::EKind::Controls:
            CheckControls(task.nElement, task.nGroup);
            break;
        }
    }
    CheckRadioManagers();
}

void CDefinitionChecker::CheckGroupList(int nList, std::vector<Task>& work)
{
    const char* const kExpected[] = {"ControlGroup"};
    int nUnnamed = -1;
    std::vector<Task> groups;
    for (int nChild : m_elements[static_cast<size_t>(nList)].children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (child.strName != "ControlGroup")
        {
            WarnUnreadChild(nChild, "\"ControlGroups\"", kExpected, 1);
            continue;
        }
        const CString strName = ValueOf(child, "Name");
        if (nUnnamed >= 0)
        {
            const int nLine = LineOf(m_elements[static_cast<size_t>(nUnnamed)].nOffset);
            if (strName.IsEmpty())
                Warn(child.nOffset,
                     "group without a \"Name\" is not read: it follows a group without a "
                     "\"Name\" (line %d)",
                     nLine);
            else
                Warn(child.nOffset,
                     "group %s is not read: it follows a group without a \"Name\" (line %d)",
                     Quote(strName).c_str(), nLine);
            continue;
        }
        CheckAttributes(nChild, kGroupAttributes, 1);
        if (strName.IsEmpty())
        {
            Warn(child.nOffset, "group without a \"Name\": it and the groups after it in this "
                                "list are not read");
            nUnnamed = nChild;
            continue;
        }
        groups.push_back(Task{Task::EKind::Group, nChild, nChild});
    }
    work.insert(work.end(), groups.rbegin(), groups.rend());
}

void CDefinitionChecker::CheckGroup(int nGroup, std::vector<Task>& work)
{
    const Element& group = m_elements[static_cast<size_t>(nGroup)];
    const CString strGroup = Quote(ValueOf(group, "Name"));
    const std::vector<int>& children = group.children;
    const auto isNamed = [this](int nChild, const char* pszName)
    { return m_elements[static_cast<size_t>(nChild)].strName == pszName; };

    // The loader reads the first "ControlGroups", then the first "Controls" after it (or the
    // first of all when there is no "ControlGroups").
    const auto itList = std::find_if(children.begin(), children.end(),
                                     [&](int nChild) { return isNamed(nChild, "ControlGroups"); });
    const auto itControls =
        std::find_if(itList == children.end() ? children.begin() : itList, children.end(),
                     [&](int nChild) { return isNamed(nChild, "Controls"); });
    const int nList = itList == children.end() ? -1 : *itList;
    const int nControls = itControls == children.end() ? -1 : *itControls;

    const char* const kExpected[] = {"ControlGroups", "Controls"};
    bool bBeforeList = nList >= 0;
    for (int nChild : children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (nChild == nList)
            bBeforeList = false;
        if (nChild == nList || nChild == nControls)
            continue;
        if (isNamed(nChild, "ControlGroups"))
            Warn(child.nOffset,
                 "a second \"ControlGroups\" in group %s is not read (only the one at line %d is)",
                 strGroup.c_str(), LineOf(m_elements[static_cast<size_t>(nList)].nOffset));
        else if (isNamed(nChild, "Controls") && bBeforeList)
            Warn(child.nOffset,
                 "\"Controls\" before the \"ControlGroups\" of group %s (line %d) is not read",
                 strGroup.c_str(), LineOf(m_elements[static_cast<size_t>(nList)].nOffset));
        else if (isNamed(nChild, "Controls"))
            Warn(child.nOffset,
                 "a second \"Controls\" in group %s is not read (only the one at line %d is)",
                 strGroup.c_str(), LineOf(m_elements[static_cast<size_t>(nControls)].nOffset));
        else
            WarnUnreadChild(nChild, "group " + strGroup, kExpected, 2);
    }

    if (nControls >= 0)
        work.push_back(Task{Task::EKind::Controls, nControls, nGroup});
    if (nList >= 0)
        work.push_back(Task{Task::EKind::GroupList, nList, nGroup});
}

void CDefinitionChecker::CheckControls(int nControls, int nGroup)
{
    const CString strGroup = Quote(ValueOf(m_elements[static_cast<size_t>(nGroup)], "Name"));
    std::map<CString, int> shown; // name -> the offset of the control that shows
    for (int nChild : m_elements[static_cast<size_t>(nControls)].children)
    {
        const Element& child = m_elements[static_cast<size_t>(nChild)];
        if (!FindType(child.strName))
        {
            Warn(child.nOffset, "element %s in \"Controls\" names no control type and is skipped%s",
                 Quote(child.strName).c_str(),
                 CaseHint(child.strName, kControlTypes, std::size(kControlTypes)).c_str());
            continue;
        }
        CheckControl(nChild);

        const CString strName = ValueOf(child, "Name");
        if (strName.IsEmpty())
        {
            Warn(child.nOffset, "%s without a \"Name\" is never shown",
                 Quote(child.strName).c_str());
            continue;
        }
        const auto [it, bFirst] = shown.emplace(strName, child.nOffset);
        if (!bFirst)
            Warn(FindValue(child, "Name")->nOffset,
                 "a second control named %s in group %s is never shown (the first is at line %d)",
                 Quote(strName).c_str(), strGroup.c_str(), LineOf(it->second));
    }
}

void CDefinitionChecker::CheckControl(int nElement)
{
    const Element& element = m_elements[static_cast<size_t>(nElement)];
    m_readControls.push_back(element.nOffset);
    const TypeAttributes* pType = FindType(element.strName);
    CheckAttributes(nElement, pType->names.data(), pType->names.size());
    CheckValues(nElement);

    const CString strName = ValueOf(element, "Name");
    const bool bRadio = element.strName == "RadioButton";
    if (bRadio)
    {
        // Every control read so far is earlier than this one.
        const CString strManager = ValueOf(element, "RadioManager");
        const auto it = m_controlsByName.find(strManager);
        const bool bLinked = it != m_controlsByName.end() && !it->second.radios.empty();
        if (!strManager.IsEmpty() && !bLinked)
            m_openManagers.push_back(OpenRadioManager{
                strManager, FindValue(element, "RadioManager")->nOffset, m_controls.size()});
        if (!strManager.IsEmpty() && bLinked)
        {
            const long nLinks = static_cast<long>(it->second.radios.size());
            if (m_nRadioLinks <= CDefinitionLoader::kMaxRadioLinks &&
                m_nRadioLinks + nLinks > CDefinitionLoader::kMaxRadioLinks)
                Warn(FindValue(element, "RadioManager")->nOffset,
                     "\"RadioManager\" %s reaches the limit of %ld radio links a file may make; "
                     "this radio button and the ones after it are not linked to all their "
                     "managers",
                     Quote(strManager).c_str(), CDefinitionLoader::kMaxRadioLinks);
            m_nRadioLinks += nLinks;
        }
    }
    NamedControls& named = m_controlsByName[strName];
    if (bRadio)
        named.radios.push_back(m_controls.size());
    else if (named.nFirstOther == kNone)
        named.nFirstOther = m_controls.size();
    m_controls.push_back(ReadControl{element.strName, strName, nElement});

    for (int nChild : element.children)
        WarnUnreadChild(nChild, Quote(element.strName), nullptr, 0);
}

void CDefinitionChecker::CheckRadioManagers()
{
    for (const OpenRadioManager& open : m_openManagers)
    {
        const CString strManager = Quote(open.strManager);
        const ReadControl& self = m_controls[open.nReadIndex];
        if (CompareNames(self.strName, open.strManager) == 0)
        {
            Warn(open.nValueOffset,
                 "\"RadioManager\" %s names the radio button itself, so no link is made",
                 strManager.c_str());
            continue;
        }
        const ReadControl* pLater = nullptr;
        const ReadControl* pOther = nullptr;
        const auto it = m_controlsByName.find(open.strManager);
        if (it != m_controlsByName.end())
        {
            const std::vector<size_t>& radios = it->second.radios;
            const auto itLater = std::upper_bound(radios.begin(), radios.end(), open.nReadIndex);
            if (itLater != radios.end())
                pLater = &m_controls[*itLater];
            if (it->second.nFirstOther != kNone)
                pOther = &m_controls[it->second.nFirstOther];
        }
        if (pLater)
            Warn(open.nValueOffset,
                 "\"RadioManager\" %s names no earlier radio button (the one at line %d comes "
                 "later), so no link is made",
                 strManager.c_str(),
                 LineOf(m_elements[static_cast<size_t>(pLater->nElement)].nOffset));
        else if (pOther)
            Warn(open.nValueOffset,
                 "\"RadioManager\" %s names no radio button (the control at line %d is a %s), so "
                 "no link is made",
                 strManager.c_str(),
                 LineOf(m_elements[static_cast<size_t>(pOther->nElement)].nOffset),
                 Quote(pOther->strType).c_str());
        else
            Warn(open.nValueOffset, "\"RadioManager\" %s names no radio button, so no link is made",
                 strManager.c_str());
    }
}

void CDefinitionChecker::CheckAttributes(int nElement, const char* const* ppszRead, size_t nRead)
{
    const Element& element = m_elements[static_cast<size_t>(nElement)];
    const std::vector<StartTagAttribute>& attributes = element.attributes;
    for (size_t i = 0; i < attributes.size(); ++i)
    {
        const StartTagAttribute& attribute = attributes[i];
        const CString strName = Quote(attribute.strName);
        if (!IsOneOf(attribute.strName, ppszRead, nRead))
        {
            Warn(attribute.nNameOffset, "attribute %s is not read for %s%s", strName.c_str(),
                 Quote(element.strName).c_str(),
                 CaseHint(attribute.strName, ppszRead, nRead).c_str());
            continue;
        }
        if (attribute.nValueOffset < 0)
        {
            Warn(attribute.nNameOffset, "attribute %s has no value, so it is not read",
                 strName.c_str());
            continue;
        }
        if (!attribute.bQuoted)
        {
            Warn(attribute.nValueOffset, "the value of %s is not quoted, so it is not read",
                 strName.c_str());
            continue;
        }
        const ReaderValue* pValue = FindValue(element, attribute.strName.c_str());
        if (pValue && pValue->nOffset == attribute.nValueOffset)
            continue;
        const auto itFirst =
            std::find_if(attributes.begin(), attributes.begin() + i,
                         [&](const StartTagAttribute& earlier)
                         { return CompareNames(earlier.strName, attribute.strName) == 0; });
        if (itFirst != attributes.begin() + i)
            Warn(attribute.nNameOffset,
                 "attribute %s is given again; the reader looks only at the first (%s)",
                 strName.c_str(), PlaceOf(itFirst->nNameOffset).c_str());
        else
            Warn(attribute.nValueOffset, "this value of %s is not read", strName.c_str());
    }
}

void CDefinitionChecker::CheckValues(int nElement)
{
    const Element& element = m_elements[static_cast<size_t>(nElement)];
    const CString& strType = element.strName;
    const bool bCheckable = strType == "CheckBox" || strType == "RadioButton";
    const bool bList = strType == "ComboBox" || strType == "ListBox";
    const bool bSpin = strType == "SpinButton";
    const bool bTrack = strType == "TrackBar";

    std::vector<const char*> booleans = {"Visible", "Enabled", "ReadOnly"};
    if (bCheckable)
        booleans.push_back("Checked");
    for (const char* pszName : booleans)
    {
        const CString strValue = ValueOf(element, pszName);
        if (!strValue.IsEmpty() && CompareNamesNoCase(strValue, "true") != 0 &&
            CompareNamesNoCase(strValue, "false") != 0)
            Warn(FindValue(element, pszName)->nOffset,
                 "the value %s of \"%s\" is neither true nor false; it is read as false",
                 Quote(strValue).c_str(), pszName);
    }

    std::vector<const char*> integers = {"LocationX", "LocationY", "SizeWidth", "SizeHeight"};
    if (bList)
        integers.push_back("SelectedIndex");
    if (bSpin || bTrack)
        integers.insert(integers.end(), {"Minimum", "Maximum", "Value"});
    if (bTrack)
        integers.push_back("TickFrequency");
    for (const char* pszName : integers)
        CheckInteger(element, pszName);
    CheckPair(element, "LocationX", "LocationY", "location");
    CheckPair(element, "SizeWidth", "SizeHeight", "size");

    if (bList)
    {
        const CString strItems = ValueOf(element, "Items");
        CStringList items;
        if (ParseItems(strItems, items) && (strItems.front() == '|' || strItems.back() == '|' ||
                                            strItems.find("||") != CString::npos))
            Warn(FindValue(element, "Items")->nOffset,
                 "\"Items\" holds an empty item, which is dropped");
        if (const auto nIndex = ParseInt(ValueOf(element, "SelectedIndex")))
        {
            const int nCount = static_cast<int>(items.size());
            if (*nIndex < -1 || *nIndex >= nCount)
            {
                CString strCount = "no items";
                if (nCount > 0)
                    strCount.Format("%d item%s", nCount, nCount == 1 ? "" : "s");
                Warn(FindValue(element, "SelectedIndex")->nOffset,
                     "\"SelectedIndex\" %d is out of range for %s, so it is ignored", *nIndex,
                     strCount.c_str());
            }
        }
    }

    if (strType == "IpAddress")
    {
        const CString strIp = ValueOf(element, "IP");
        CStringList pieces;
        SplitString(strIp, ".", pieces);
        const bool bPlain = !strIp.IsEmpty() && pieces.size() == 4 &&
                            std::count(strIp.begin(), strIp.end(), '.') == 3 &&
                            std::all_of(pieces.begin(), pieces.end(), IsPlainOctet);
        if (!strIp.IsEmpty() && !bPlain)
        {
            // As the model reads it: each piece by atoi, its low 8 bits; missing pieces are 0.
            unsigned octets[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < 4 && i < pieces.size(); ++i)
                octets[i] = static_cast<unsigned>(
                    static_cast<unsigned long long>(std::strtoll(pieces[i].c_str(), nullptr, 10)) &
                    0xFF);
            Warn(FindValue(element, "IP")->nOffset, "the IP %s is read as %u.%u.%u.%u",
                 Quote(strIp).c_str(), octets[0], octets[1], octets[2], octets[3]);
        }
    }
}

void CDefinitionChecker::CheckInteger(const Element& element, const char* pszName)
{
    const CString strValue = ValueOf(element, pszName);
    const auto nValue = ParseInt(strValue);
    if (!nValue)
        return;
    const IntegerReading reading = ReadInteger(strValue);
    const int nOffset = FindValue(element, pszName)->nOffset;
    if (!reading.bDigits)
        Warn(nOffset, "the value %s of \"%s\" is not a number; it is read as %d",
             Quote(strValue).c_str(), pszName, *nValue);
    else if (reading.bOutOfRange)
        Warn(nOffset, "the value %s of \"%s\" is out of range; it is read as %d",
             Quote(strValue).c_str(), pszName, *nValue);
    else if (!reading.bWhole)
        Warn(nOffset, "the value %s of \"%s\" is read as %d", Quote(strValue).c_str(), pszName,
             *nValue);
}

void CDefinitionChecker::CheckPair(const Element& element, const char* pszFirst,
                                   const char* pszSecond, const char* pszWhat)
{
    const bool bFirst = !ValueOf(element, pszFirst).IsEmpty();
    const bool bSecond = !ValueOf(element, pszSecond).IsEmpty();
    if (bFirst == bSecond)
        return;
    const char* pszGiven = bFirst ? pszFirst : pszSecond;
    const char* pszMissing = bFirst ? pszSecond : pszFirst;
    Warn(AttributeOffset(element, pszGiven),
         "\"%s\" is given without \"%s\", so the %s keeps its default", pszGiven, pszMissing,
         pszWhat);
}

void CDefinitionChecker::WarnUnreadChild(int nChild, const CString& strWhere,
                                         const char* const* ppszExpected, size_t nExpected)
{
    const Element& child = m_elements[static_cast<size_t>(nChild)];
    Warn(child.nOffset, "element %s in %s is not read%s", Quote(child.strName).c_str(),
         strWhere.c_str(), CaseHint(child.strName, ppszExpected, nExpected).c_str());
}

const CDefinitionChecker::ReaderValue* CDefinitionChecker::FindValue(const Element& element,
                                                                     const char* pszName) const
{
    for (const ReaderValue& value : element.values)
        if (value.strName == pszName)
            return &value;
    return nullptr;
}

CString CDefinitionChecker::ValueOf(const Element& element, const char* pszName) const
{
    const ReaderValue* pValue = FindValue(element, pszName);
    return pValue ? pValue->strValue : CString();
}

int CDefinitionChecker::AttributeOffset(const Element& element, const char* pszName) const
{
    const ReaderValue* pValue = FindValue(element, pszName);
    if (!pValue || pValue->nOffset < 0)
        return element.nOffset;
    for (const StartTagAttribute& attribute : element.attributes)
        if (attribute.nValueOffset == pValue->nOffset)
            return attribute.nNameOffset;
    return pValue->nOffset;
}

int CDefinitionChecker::LineOf(int nOffset) const
{
    const auto it = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), nOffset);
    return static_cast<int>(it - m_lineStarts.begin());
}

CString CDefinitionChecker::PlaceOf(int nOffset) const
{
    const int nLine = LineOf(nOffset);
    int nColumn = 1;
    for (int i = m_lineStarts[static_cast<size_t>(nLine - 1)]; i < nOffset; ++i)
        if ((static_cast<unsigned char>((*m_pText)[static_cast<size_t>(i)]) & 0xC0) != 0x80)
            ++nColumn;
    CString strPlace;
    strPlace.Format("%d:%d", nLine, nColumn);
    return strPlace;
}

void CDefinitionChecker::PlaceDiagnostics(const CString& strText)
{
    std::stable_sort(m_diagnostics.begin(), m_diagnostics.end(),
                     [](const DefinitionDiagnostic& a, const DefinitionDiagnostic& b)
                     { return a.nOffset < b.nOffset; });

    // The places are in order, so the columns are counted in one pass along each line.
    int nCounted = -1; // offset up to which the column below is counted
    int nColumn = 1;
    for (DefinitionDiagnostic& diagnostic : m_diagnostics)
    {
        // The text is within the reach of int offsets (CheckText turns away a longer one).
        const int nOffset = static_cast<int>(std::clamp<size_t>(
            static_cast<size_t>(std::max(diagnostic.nOffset, 0)), 0, strText.size()));
        diagnostic.nLine = std::max(LineOf(nOffset), 1);
        const int nLineStart = m_lineStarts[static_cast<size_t>(diagnostic.nLine - 1)];
        if (nCounted < nLineStart)
        {
            nCounted = nLineStart;
            nColumn = 1;
        }
        for (; nCounted < nOffset; ++nCounted)
            if ((static_cast<unsigned char>(strText[static_cast<size_t>(nCounted)]) & 0xC0) != 0x80)
                ++nColumn;
        diagnostic.nColumn = nColumn;
    }
}

void CDefinitionChecker::Add(EDiagnosticKind kind, int nOffset, const CString& strMessage)
{
    DefinitionDiagnostic diagnostic;
    diagnostic.kind = kind;
    diagnostic.nOffset = nOffset;
    diagnostic.strMessage = strMessage;
    m_diagnostics.push_back(std::move(diagnostic));
}

void CDefinitionChecker::Warn(int nOffset, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString strMessage;
    strMessage.FormatV(pszFormat, args);
    va_end(args);
    Add(EDiagnosticKind::Warning, nOffset, strMessage);
}

void CDefinitionChecker::Fail(int nOffset, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    CString strMessage;
    strMessage.FormatV(pszFormat, args);
    va_end(args);
    Add(EDiagnosticKind::Error, nOffset, strMessage);
}
