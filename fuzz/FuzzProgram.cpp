// The whole program on arbitrary files, as its users meet it: the bytes become a file, which
// the inspector checks, dumps as text and as JSON (which must be valid JSON), and which a
// session then opens as a person would, visiting every group it can name and acting on every
// visible control, arrow keys and extreme values included. Every action of that session must
// be carried out.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <vector>

#include "apps/inspect/CHeadlessSessionDriver.h"
#include "apps/inspect/CInspectCommand.h"
#include "apps/session/CScriptRunner.h"
#include "controls/CListModel.h"
#include "framework/CControlGroup.h"
#include "fuzz/FuzzSupport.h"

using bcfuzz::Check;

namespace
{

// Sessions stay short, so that one input takes milliseconds, not seconds.
constexpr size_t kMaxGroups = 24;
constexpr size_t kMaxControls = 48;

// A script word can hold anything but the end of a line.
bool CanWrite(const CString& strWord)
{
    return strWord.find('\n') == CString::npos;
}

CString Word(const CString& strText)
{
    CString strWord = "\"";
    for (char c : strText)
    {
        if (c == '"' || c == '\\')
            strWord.push_back('\\');
        strWord.push_back(c);
    }
    return strWord + "\"";
}

class CSessionWriter
{
public:
    explicit CSessionWriter(const CString& strPath)
    {
        m_strScript = "open " + Word(strPath) + "\n";
    }

    // Every group reachable by its path (the first of its name among its siblings, whose names
    // hold no "/"), depth first in tree order.
    void AddGroups(const CControlGroupList& groups, const CString& strParent)
    {
        std::set<CString> names;
        for (CControlGroup* pGroup : groups)
        {
            const CString& strName = pGroup->GetName();
            if (!names.insert(strName).second || strName.find('/') != CString::npos ||
                !CanWrite(strName) || m_nGroups >= kMaxGroups)
                continue;
            ++m_nGroups;
            const CString strPath =
                strParent.empty() ? strName : CString(strParent + "/" + strName);
            AddGroup(*pGroup, strPath);
            CControlGroupList children;
            pGroup->CopyChildren(children);
            AddGroups(children, strPath);
        }
    }

    const CString& Script() const { return m_strScript; }

private:
    void Line(const CString& strLine) { m_strScript += strLine + "\n"; }

    void AddGroup(const CControlGroup& group, const CString& strPath)
    {
        Line("select " + Word(strPath));
        CControlModelList members;
        group.CopyMembers(members);
        // The runner finds a control by name, the first shown of that name.
        std::set<CString> names;
        for (CControlModel* pModel : members)
        {
            // A control without a name is never shown; of several of one name, the first is.
            if (pModel->GetName().empty() || !names.insert(pModel->GetName()).second ||
                !CanWrite(pModel->GetName()))
                continue;
            // A hidden browser is parked off-screen, still shown; other hidden controls
            // cannot be reached.
            if (!pModel->IsVisible() && pModel->GetType() != "WebBrowser")
                continue;
            if (m_nControls++ >= kMaxControls)
                break;
            // The keys go to whatever has the focus, which may be the tree: choosing the
            // group again before each control keeps the session where it is meant to be.
            Line("select " + Word(strPath));
            AddControl(*pModel);
        }
        Line("log");
        Line("count");
    }

