/*
 * Runs a session script against the real application on headless services and prints what the
 * script asks to see. RunText parses the whole text before Start builds the services, the
 * application and the main frame, so a malformed last line keeps even the first action from
 * running. Then it calls the handler that hangs on each action's verb, pumps messages after it,
 * and ends at the first failure. Handlers look up the active child and its controls afresh,
 * because an earlier action may have closed them, and act mostly through CInput and menu commands.
 * Stop takes everything down again.
 */
#include "apps/inspect/CScriptRunner.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "apps/inspect/CJsonWriter.h"
#include "controls/CWebBrowser2.h"
#include "framework/CControlModel.h"
#include "framework/CControlSurface.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/core/CInput.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/CMDIFrameWnd.h"
#include "platform/headless/CHeadlessServices.h"
#include "resources/ProgramResources.h"
#include "shell/CChildFrame.h"
#include "shell/CChildView.h"
#include "shell/CControlHostApp.h"
#include "shell/CControlWnd.h"
#include "shell/CListWnd.h"
#include "shell/CMainFrame.h"
#include "shell/CTreeWnd.h"
#include "shell/ShellIds.h"

namespace
{

// Error messages and the output of "window" share this one way of quoting.
CString Quoted(const CString& strText)
{
    return CJsonWriter::Quote(strText);
}

// The types are separated by "|" and compared whole: "ListBox|ComboBox" is cut into characters 0
// to 6 and 8 to 15, so "Box" matches neither part.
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
    // Only one level is searched; DoSelect goes deeper by passing the item it found as the next
    // parent.
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(
        hParent ? SendMessage(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hParent))
                : SendMessage(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (hItem)
    {
        CString strItem;
        // The text comes back in a CString passed by address, so there is no buffer length to
        // guess.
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

// Ties a verb to its usage, the kinds of its operands in the order the usage names them, and its
// handler. For "choose NAME INDEX" the kinds are Word and Index, and the handler is DoChoose.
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

// The result points into the static table, so it may be kept; it is null for a verb that is not
// there.
const ScriptVerb* CScriptRunner::FindVerb(const CString& strVerb)
{
    for (const ScriptVerb& verb : kVerbs)
        if (strVerb == verb.pszVerb)
            return &verb;
    return nullptr;
}

CScriptRunner::CScriptRunner(std::ostream& out) : m_out(out) {}

// After a RunText that returned there is nothing left to stop; this matters when an exception cut
// a run short.
CScriptRunner::~CScriptRunner()
{
    Stop();
}

bool CScriptRunner::RunFile(const CString& strScriptPath)
{
    std::ifstream file(strScriptPath.c_str(), std::ios::binary);
    struct stat status;
    // Opening a folder as a stream can succeed on Linux, so the file's status is needed to turn
    // one away.
    if (!file || ::stat(strScriptPath.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
    {
        const int nError = errno != 0 ? errno : EISDIR;
        m_out << strScriptPath << ": error: cannot read the script: " << std::strerror(nError)
              << '\n';
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();

    // Relative paths in "open" start from the script's folder: "a/b/s.txt" gives "a/b", "s.txt"
    // gives "." and "/s.txt" gives "/".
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
    // Start can fail with the services and the application already made, so its failure needs Stop
    // as well.
    if (!Start())
    {
        // No line of the script is to blame; the 1 only fills the place of the line number in the
        // usual form.
        m_out << strName << ":1: error: the program did not start\n";
        Stop();
        return false;
    }
    bool bDone = true;
    for (const ScriptAction& action : parser.GetActions())
    {
        CString strError;
        // strError is read only when the handler returns false.
        const bool bCarriedOut = (this->*action.pVerb->pfnDo)(action, strError);
        // What the action posted is handled before the next action looks at the windows, and also
        // before a failure is reported.
        m_pServices->Pump();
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

// The services are made first and dropped last, so that the application lives entirely within
// their lifetime. On false, what was made so far stays in the members for Stop to clear.
bool CScriptRunner::Start()
{
    m_pServices = std::make_unique<CHeadlessServices>();
    m_pApp = std::make_unique<CControlHostApp>();
    // InitInstance runs only when InitApplication has succeeded.
    if (!m_pApp->InitApplication() || !m_pApp->InitInstance())
        return false;
    m_pMainFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    if (!m_pMainFrame)
        return false;
    // The handle is kept beside the pointer because IsWindow can tell from it whether the frame
    // still exists, which the pointer alone cannot.
    m_hMainFrame = m_pMainFrame->GetSafeHwnd();
    // Messages left from the start are handled before the first action.
    m_pServices->Pump();
    return true;
}

// Can follow a Start that broke off at any step, and can run twice, since it copes with members
// that are already empty.
void CScriptRunner::Stop()
{
    // The application takes its frames down with it; what they post on the way is drained
    // while the services are still there.
    m_pApp.reset();
    if (m_pServices)
        m_pServices->Pump();
    m_pServices.reset();
    m_pMainFrame = nullptr;
    m_hMainFrame = nullptr;
}

// Null when the main frame is gone, when no child is open, or when the active child is not a
// CChildFrame.
CChildFrame* CScriptRunner::ActiveChild() const
{
    // A script can close the main frame, so the handle is asked before the pointer is used.
    if (!IsWindow(m_hMainFrame))
        return nullptr;
    return dynamic_cast<CChildFrame*>(m_pMainFrame->MDIGetActive());
}

CControlWnd* CScriptRunner::ActiveControlWnd() const
{
    CChildFrame* pChild = ActiveChild();
    return pChild ? pChild->GetView()->GetControlWnd() : nullptr;
}

// Null when any link of the chain from the active child to its control manager is missing, or when
// the manager has no active control of that name.
CControlModel* CScriptRunner::FindShown(const CString& strName) const
{
    CControlWnd* pControlWnd = ActiveControlWnd();
    CControlSurface* pSurface = pControlWnd ? pControlWnd->GetSurface() : nullptr;
    CControlManager* pManager = pSurface ? pSurface->GetManager() : nullptr;
    return pManager ? pManager->FindActive(strName) : nullptr;
}

// The common gate for actions on a named control. It tests for an open child, a shown control, the
// type and visibility in that order, and the first test that fails supplies the message. "type" on
// a Label called L, for instance, reports that "L" is a "Label", not a "TextBox". A null result
// always comes with strError set.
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
    // Covers an unknown name, a model without a window and a window already destroyed. Past this
    // point pModel cannot be null, which the type test relies on.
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

// For actions on the child frame as a whole, with the same message as ControlWindow gives.
bool CScriptRunner::NeedFrame(CString& strError) const
{
    if (ActiveChild())
        return true;
    strError = "no child frame is open";
    return false;
}

// Opens the file through the "Open" command with a prepared answer for its dialog, then judges
// success by the child frame that is active afterwards.
bool CScriptRunner::DoOpen(const ScriptAction& action, CString& strError)
{
    const CString& strPath = action.operands[0];
    // With a script in "a", "open b.txt" means "a/b.txt". An empty path becomes the folder itself
    // and is refused below as a folder.
    const CString strFull =
        !strPath.empty() && strPath[0] == '/' ? strPath : CString(m_strFolder + "/" + strPath);
    // The program's file dialog lets a person choose only a file that exists.
    struct stat status;
    if (::stat(strFull.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
    {
        strError = "no file " + Quoted(strPath) + " to choose in the file dialog";
        return false;
    }
    // Kept only to compare addresses with the child that is active afterwards.
    const CChildFrame* pBefore = ActiveChild();
    // The answer must be waiting before the command runs, because the dialog asks for it during
    // the command.
    m_pServices->QueueFileDialogPath(strFull);
    if (!CInput::Command(m_hMainFrame, ID_FILE_OPEN))
    {
        strError = "\"Open\" is not available";
        return false;
    }
    // The command can run without opening anything, so only a different active child counts as
    // success.
    const CChildFrame* pAfter = ActiveChild();
    if (!pAfter || pAfter == pBefore)
    {
        strError = "no child frame was opened for " + Quoted(strPath);
        return false;
    }
    return true;
}

// Follows the path down the tree one part at a time: "A/B" looks for A at the top level, then for
// B among the children of A. An item whose own text holds a slash cannot be named this way.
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
    // Without a tree window the loop never runs, hItem stays null, and the error below is
    // reported.
    while (IsWindow(hTree) && nStart <= strPath.size())
    {
        size_t nEnd = strPath.find('/', nStart);
        if (nEnd == CString::npos)
            nEnd = strPath.size();
        hItem = FindChildItem(hTree, hItem, strPath.substr(nStart, nEnd - nStart));
        // Going on with null would search the next part at the top level again and could select
        // the wrong item.
        if (!hItem)
            break;
        nStart = nEnd + 1;
    }
    if (!hItem)
    {
        strError = "the tree has no group " + Quoted(strPath);
        return false;
    }
    WithMouseOn(hTree, [&] { CInput::SelectTreeItem(hTree, hItem); });
    return true;
}

void CScriptRunner::WithMouseOn(HWND hWnd, const std::function<void()>& pfnChange)
{
    // As the desktop program delivers it: the press activates the window and gives it the
    // focus, the widget makes its change, then the button comes up.
    CInput::Press(hWnd);
    pfnChange();
    // The change may have made the program destroy the window, and then there is nothing to
    // release the button on.
    if (IsWindow(hWnd))
        CInput::Release(hWnd);
    CInput::Pump();
}

// Unlike "type", this names no control and looks none up, and it has no way to fail.
bool CScriptRunner::DoKey(const ScriptAction& action, CString&)
{
    const ScriptKey& key = action.key;
    if (key.chAlone)
    {
        // A character without a key of its own arrives as the character alone.
        CInput::TypeChar(key.chAlone);
        CInput::Pump();
        return true;
    }
    // Shift goes down before the key and comes up after it; left down, it would affect the keys of
    // later actions.
    if (key.bShift)
        CInput::KeyDown(VK_SHIFT);
    CInput::Key(key.nVirtKey);
    if (key.bShift)
        CInput::KeyUp(VK_SHIFT);
    CInput::Pump();
    return true;
}

bool CScriptRunner::DoClick(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0],
                                    "Button|CheckBox|ComboBox|GroupBox|IpAddress|"
                                    "Label|ListBox|RadioButton|SpinButton|TextBox|"
                                    "TrackBar|WebBrowser",
                                    strError);
    // The result of the click is not looked at: once the control is found and visible, the action
    // counts as carried out.
    if (hWnd)
        CInput::Click(hWnd);
    return hWnd != nullptr;
}

bool CScriptRunner::DoType(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "TextBox", strError);
    if (!hWnd)
        return false;
    // The text is typed only if the click reports true. Otherwise nothing is typed, and the action
    // still counts as done.
    if (CInput::Click(hWnd))
        CInput::TypeText(hWnd, action.operands[1]);
    return true;
}

bool CScriptRunner::DoChoose(const ScriptAction& action, CString& strError)
{
    const CString& strName = action.operands[0];
    const HWND hWnd = ControlWindow(strName, "ListBox|ComboBox", strError);
    if (!hWnd)
        return false;
    const int nIndex = action.nNumber;
    // FindShown cannot return null here, as ControlWindow has just found the same name and nothing
    // has run in between. The type matters because list boxes and combo boxes answer different
    // messages.
    const bool bList = FindShown(strName)->GetType() == "ListBox";
    const int nCount = static_cast<int>(SendMessage(hWnd, bList ? LB_GETCOUNT : CB_GETCOUNT));
    // Indexes count from 0: with three items, 2 is the last, and 3 is reported as "has no item 3
    // (it has 3)".
    if (nIndex >= nCount)
    {
        strError.Format("%s has no item %d (it has %d)", Quoted(strName).c_str(), nIndex, nCount);
        return false;
    }
    WithMouseOn(hWnd, [&] { CInput::Choose(hWnd, nIndex); });
    return true;
}

bool CScriptRunner::DoSlide(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "TrackBar", strError);
    if (!hWnd)
        return false;
    // The position is handed on without being compared with the track bar's range.
    WithMouseOn(hWnd, [&] { CInput::Slide(hWnd, action.nNumber); });
    return true;
}

bool CScriptRunner::DoSpin(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "SpinButton", strError);
    if (!hWnd)
        return false;
    WithMouseOn(hWnd, [&] { CInput::Spin(hWnd, action.arrow); });
    return true;
}

bool CScriptRunner::DoIp(const ScriptAction& action, CString& strError)
{
    const CString& strName = action.operands[0];
    const HWND hWnd = ControlWindow(strName, "IpAddress", strError);
    if (!hWnd)
        return false;
    auto* pIp = dynamic_cast<CIPAddressCtrl*>(FindShown(strName)->GetWnd());
    // The program may destroy the control in answer to one field's change; the remaining fields
    // are then skipped, and the action still counts as done.
    for (int i = 0; i < 4 && IsWindow(hWnd); ++i)
    {
        CString strField;
        strField.Format("%d", action.address[i]);
        // The fields have windows of their own, so the mouse goes to the field, while the edit is
        // addressed to the whole control by field number.
        const HWND hField = pIp ? pIp->GetFieldWindow(i) : nullptr;
        WithMouseOn(hField, [&] { CInput::EditIpField(hWnd, i, strField); });
    }
    return true;
}

bool CScriptRunner::DoFollow(const ScriptAction& action, CString& strError)
{
    const HWND hWnd = ControlWindow(action.operands[0], "WebBrowser", strError);
    if (!hWnd)
        return false;
    // The click on the link, then the engine's report of where it led.
    CInput::Click(hWnd);
    // The URL comes from the script, not from the page, so the script decides where the link led.
    CInput::NavigationFinished(hWnd, action.operands[1]);
    return true;
}

bool CScriptRunner::DoClear(const ScriptAction&, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    CInput::Command(m_hMainFrame, ID_CLEAR_EVENT_LIST);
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
    CInput::Command(m_hMainFrame, ID_FILE_CLOSE);
    return true;
}

// Needs no open child, so it also works right after the start or once the last child is closed.
bool CScriptRunner::DoTitle(const ScriptAction&, CString&)
{
    PrintTitle();
    return true;
}

// The program tells the count only in a message box, so the text is taken from the boxes the
// headless services have recorded.
bool CScriptRunner::DoCount(const ScriptAction&, CString& strError)
{
    if (!NeedFrame(strError))
        return false;
    // Boxes from earlier actions stay in the list. Without comparing the number, a command that
    // showed nothing would print the text of an old box.
    const size_t nBoxes = m_pServices->MessageBoxes().size();
    CInput::Command(m_hMainFrame, ID_SHOW_CWND_COUNT);
    if (m_pServices->MessageBoxes().size() == nBoxes)
    {
        strError = "\"Show CWnd Count\" showed no message box";
        return false;
    }
    m_out << m_pServices->MessageBoxes().back().strText << '\n';
    return true;
}

bool CScriptRunner::DoFrame(const ScriptAction& action, CString& strError)
{
    const int nFrame = action.nNumber;
    // With the main frame gone the list is empty, so any number ends in the error below.
    const std::vector<CMDIChildWnd*> children =
        IsWindow(m_hMainFrame) ? m_pMainFrame->GetMDIChildren() : std::vector<CMDIChildWnd*>{};
    // Frames count from 1: with two open, 1 and 2 are valid. The test against 1 comes first, so
    // that a negative number never reaches the cast.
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
            // The frame that is already active is left alone, and the action succeeds.
            if (!item.bActive)
                CInput::Command(m_hMainFrame, item.nID);
            return true;
        }
    }
    // A frame that the menu does not list is activated directly.
    m_pMainFrame->MDIActivate(children[static_cast<size_t>(nFrame) - 1]);
    return true;
}

// Prints one line for each entry of the event list, in list order, and nothing at all when there
// is no list window.
void CScriptRunner::PrintLog()
{
    CControlWnd* pControlWnd = ActiveControlWnd();
    CListWnd* pListWnd = pControlWnd ? pControlWnd->GetListWnd() : nullptr;
    const HWND hList = pListWnd ? GetDlgItem(pListWnd->GetSafeHwnd(), IDC_EVENTLIST) : nullptr;
    if (!IsWindow(hList))
        return;
    const int nCount = static_cast<int>(SendMessage(hList, LB_GETCOUNT));
    for (int i = 0; i < nCount; ++i)
    {
        const LRESULT nLength = SendMessage(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // A negative length is the list box's error value; that entry is skipped.
        if (nLength < 0)
            continue;
        // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes, hence one more: a text
        // of 5 characters needs 6.
        CString strLine(static_cast<size_t>(nLength) + 1, '\0');
        SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(strLine.data()));
        // Cuts off the closing null, and also any slack, since the reported length may be larger
        // than the text.
        strLine.resize(std::strlen(strLine.c_str()));
        m_out << strLine << '\n';
    }
}

// The child's line appears only when a child is active; the main line is always printed, with an
// empty title if that window is gone.
void CScriptRunner::PrintTitle()
{
    if (CChildFrame* pChild = ActiveChild())
        m_out << "child: " << GetWindowText(pChild->GetSafeHwnd()) << '\n';
    m_out << "main: " << (IsWindow(m_hMainFrame) ? GetWindowText(m_hMainFrame) : CString()) << '\n';
}

void CScriptRunner::PrintWindow(const CString& strName)
{
    CControlModel* pModel = FindShown(strName);
    CWnd* pWnd = pModel ? pModel->GetWnd() : nullptr;
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // A control that is not shown is an answer, not an error, so a script can use "window" to see
    // that something is absent.
    if (!IsWindow(hWnd))
    {
        m_out << strName << " id=0\n";
        return;
    }

    CRect rect;
    GetWindowRect(hWnd, &rect);
    const HWND hParent = GetParent(hWnd);
    // The corners are turned from screen to parent coordinates, so the output does not depend on
    // where the frame lies. With the parent's client area at 100,50, a window from 110,70 to
    // 190,90 prints as 10,20,90,40: two corners, not a width and height.
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    ScreenToClient(hParent, &topLeft);
    ScreenToClient(hParent, &bottomRight);
    CString strLine;
    strLine.Format("%s id=%d visible=%d enabled=%d rect=%ld,%ld,%ld,%ld", strName.c_str(),
                   GetDlgCtrlID(hWnd), IsWindowVisible(hWnd) ? 1 : 0, IsWindowEnabled(hWnd) ? 1 : 0,
                   static_cast<long>(topLeft.x), static_cast<long>(topLeft.y),
                   static_cast<long>(bottomRight.x), static_cast<long>(bottomRight.y));

    const CString& strType = pModel->GetType();
    CString strPart;
    if (IsOneOfTypes(strType, "Button|CheckBox|GroupBox|Label|RadioButton|TextBox"))
        strLine += " text=" + Quoted(GetWindowText(hWnd));
    // Any state other than unchecked prints as 1, including the undetermined state of a
    // three-state box.
    if (IsOneOfTypes(strType, "CheckBox|RadioButton"))
        strLine += SendMessage(hWnd, BM_GETCHECK) ? " check=1" : " check=0";
    if (strType == "ListBox" || strType == "ComboBox")
    {
        const bool bList = strType == "ListBox";
        // With nothing selected, both kinds of control answer -1, which is printed as sel=-1.
        strPart.Format(" items=%d sel=%d",
                       static_cast<int>(SendMessage(hWnd, bList ? LB_GETCOUNT : CB_GETCOUNT)),
                       static_cast<int>(SendMessage(hWnd, bList ? LB_GETCURSEL : CB_GETCURSEL)));
        strLine += strPart;
    }
    // From here on the class of the window decides which parts are added, not the name of the
    // control's type.
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(pWnd))
    {
        int nLower = 0;
        int nUpper = 0;
        pSpin->GetRange(nLower, nUpper);
        // Only the low word holds the position, and the cast to short restores its sign: 0xFFFB
        // prints as -5.
        strPart.Format(" range=%d,%d pos=%d", nLower, nUpper,
                       static_cast<int>(static_cast<short>(pSpin->GetPos() & 0xFFFF)));
        strLine += strPart;
    }
    if (auto* pSlider = dynamic_cast<CSliderCtrl*>(pWnd))
    {
        strPart.Format(" range=%d,%d pos=%d", pSlider->GetRangeMin(), pSlider->GetRangeMax(),
                       pSlider->GetPos());
        strLine += strPart;
    }
    if (auto* pIp = dynamic_cast<CIPAddressCtrl*>(pWnd))
    {
        // Set to zero first, so that a field the control does not fill in prints as 0.
        BYTE fields[4] = {0, 0, 0, 0};
        pIp->GetAddress(fields[0], fields[1], fields[2], fields[3]);
        strPart.Format(" address=%u.%u.%u.%u", fields[0], fields[1], fields[2], fields[3]);
        strLine += strPart;
    }
    if (auto* pBrowser = dynamic_cast<CWebBrowser2*>(pWnd))
        strLine += " url=" + Quoted(pBrowser->GetLocationURL());
    m_out << strLine << '\n';
}
