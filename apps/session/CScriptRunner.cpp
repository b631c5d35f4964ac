#include "apps/session/CScriptRunner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "apps/session/CJsonWriter.h"
#include "framework/CControlModel.h"
#include "framework/CControlSurface.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "resources/ProgramResources.h"
#include "shell/CChildFrame.h"
#include "shell/CChildView.h"
#include "shell/CControlWnd.h"
#include "shell/CListWnd.h"
#include "shell/CMainFrame.h"
#include "shell/CTreeWnd.h"
#include "shell/ShellIds.h"

namespace
{

CString Quoted(const CString& strText)
{
    return CJsonWriter::Quote(strText);
}

bool IsOneOfTypes(const CString& strType, const char* pszTypes)
{
    const CString strTypes = pszTypes;
    size_t nStart = 0;
    while (nStart <= strTypes.size())
    {
        size_t nEnd = strTypes.find('|', nStart);
        if (nEnd == CString::npos)
            nEnd = strTypes.size();
        if (strTypes.compare(nStart, nEnd - nStart, strType) == 0)
            return true;
        nStart = nEnd + 1;
    }
    return false;
}

// "a \"TextBox\"" or "a \"ListBox\" or a \"ComboBox\"".
CString TypeList(const char* pszTypes)
{
    CString strList;
    const CString strTypes = pszTypes;
    size_t nStart = 0;
    while (nStart <= strTypes.size())
    {
        size_t nEnd = strTypes.find('|', nStart);
        if (nEnd == CString::npos)
            nEnd = strTypes.size();
        if (!strList.empty())
            strList += " or ";
        strList += "a " + Quoted(strTypes.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return strList;
}

// The tree item of that text among the children of hParent (the top level for null), first
// of that text first.
HTREEITEM FindChildItem(HWND hTree, HTREEITEM hParent, const CString& strText)
{
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(
        hParent ? SendMessage(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hParent))
                : SendMessage(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (hItem)
    {
        CString strItem;
        SendMessage(hTree, TVM_BC_GETITEMTEXT, reinterpret_cast<WPARAM>(hItem),
                    reinterpret_cast<LPARAM>(&strItem));
        if (strItem == strText)
            return hItem;
        hItem = reinterpret_cast<HTREEITEM>(
            SendMessage(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hItem)));
    }
    return nullptr;
}

} // namespace

using O = EOperand;

const ScriptVerb CScriptRunner::kVerbs[] = {
    {"open", "open PATH", {O::Word}, &CScriptRunner::DoOpen},
    {"select", "select PATH", {O::Word}, &CScriptRunner::DoSelect},
    {"click", "click NAME", {O::Word}, &CScriptRunner::DoClick},
    {"type", "type NAME TEXT", {O::Word, O::Word}, &CScriptRunner::DoType},
    {"key", "key KEY", {O::Key}, &CScriptRunner::DoKey},
    {"choose", "choose NAME INDEX", {O::Word, O::Index}, &CScriptRunner::DoChoose},
    {"slide", "slide NAME POS", {O::Word, O::Pos}, &CScriptRunner::DoSlide},
    {"spin", "spin NAME up|down", {O::Word, O::Arrow}, &CScriptRunner::DoSpin},
    {"ip", "ip NAME A.B.C.D", {O::Word, O::Address}, &CScriptRunner::DoIp},
    {"follow", "follow NAME URL", {O::Word, O::Word}, &CScriptRunner::DoFollow},
    {"count", "count", {}, &CScriptRunner::DoCount},
    {"clear", "clear", {}, &CScriptRunner::DoClear},
    {"log", "log", {}, &CScriptRunner::DoLog},
    {"window", "window NAME", {O::Word}, &CScriptRunner::DoWindow},
    {"frame", "frame N", {O::Frame}, &CScriptRunner::DoFrame},
    {"close", "close", {}, &CScriptRunner::DoClose},
    {"title", "title", {}, &CScriptRunner::DoTitle},
};

const ScriptVerb* CScriptRunner::FindVerb(const CString& strVerb)
{
    for (const ScriptVerb& verb : kVerbs)
        if (strVerb == verb.pszVerb)
            return &verb;
    return nullptr;
}

CScriptRunner::CScriptRunner(std::ostream& out, ISessionDriver& driver)
    : m_out(out), m_driver(driver)
{
}

CScriptRunner::~CScriptRunner()
{
    Stop();
}

bool CScriptRunner::RunFile(const CString& strScriptPath)
{
    std::ifstream file(strScriptPath.c_str(), std::ios::binary);
    struct stat status;
    if (!file || ::stat(strScriptPath.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
    {
        const int nError = errno != 0 ? errno : EISDIR;
        m_out << strScriptPath << ": error: cannot read the script: " << std::strerror(nError)
              << '\n';
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();

    const size_t nSlash = strScriptPath.rfind('/');
    const CString strFolder = nSlash == CString::npos ? CString(".")
                              : nSlash == 0           ? CString("/")
                                                      : strScriptPath.substr(0, nSlash);
    return RunText(text.str(), strScriptPath, strFolder);
}

bool CScriptRunner::RunText(const CString& strText, const CString& strName,
                            const CString& strFolder)
{
    CScriptParser parser;
    if (!parser.Parse(strText))
    {
        m_out << strName << ':' << parser.GetErrorLine() << ": error: " << parser.GetError()
              << '\n';
        return false;
    }

    m_strFolder = strFolder;
    if (!Start())
    {
        m_out << strName << ":1: error: the program did not start\n";
        Stop();
        return false;
    }
    bool bDone = true;
    for (const ScriptAction& action : parser.GetActions())
    {
        CString strError;
        bool bCarriedOut = (this->*action.pVerb->pfnDo)(action, strError);
        // What the action printed is out before the next one starts, should that one never end.
        m_out.flush();
        CString strSettleError;
        if (!m_driver.Settle(strSettleError) && bCarriedOut)
        {
            bCarriedOut = false;
            strError = strSettleError;
        }
        if (!bCarriedOut)
        {
            m_out << strName << ':' << action.nLine << ": error: " << strError << '\n';
            bDone = false;
            break;
        }
    }
    Stop();
    return bDone;
}

bool CScriptRunner::Start()
{
    m_pMainFrame = m_driver.Start();
    m_hMainFrame = m_pMainFrame ? m_pMainFrame->GetSafeHwnd() : nullptr;
    return m_pMainFrame != nullptr;
}

void CScriptRunner::Stop()
{
    m_driver.Stop();
    m_pMainFrame = nullptr;
    m_hMainFrame = nullptr;
}

CChildFrame* CScriptRunner::ActiveChild() const
{
    if (!IsWindow(m_hMainFrame))
        return nullptr;
    return dynamic_cast<CChildFrame*>(m_pMainFrame->MDIGetActive());
}

CControlWnd* CScriptRunner::ActiveControlWnd() const
{
    CChildFrame* pChild = ActiveChild();
    return pChild ? pChild->GetView()->GetControlWnd() : nullptr;
}

CControlModel* CScriptRunner::FindShown(const CString& strName) const
{
    CControlWnd* pControlWnd = ActiveControlWnd();
    CControlSurface* pSurface = pControlWnd ? pControlWnd->GetSurface() : nullptr;
    CControlManager* pManager = pSurface ? pSurface->GetManager() : nullptr;
    return pManager ? pManager->FindActive(strName) : nullptr;
}

HWND CScriptRunner::ControlWindow(const CString& strName, const char* pszTypes,
                                  CString& strError) const
{
    if (!ActiveChild())
    {
        strError = "no child frame is open";
        return nullptr;
    }
    CControlModel* pModel = FindShown(strName);
    const HWND hWnd = pModel && pModel->GetWnd() ? pModel->GetWnd()->GetSafeHwnd() : nullptr;
    if (!IsWindow(hWnd))
    {
        strError = "no shown control is named " + Quoted(strName);
        return nullptr;
    }
    if (!IsOneOfTypes(pModel->GetType(), pszTypes))
    {
        strError =
            Quoted(strName) + " is a " + Quoted(pModel->GetType()) + ", not " + TypeList(pszTypes);
        return nullptr;
    }
    // A person cannot reach a window that is not to be seen; a disabled one takes the action
    // and does nothing, as it does for a person.
    if (!IsWindowVisible(hWnd))
    {
        strError = Quoted(strName) + " is hidden";
        return nullptr;
    }
    return hWnd;
}

bool CScriptRunner::NeedFrame(CString& strError) const
{
    if (ActiveChild())
        return true;
    strError = "no child frame is open";
    return false;
}

bool CScriptRunner::DoOpen(const ScriptAction& action, CString& strError)
{
    const CString& strPath = action.operands[0];
    const CString strFull =
        !strPath.empty() && strPath[0] == '/' ? strPath : CString(m_strFolder + "/" + strPath);
    // The program's file dialog lets a person choose only a file that exists.
    struct stat status;
    if (::stat(strFull.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
    {
        strError = "no file " + Quoted(strPath) + " to choose in the file dialog";
        return false;
    }
    const CChildFrame* pBefore = ActiveChild();
    if (!m_driver.OpenFile(strFull))
    {
        strError = "\"Open\" is not available";
        return false;
    }
    const CChildFrame* pAfter = ActiveChild();
    if (!pAfter || pAfter == pBefore)
    {
        strError = "no child frame was opened for " + Quoted(strPath);
        return false;
    }
    return true;
}

bool CScriptRunner::DoSelect(const ScriptAction& action, CString& strError)
{
    const CString& strPath = action.operands[0];
    CControlWnd* pControlWnd = ActiveControlWnd();
    if (!pControlWnd)
    {
        strError = "no child frame is open";
        return false;
    }
    CTreeCtrl* pTree =
        pControlWnd->GetTreeWnd() ? pControlWnd->GetTreeWnd()->GetTreeCtrl() : nullptr;
    const HWND hTree = pTree ? pTree->GetSafeHwnd() : nullptr;
    HTREEITEM hItem = nullptr;
    size_t nStart = 0;
    while (IsWindow(hTree) && nStart <= strPath.size())
    {
        size_t nEnd = strPath.find('/', nStart);
        if (nEnd == CString::npos)
            nEnd = strPath.size();
        hItem = FindChildItem(hTree, hItem, strPath.substr(nStart, nEnd - nStart));
        if (!hItem)
            break;
        nStart = nEnd + 1;
    }
    if (!hItem)
    {
        strError = "the tree has no group " + Quoted(strPath);
        return false;
    }
    m_driver.SelectTreeItem(hTree, hItem);
    return true;
}

bool CScriptRunner::DoKey(const ScriptAction& action, CString&)
{
    m_driver.Key(action.key);
    return true;
}

bool CScriptRunner::DoClick(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0],
                                    "Button|CheckBox|ComboBox|GroupBox|IpAddress|"
                                    "Label|ListBox|RadioButton|SpinButton|TextBox|"
                                    "TrackBar|WebBrowser",
                                    strError);
    if (hWnd)
        m_driver.Click(hWnd);
    return hWnd != nullptr;
}

bool CScriptRunner::DoType(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "TextBox", strError);
    if (!hWnd)
        return false;
    m_driver.Type(hWnd, action.operands[1]);
    return true;
}

bool CScriptRunner::DoChoose(const ScriptAction& action, CString& strError)
{
    const CString& strName = action.operands[0];
    const HWND hWnd = ControlWindow(strName, "ListBox|ComboBox", strError);
    if (!hWnd)
        return false;
    const int nIndex = action.nNumber;
    const int nCount = m_driver.Read(hWnd).nItems;
    if (nIndex >= nCount)
    {
        strError.Format("%s has no item %d (it has %d)", Quoted(strName).c_str(), nIndex, nCount);
        return false;
    }
    m_driver.Choose(hWnd, nIndex);
    return true;
}

bool CScriptRunner::DoSlide(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "TrackBar", strError);
    if (!hWnd)
        return false;
    m_driver.Slide(hWnd, action.nNumber);
    return true;
}

bool CScriptRunner::DoSpin(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "SpinButton", strError);
    if (!hWnd)
        return false;
    m_driver.Spin(hWnd, action.arrow);
    return true;
}

bool CScriptRunner::DoIp(const ScriptAction& action, CString& strError)
{
    const CString& strName = action.operands[0];
    const HWND hWnd = ControlWindow(strName, "IpAddress", strError);
    if (!hWnd)
        return false;
    for (int i = 0; i < 4 && IsWindow(hWnd); ++i)
    {
        CString strField;
        strField.Format("%d", action.address[i]);
        m_driver.EditIpField(hWnd, i, strField);
    }
    return true;
}

bool CScriptRunner::DoFollow(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "WebBrowser", strError);
    if (!hWnd)
        return false;
    m_driver.Follow(hWnd, action.operands[1]);
    return true;
}

bool CScriptRunner::DoClear(const ScriptAction&, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    m_driver.ContextCommand(EventList(), ID_CLEAR_EVENT_LIST);
    return true;
}

bool CScriptRunner::DoLog(const ScriptAction&, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    PrintLog();
    return true;
}

bool CScriptRunner::DoWindow(const ScriptAction& action, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    PrintWindow(action.operands[0]);
    return true;
}

bool CScriptRunner::DoClose(const ScriptAction&, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    m_driver.Command(ID_FILE_CLOSE);
    return true;
}

bool CScriptRunner::DoTitle(const ScriptAction&, CString&)
{
    PrintTitle();
    return true;
}

bool CScriptRunner::DoCount(const ScriptAction&, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    const size_t nBoxes = m_driver.MessageBoxes().size();
    m_driver.ContextCommand(EventList(), ID_SHOW_CWND_COUNT);
    if (m_driver.MessageBoxes().size() == nBoxes)
    {
        strError = "\"Show CWnd Count\" showed no message box";
        return false;
    }
    m_out << m_driver.MessageBoxes().back() << '\n';
    return true;
}

bool CScriptRunner::DoFrame(const ScriptAction& action, CString& strError)
{
    const int nFrame = action.nNumber;
    const std::vector<CMDIChildWnd*> children =
        IsWindow(m_hMainFrame) ? m_pMainFrame->GetMDIChildren() : std::vector<CMDIChildWnd*>{};
    if (nFrame < 1 || static_cast<size_t>(nFrame) > children.size())
    {
        strError.Format("there is no child frame %d (%zu %s open)", nFrame, children.size(),
                        children.size() == 1 ? "is" : "are");
        return false;
    }
    // A person picks the frame from the "Window" menu's list.
    const HWND hChild = children[static_cast<size_t>(nFrame) - 1]->GetSafeHwnd();
    for (const MDIWindowItem& item : m_pMainFrame->GetWindowMenuItems())
    {
        if (item.hWnd == hChild)
        {
            if (!item.bActive)
                m_driver.Command(item.nID);
            return true;
        }
    }
    m_pMainFrame->MDIActivate(children[static_cast<size_t>(nFrame) - 1]);
    return true;
}

HWND CScriptRunner::EventList() const
{
    CControlWnd* pControlWnd = ActiveControlWnd();
    CListWnd* pListWnd = pControlWnd ? pControlWnd->GetListWnd() : nullptr;
    return pListWnd ? GetDlgItem(pListWnd->GetSafeHwnd(), IDC_EVENTLIST) : nullptr;
}

void CScriptRunner::PrintLog()
{
    const HWND hList = EventList();
    if (!IsWindow(hList))
        return;
    for (const CString& strLine : m_driver.ListLines(hList))
        m_out << strLine << '\n';
}

void CScriptRunner::PrintTitle()
{
    if (CChildFrame* pChild = ActiveChild())
        m_out << "child: " << m_driver.Caption(pChild->GetSafeHwnd()) << '\n';
    m_out << "main: " << (IsWindow(m_hMainFrame) ? m_driver.Caption(m_hMainFrame) : CString())
          << '\n';
}

void CScriptRunner::PrintWindow(const CString& strName)
{
    CControlModel* pModel = FindShown(strName);
    CWnd* pWnd = pModel ? pModel->GetWnd() : nullptr;
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!IsWindow(hWnd))
    {
        m_out << strName << " id=0\n";
        return;
    }

