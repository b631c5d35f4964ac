/*
 * Turns a definition file into flat vectors of groups and controls that refer to each other by
 * index. Load parses the file into a DOM and hands its group list to a CWalk, which recurses
 * through the child groups and appends a record for each control it knows. A record starts as a
 * copy of its type's defaults, and the attributes then overwrite it. The order of appending
 * matters, because radio buttons link only to managers already read.
 */
#include "bench/PugixmlLoader.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace
{

// These are the element names in the file as well as the keys of the defaults map, so an element
// whose name is not here is skipped by the walk.
constexpr const char* kTypes[] = {"Button",     "CheckBox", "ComboBox", "GroupBox",
                                  "IpAddress",  "Label",    "ListBox",  "RadioButton",
                                  "SpinButton", "TextBox",  "TrackBar", "WebBrowser"};

// Ignores case, and any other text, "1" and "yes" included, is false.
bool IsTrue(const char* psz)
{
    return strcasecmp(psz, "true") == 0;
}

// Clamps instead of wrapping: "3000000000" gives INT_MAX. Reading stops at the first character
// that is no digit, so "12px" gives 12 and "px" gives 0.
int ToInt(const char* psz)
{
    const long long n = std::strtoll(psz, nullptr, 10);
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

// Serves one Load: it keeps references to the loader's defaults and the caller's output, and its
// table of radio names spans all groups of the file.
class CWalk
{
public:
    CWalk(const std::map<std::string, ControlRecord>& defaults, PlainDefinitions& out)
        : m_defaults(defaults), m_out(out)
    {
    }

    // A parent of -1 marks the top level. Parents are passed as indexes because push_back may move
    // the groups, which would leave a reference dangling.
    void GroupList(const pugi::xml_node& list, int nParent)
    {
        for (pugi::xml_node node = list.child("ControlGroup"); node;
             node = node.next_sibling("ControlGroup"))
        {
            const char* pszName = node.attribute("Name").value();
            // Ends this list only: siblings after the nameless group are dropped, while the caller
            // goes on to the parent's own controls.
            if (!*pszName)
                return;
            const int nGroup = static_cast<int>(m_out.groups.size());
            m_out.groups.push_back(PlainGroup{pszName, {}, {}});
            (nParent < 0 ? m_out.topLevel : m_out.groups[static_cast<size_t>(nParent)].children)
                .push_back(nGroup);

            // The controls are looked for after the child list when there is one.
            const pugi::xml_node children = node.child("ControlGroups");
            if (children)
                GroupList(children, nGroup);
            const pugi::xml_node controls =
                children ? children.next_sibling("Controls") : node.child("Controls");
            for (pugi::xml_node control = controls.first_child(); control;
                 control = control.next_sibling())
                if (control.type() == pugi::node_element)
                    Control(control, nGroup);
        }
    }

private:
    // A missing attribute reads as an empty string in pugixml, so for the values tested with *p,
    // missing and empty both keep the default. The name and the text or URL are assigned
    // regardless and may become empty.
    void Control(const pugi::xml_node& node, int nGroup)
    {
        const auto itDefault = m_defaults.find(node.name());
        if (itDefault == m_defaults.end())
            return;
        ControlRecord r = itDefault->second;
        const auto text = [&node](const char* pszName) { return node.attribute(pszName).value(); };
        r.strName = text("Name");
        if (const char* p = text("Visible"); *p)
            r.bVisible = IsTrue(p);
        if (const char* p = text("Enabled"); *p)
            r.bEnabled = IsTrue(p);
        if (const char* p = text("ReadOnly"); *p)
            r.bReadOnly = IsTrue(p);
        // A position counts only as a pair: LocationX without LocationY leaves both defaults. The
        // size below works the same way.
        if (const char* px = text("LocationX"), *py = text("LocationY"); *px && *py)
        {
            r.nX = ToInt(px);
            r.nY = ToInt(py);
        }
        if (const char* pw = text("SizeWidth"), *ph = text("SizeHeight"); *pw && *ph)
        {
            r.nWidth = ToInt(pw);
            r.nHeight = ToInt(ph);
        }

        const std::string& strType = r.strType;
        if (strType == "WebBrowser")
            r.strText = text("Url");
        else if (strType != "IpAddress" && strType != "ListBox" && strType != "ComboBox" &&
                 strType != "SpinButton" && strType != "TrackBar")
            r.strText = text("Text");
        if (strType == "CheckBox" || strType == "RadioButton")
            if (const char* p = text("Checked"); *p)
                r.bChecked = IsTrue(p);
        if (strType == "ListBox" || strType == "ComboBox")
        {
            // Empty entries are dropped: "a||b" yields "a", then a zero length at the second bar,
            // then "b", so two items.
            for (const char* p = text("Items"); *p;)
            {
                const char* pBar = std::strchr(p, '|');
                const size_t n = pBar ? static_cast<size_t>(pBar - p) : std::strlen(p);
                if (n)
                    r.items.emplace_back(p, n);
                p += n + (pBar ? 1 : 0);
            }
            // Has to follow the items, whose number sets the range: with three items -1 to 2 are
            // taken, and 3 keeps the default.
            if (const char* p = text("SelectedIndex"); *p)
            {
                const int n = ToInt(p);
                if (n >= -1 && n < static_cast<int>(r.items.size()))
                    r.nSelectedIndex = n;
            }
        }
        if (strType == "SpinButton" || strType == "TrackBar")
        {
            if (const char* p = text("Minimum"); *p)
                r.nMinimum = ToInt(p);
            if (const char* p = text("Maximum"); *p)
                r.nMaximum = ToInt(p);
            if (const char* p = text("TickFrequency"); *p && strType == "TrackBar")
                r.nTickFrequency = ToInt(p);
            if (const char* p = text("Value"); *p)
                r.nValue = ToInt(p);
        }
        if (strType == "IpAddress")
            if (const char* p = text("IP"); *p)
            {
                // Starts from zeros and not from the default, so "10.1" gives 10.1.0.0. Each part
                // keeps its low eight bits, 300 becoming 44, and a run of dots counts as one.
                unsigned char address[4] = {0, 0, 0, 0};
                for (int i = 0; i < 4 && *p; ++i)
                {
                    address[i] = static_cast<unsigned char>(std::strtoll(p, nullptr, 10) & 0xFF);
                    p = std::strchr(p, '.');
                    if (!p)
                        break;
                    while (*p == '.')
                        ++p;
                }
                std::memcpy(r.address, address, sizeof address);
            }

        const int nControl = static_cast<int>(m_out.controls.size());
        if (strType == "RadioButton")
        {
            // Each earlier radio button of the given name gains a link. The lookup comes before
            // this button is entered under its own name, so it cannot link to itself, and a
            // manager further down the file is not found.
            if (const char* p = text("RadioManager"); *p)
            {
                const auto it = m_radiosByName.find(p);
                if (it != m_radiosByName.end())
                    for (int nManager : it->second)
                        ++m_out.controls[static_cast<size_t>(nManager)].nLinks;
            }
            m_radiosByName[r.strName].push_back(nControl);
        }
        m_out.controls.push_back(std::move(r));
        m_out.groups[static_cast<size_t>(nGroup)].controls.push_back(nControl);
    }

    const std::map<std::string, ControlRecord>& m_defaults;
    PlainDefinitions& m_out;
    std::unordered_map<std::string, std::vector<int>> m_radiosByName;
};

} // namespace

CPugixmlLoader::CPugixmlLoader(std::map<std::string, ControlRecord> defaults)
    : m_defaults(std::move(defaults))
{
}

// Appends to the caller's definitions without clearing them. It fails when the file does not parse
// or has no ControlWnd element, but a root without ControlGroups succeeds and adds nothing.
bool CPugixmlLoader::Load(const char* pszPath, PlainDefinitions& definitions)
{
    pugi::xml_document document;
    if (!document.load_file(pszPath))
        return false;
    const pugi::xml_node root = document.child("ControlWnd");
    if (!root)
        return false;
    CWalk walk(m_defaults, definitions);
    walk.GroupList(root.child("ControlGroups"), -1);
    return true;
}

std::map<std::string, ControlRecord> DefaultRecords()
{
    std::map<std::string, ControlRecord> defaults;
    for (const char* pszType : kTypes)
        defaults.emplace(pszType, DefaultRecord(pszType));
    return defaults;
}