    void AddControl(const CControlModel& model)
    {
        const CString strName = Word(model.GetName());
        const CString& strType = model.GetType();
        Line("window " + strName);
        Line("click " + strName);
        // Keys go to whatever has the focus: a disabled control takes none, and they would
        // move the tree instead, so the keys between actions come only for enabled controls.
        const bool bFocused = model.IsEnabled();
        if (strType == "TextBox")
        {
            Line("type " + strName + " \"a \\\"b\\\\ \xC3\xA9\t#\"");
            if (bFocused)
                Line("key Enter");
        }
        else if (strType == "ListBox" || strType == "ComboBox")
        {
            const auto* pList = dynamic_cast<const CListModel*>(&model);
            const size_t nItems = pList ? pList->GetItems().size() : 0;
            if (nItems > 0)
            {
                Line("choose " + strName + " 0");
                Line("choose " + strName + " " + CString(std::to_string(nItems - 1)));
            }
        }
        else if (strType == "TrackBar")
        {
            for (const char* pszEnd : {"2147483647", "-2147483648"})
            {
                Line("slide " + strName + " " + pszEnd);
                for (const char* pszKey : {"Right", "Down", "Left", "Up"})
                    if (bFocused)
                        Line(CString("key ") + pszKey);
            }
            Line("slide " + strName + " 0");
        }
        else if (strType == "SpinButton")
        {
            for (const char* pszWay : {"up", "up", "down", "down", "down"})
                Line("spin " + strName + " " + pszWay);
        }
        else if (strType == "IpAddress")
        {
            Line("ip " + strName + " 255.255.255.255");
            Line("ip " + strName + " 0.0.0.0");
        }
        else if (strType == "WebBrowser")
        {
            Line("follow " + strName + " \"http://127.0.0.1/\xE2\x80\xAE?a=1#b\"");
        }
        // Last, as they may move the tree: the next control chooses its group again.
        for (const char* pszKey : {"Up", "Down", "Left", "Right", "Space", "Enter", "x", "7"})
            Line(CString("key ") + pszKey);
        Line("window " + strName);
    }

    CString m_strScript;
    size_t m_nGroups = 0;
    size_t m_nControls = 0;
};

// "PATH:LINE:COL: error: ...", "...: warning: ..." or "...: note: ...", with line and column
// from 1.
bool IsDiagnosticLine(const std::string& strLine, const CString& strPath)
{
    if (strLine.compare(0, strPath.size() + 1, strPath + ":") != 0)
        return false;
    unsigned long nLine = 0;
    unsigned long nColumn = 0;
    char kind[8] = {};
    if (std::sscanf(strLine.c_str() + strPath.size() + 1, "%lu:%lu: %7[a-z]:", &nLine, &nColumn,
                    kind) != 3)
        return false;
    const std::string strKind = kind;
    return nLine >= 1 && nColumn >= 1 &&
           (strKind == "error" || strKind == "warning" || strKind == "note");
}

int Command(const std::vector<CString>& args, std::string& strOut)
{
    std::ostringstream out;
    std::ostringstream err;
    const int nStatus = CInspectCommand(out, err).Run(args);
    strOut = out.str();
    return nStatus;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CString strPath = bcfuzz::WriteInputFile(pData, nSize, ".xml");

    std::string strCheck;
    const int nCheck = Command({"check", strPath}, strCheck);
    Check(nCheck == CInspectCommand::kStatusOk || nCheck == CInspectCommand::kStatusFailed,
          "check ends with its documented status");
    std::istringstream lines(strCheck);
    for (std::string strLine; std::getline(lines, strLine);)
        Check(IsDiagnosticLine(strLine, strPath), "check prints only diagnostics, placed from 1");

    std::string strDump;
    Check(Command({"dump", strPath}, strDump) == nCheck, "dump fails exactly when check does");
    std::string strJson;
    Check(Command({"dump", strPath, "--json"}, strJson) == nCheck,
          "dump --json fails exactly when check does");
    if (nCheck != CInspectCommand::kStatusOk)
    {
        Check(strDump.empty() && strJson.empty(), "a failed dump prints nothing on its output");
        return 0;
    }
    Check(bcfuzz::IsValidJson(strJson), "dump --json prints valid JSON");

    const bcfuzz::LoadedFile loaded(strPath);
    Check(loaded.bLoaded, "a checked file loads");
    CSessionWriter writer(strPath);
    writer.AddGroups(loaded.groups, "");

    std::ostringstream session;
    CHeadlessSessionDriver driver;
    CScriptRunner runner(session, driver);
    const bool bDone = runner.RunText(writer.Script(), "session", bcfuzz::ScratchFolder());
    if (!bDone)
        std::fprintf(stderr, "script:\n%s\noutput:\n%s\n", writer.Script().c_str(),
                     session.str().c_str());
    Check(bDone, "every action of the session is carried out");
    return 0;
}