    const ShownWindow shown = m_driver.Read(hWnd);
    CString strLine;
    strLine.Format("%s id=%d visible=%d enabled=%d rect=%ld,%ld,%ld,%ld", strName.c_str(),
                   shown.nId, shown.bVisible ? 1 : 0, shown.bEnabled ? 1 : 0,
                   static_cast<long>(shown.rect.left), static_cast<long>(shown.rect.top),
                   static_cast<long>(shown.rect.right), static_cast<long>(shown.rect.bottom));

    const CString& strType = pModel->GetType();
    CString strPart;
    if (IsOneOfTypes(strType, "Button|CheckBox|GroupBox|Label|RadioButton|TextBox"))
        strLine += " text=" + Quoted(shown.strText);
    if (IsOneOfTypes(strType, "CheckBox|RadioButton"))
        strLine += shown.bChecked ? " check=1" : " check=0";
    if (IsOneOfTypes(strType, "ListBox|ComboBox"))
    {
        strPart.Format(" items=%d sel=%d", shown.nItems, shown.nSel);
        strLine += strPart;
    }
    if (IsOneOfTypes(strType, "SpinButton|TrackBar"))
    {
        strPart.Format(" range=%d,%d pos=%d", shown.nMin, shown.nMax, shown.nPos);
        strLine += strPart;
    }
    if (strType == "IpAddress")
    {
        strPart.Format(" address=%d.%d.%d.%d", shown.address[0], shown.address[1], shown.address[2],
                       shown.address[3]);
        strLine += strPart;
    }
    if (strType == "WebBrowser")
        strLine += " url=" + Quoted(shown.strUrl);
    m_out << strLine << '\n';
}
