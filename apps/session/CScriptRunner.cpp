/*
 * Carries out a session script against the running program and reports on the output stream. The
 * whole text is parsed before the program starts; then each action goes through the verb table to
 * its handler, which looks up the control or frame afresh and has the driver act on it or read it.
 * A handler that returns false ends the run with an error, while an expectation that does not hold
 * is counted, printed and passed over. Results are plain lines or one JSON record each, as m_bJson
 * says. Handlers need the frame that Start stores, so they work only between Start and Stop.
 */
#include "apps/session/CScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// The same quoting serves error messages, the text values that `window` prints and the values
// `expect` compares, so a change here also changes which expectations hold.
CString Quoted(const CString& strText)
{
    return CJsonWriter::Quote(strText);
}

// Compares whole names between the bars, so "Box" does not match "TextBox". For "ListBox|ComboBox"
// (16 characters) the first name ends at 7 and the second starts at 8 and ends at 16; nStart then
// becomes 17 and the loop ends.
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
        // Only a name after the first gets the " or " in front of it, so a single type reads
        // without it.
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
    // Without a parent the walk starts at the tree's root items. TVGN_ROOT gives the first of them
    // and TVGN_NEXT then follows the siblings, never going down a level.
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(
        hParent ? SendMessage(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hParent))
                : SendMessage(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (hItem)
    {
        CString strItem;
        // The item's text is written straight into strItem through the pointer in lParam, so there
        // is no buffer length to keep and long texts are compared whole.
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

// Handlers may index action.operands without checking because the parser has matched the operands
// against this row first: DoType can read operands[1] since "type" lists two. The "expect" row has
// an empty list and a reader instead, as its forms differ in length. A new verb needs its operand
// kinds to agree with what its handler reads.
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
    {"about", "about", {}, &CScriptRunner::DoAbout},
    {"title", "title", {}, &CScriptRunner::DoTitle},
    {"expect", "expect WHAT VALUE", {}, &CScriptRunner::DoExpect, &CScriptParser::ReadExpectation},
};

// The usages come in table order, so the order of the rows is the order a caller sees.
CStringList CScriptRunner::VerbUsages()
{
    CStringList usages;
    for (const ScriptVerb& verb : kVerbs)
        usages.push_back(verb.pszUsage);
    return usages;
}

// The match is exact, letter case included, and null means there is no such verb. The pointer
// leads into the static table, so an action may keep it for as long as it likes.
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

// A runner destroyed in the middle of a session still shuts the program down. After a finished run
// this is a further Stop, which the driver has to accept.
CScriptRunner::~CScriptRunner()
{
    Stop();
}

// On failure strError holds the reason and strText may hold the part read so far, so the caller
// must not use the text unless the result is true.
bool CScriptRunner::ReadScript(const CString& strPath, CString& strText, CString& strError)
{
    // Read once, whatever kind of file it is (a pipe gives its bytes only once), and never
    // past the limit: a device without end stops there.
    const int nFile = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFile < 0)
    {
        strError = CString("cannot read the script: ") + std::strerror(errno);
        return false;
    }
    struct stat status;
    // A directory can be opened for reading on Unix, so it is turned away here with the system's
    // own words for it. If fstat itself fails, the read below decides.
    if (::fstat(nFile, &status) == 0 && S_ISDIR(status.st_mode))
    {
        ::close(nFile);
        strError = CString("cannot read the script: ") + std::strerror(EISDIR);
        return false;
    }
    strText.clear();
    char buffer[65536];
    for (;;)
    {
        const ssize_t nRead = ::read(nFile, buffer, sizeof buffer);
        // A signal that interrupts the read before any byte arrived is no error; the same read is
        // tried again.
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
        {
            // The message is made before the file is closed, because close may change errno.
            strError = CString("cannot read the script: ") + std::strerror(errno);
            ::close(nFile);
            return false;
        }
        if (nRead == 0)
            break;
        // The size is tested before the bytes are added, so strText never grows past the limit. A
        // script of exactly kMaxScriptBytes is still accepted.
        if (strText.size() + static_cast<size_t>(nRead) > kMaxScriptBytes)
        {
            strError.Format("the script is longer than %zu MB, the most a script may hold",
                            kMaxScriptBytes / (1024 * 1024));
            ::close(nFile);
            return false;
        }
        strText.append(buffer, static_cast<size_t>(nRead));
    }
    ::close(nFile);
    return true;
}

bool CScriptRunner::RunFile(const CString& strScriptPath)
{
    CString strText;
    CString strError;
    if (!ReadScript(strScriptPath, strText, strError))
    {
        m_strName = strScriptPath;
        PrintError(0, strError);
        return false;
    }
    // The folder is what relative paths in the script start from: "tests/a.txt" gives "tests",
    // "a.txt" gives "." and "/a.txt" gives "/", where cutting at the slash would have left an
    // empty name.
    const size_t nSlash = strScriptPath.rfind('/');
    const CString strFolder = nSlash == CString::npos ? CString(".")
                              : nSlash == 0           ? CString("/")
                                                      : strScriptPath.substr(0, nSlash);
    return RunText(strText, strScriptPath, strFolder);
}

// Every plain line goes out through here. Line breaks inside the text are escaped, so one call
// gives exactly one line of output, whatever a caption or a list entry holds.
void CScriptRunner::PrintLine(const CString& strLine)
{
    m_out << PrintableText(strLine) << '\n';
}

CString CScriptRunner::PrintableText(const CString& strText)
{
    // Control characters would forge lines or reach the terminal as commands: each is written
    // as an escape, the C1 ones (U+0080 to U+009F, which some terminals obey) too.
    static const char kHex[] = "0123456789ABCDEF";
    CString strOut;
    strOut.reserve(strText.size());
    for (size_t i = 0; i < strText.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(strText[i]);
        if (c == '\n')
            strOut += "\\n";
        else if (c == '\r')
            strOut += "\\r";
        else if (c == '\t')
            strOut += "\\t";
        else if (c < 0x20 || c == 0x7F)
        {
            strOut += "\\x";
            strOut.push_back(kHex[c >> 4]);
            strOut.push_back(kHex[c & 0xF]);
        }
        else if (c == 0xC2 && i + 1 < strText.size() &&
                 static_cast<unsigned char>(strText[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(strText[i + 1]) <= 0x9F)
        {
            // The index moves on to the second byte of the pair here, so that the loop does not
            // write it again. The test above has made sure that it exists.
            const auto n = static_cast<unsigned char>(strText[++i]);
            strOut += "\\u00";
            strOut.push_back(kHex[n >> 4]);
            strOut.push_back(kHex[n & 0xF]);
        }
        else
            strOut.push_back(static_cast<char>(c));
    }
    return strOut;
}

// True means that every action was carried out, not that every expectation held; those that did
// not are counted in m_nFailures, which starts from 0 for each script.
bool CScriptRunner::RunText(const CString& strText, const CString& strName,
                            const CString& strFolder)
{
    m_strName = strName;
    m_nFailures = 0;
    CScriptParser parser;
    // Nothing has been started yet, so a mistake on the last line of a script keeps even its first
    // action from running.
    if (!parser.Parse(strText))
    {
        PrintError(parser.GetErrorLine(), parser.GetError());
        return false;
    }

    m_strFolder = strFolder;
    if (!Start())
    {
        PrintError(1, "the program did not start");
        Stop();
        return false;
    }
    bool bDone = true;
    for (const ScriptAction& action : parser.GetActions())
    {
        CString strError;
        // Set before the handler runs, because the records and the failed expectations it prints
        // take their line number from here.
        m_nLine = action.nLine;
        bool bCarriedOut = (this->*action.pVerb->pfnDo)(action, strError);
        // What the action printed is out before the next one starts, should that one never end.
        m_out.flush();
        CString strSettleError;
        // Settle is called after every action, even one that failed, and so stands first in the
        // condition. Its reason is used only if the handler succeeded; otherwise the handler's own
        // error, the earlier one, is kept.
        if (!m_driver.Settle(strSettleError) && bCarriedOut)
        {
            bCarriedOut = false;
            strError = strSettleError;
        }
        if (!bCarriedOut)
        {
            PrintError(action.nLine, strError);
            bDone = false;
            break;
        }
    }
    // Reached both after the last action and after a break, so the program is stopped before the
    // result is returned.
    Stop();
    return bDone;
}

bool CScriptRunner::Start()
{
    m_pMainFrame = m_driver.Start();
    // The handle is kept beside the pointer because IsWindow can test a handle after the window is
    // gone, while the frame object may no longer be touched then.
    m_hMainFrame = m_pMainFrame ? m_pMainFrame->GetSafeHwnd() : nullptr;
    return m_pMainFrame != nullptr;
}

// Also runs after a Start that gave no frame, and again from the destructor. Clearing both members
// makes ActiveChild return null from then on.
void CScriptRunner::Stop()
{
    m_driver.Stop();
    m_pMainFrame = nullptr;
    m_hMainFrame = nullptr;
}

CChildFrame* CScriptRunner::ActiveChild() const
{
    // An action may have closed the main window, so its handle is tested before the pointer is
    // used. Null also comes back when no child is active or the active one is not a CChildFrame.
    if (!IsWindow(m_hMainFrame))
        return nullptr;
    return dynamic_cast<CChildFrame*>(m_pMainFrame->MDIGetActive());
}

CControlWnd* CScriptRunner::ActiveControlWnd() const
{
    CChildFrame* pChild = ActiveChild();
    return pChild ? pChild->GetView()->GetControlWnd() : nullptr;
}

// Each link may be null, and then the result is null too, so callers get one answer for "no
// frame", "no surface" and "no such control". The search covers the active child frame only.
CControlModel* CScriptRunner::FindShown(const CString& strName) const
{
    CControlWnd* pControlWnd = ActiveControlWnd();
    CControlSurface* pSurface = pControlWnd ? pControlWnd->GetSurface() : nullptr;
    CControlManager* pManager = pSurface ? pSurface->GetManager() : nullptr;
    return pManager ? pManager->FindActive(strName) : nullptr;
}

// Finds the window for a handler that acts on a control, or returns null with the reason in
// strError. The checks run from general to particular, so the message names the first thing that
// is wrong: no frame, no such control, wrong type, hidden. The handle is good for the current
// action only, as the next one may rebuild the controls.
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
    // A null model leaves hWnd null and returns here, which is why the code below may use pModel
    // without testing it.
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

// A relative path starts from the script's folder, not from the current directory: with the folder
// "tests", "a.dat" is looked for as "tests/a.dat". The messages name the path as the script wrote
// it.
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
    // The active child before and after the command tells whether a file really opened: the
    // command may be carried out and still leave the same frame active, or none. The old pointer
    // is only compared, never followed.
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
    // Walks down one level for each part of the path: for "A/B" it finds "A" among the top items,
    // then "B" among the children of "A". The texts must match exactly, and an item with a slash
    // in its text cannot be named. Without a tree window the loop is skipped and hItem stays null,
    // which gives the same error as a part that is not found.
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

// Names no control and checks nothing, so the key goes wherever the driver sends it. Only the
// Settle that follows can make this action fail.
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
    // The answer rests on the handle found before the click, so a click that destroys its own
    // control still counts as carried out.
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
    // Indexes count from 0, so a list of 3 items takes 0 to 2, and 3 is refused with "has no item
    // 3 (it has 3)". An empty list refuses every index.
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
    // The position is passed on as written, without a comparison with the track bar's range.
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
    // The command goes through the event list's context menu, as in ShowCount, and not through the
    // main menu.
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

// Help > About, and its box closed with OK as a person closes it.
bool CScriptRunner::DoAbout(const ScriptAction&, CString& strError)
{
    if (m_driver.Command(ID_APP_ABOUT))
        return true;
    strError = "Help > About cannot be chosen";
    return false;
}

bool CScriptRunner::DoTitle(const ScriptAction&, CString&)
{
    PrintTitle();
    return true;
}

// Shared by `count` and `expect count`. The count is known only from the message box the program
// shows, so the driver's record of boxes is measured before the command, and a longer record
// afterwards proves that a new box came. Without that test, the text of an earlier box could be
// taken for the answer.
bool CScriptRunner::ShowCount(CString& strText, CString& strError)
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
    strText = m_driver.MessageBoxes().back();
    return true;
}

bool CScriptRunner::DoCount(const ScriptAction&, CString& strError)
{
    CString strText;
    if (!ShowCount(strText, strError))
        return false;
    PrintText("count", strText);
    return true;
}

bool CScriptRunner::DoFrame(const ScriptAction& action, CString& strError)
{
    // Frames count from 1 in the order GetMDIChildren gives them, so "frame 2" is children[1].
    const int nFrame = action.nNumber;
    const std::vector<CMDIChildWnd*> children =
        IsWindow(m_hMainFrame) ? m_pMainFrame->GetMDIChildren() : std::vector<CMDIChildWnd*>{};
    // The test for less than 1 comes first, since a negative number turned into size_t would
    // become huge. Passing this check also proves that the main frame is there: without it the
    // list is empty and every number is refused.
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
            // The frame that is already active needs no command, and the action still succeeds.
            if (!item.bActive)
                m_driver.Command(item.nID);
            return true;
        }
    }
    // Reached when no item of the menu's list stands for the frame; it is then activated directly.
    m_pMainFrame->MDIActivate(children[static_cast<size_t>(nFrame) - 1]);
    return true;
}

// Null when no child frame is active or it has no list window. The list belongs to the active
// frame, so `log`, `clear` and `count` follow a change of frame.
HWND CScriptRunner::EventList() const
{
    CControlWnd* pControlWnd = ActiveControlWnd();
    CListWnd* pListWnd = pControlWnd ? pControlWnd->GetListWnd() : nullptr;
    return pListWnd ? GetDlgItem(pListWnd->GetSafeHwnd(), IDC_EVENTLIST) : nullptr;
}

// In plain form an empty list prints nothing at all; in JSON it still gives a record, with an
// empty array.
void CScriptRunner::PrintLog()
{
    const HWND hList = EventList();
    const CStringList lines = IsWindow(hList) ? m_driver.ListLines(hList) : CStringList();
    if (!m_bJson)
    {
        for (const CString& strLine : lines)
            PrintLine(strLine);
        return;
    }
    CJsonWriter json(m_out, EJsonStyle::Compact);
    BeginRecord(json, "log");
    json.Key("entries");
    json.BeginArray(EJsonLayout::Inline);
    for (const CString& strLine : lines)
        json.String(strLine);
    json.EndArray();
    json.EndObject();
    json.Finish();
}

// The child line or key is left out when no child frame is active. The main caption is always
// printed, empty once the main window is gone.
void CScriptRunner::PrintTitle()
{
    CChildFrame* pChild = ActiveChild();
    const CString strMain = IsWindow(m_hMainFrame) ? m_driver.Caption(m_hMainFrame) : CString();
    if (!m_bJson)
    {
        if (pChild)
            PrintLine("child: " + m_driver.Caption(pChild->GetSafeHwnd()));
        PrintLine("main: " + strMain);
        return;
    }
    CJsonWriter json(m_out, EJsonStyle::Compact);
    BeginRecord(json, "title");
    if (pChild)
    {
        json.Key("child");
        json.String(m_driver.Caption(pChild->GetSafeHwnd()));
    }
    json.Key("main");
    json.String(strMain);
    json.EndObject();
    json.Finish();
}

// The one source of properties for both `window` and `expect`. Each carries its plain form, which
// `expect` compares as text, and its typed values, which JSON needs. The form made here must
// therefore stay the same as the one CScriptParser::ReadExpectation makes, or expectations stop
// matching. The order in which they are added is the order in which they are printed.
std::vector<CScriptRunner::WindowProperty> CScriptRunner::WindowProperties(const CString& strType,
                                                                           const ShownWindow& shown)
{
    // PrintWindow takes the first element of numbers for the kinds Number and Flag, so these
    // helpers always fill in exactly one.
    const auto number = [](const char* pszName, long long nValue) {
        return WindowProperty{pszName, std::to_string(nValue), EValue::Number, {}, {nValue}};
    };
    const auto flag = [](const char* pszName, bool bValue) {
        return WindowProperty{pszName, bValue ? "1" : "0", EValue::Flag, {}, {bValue ? 1 : 0}};
    };
    // The shown form is quoted and the raw text is kept beside it, because the JSON writer is
    // given the raw text to write as a string.
    const auto text = [](const char* pszName, const CString& strValue) {
        return WindowProperty{pszName, Quoted(strValue), EValue::Text, strValue, {}};
    };

    std::vector<WindowProperty> properties;
    properties.push_back(number("id", shown.nId));
    properties.push_back(flag("visible", shown.bVisible));
    properties.push_back(flag("enabled", shown.bEnabled));
    const RECT& r = shown.rect;
    CString strRect;
    strRect.Format("%ld,%ld,%ld,%ld", static_cast<long>(r.left), static_cast<long>(r.top),
                   static_cast<long>(r.right), static_cast<long>(r.bottom));
    properties.push_back(
        {"rect", strRect, EValue::Numbers, {}, {r.left, r.top, r.right, r.bottom}});
    if (IsOneOfTypes(strType, "Button|CheckBox|GroupBox|Label|RadioButton|TextBox"))
        properties.push_back(text("text", shown.strText));
    if (IsOneOfTypes(strType, "CheckBox|RadioButton"))
        properties.push_back(flag("check", shown.bChecked));
    if (IsOneOfTypes(strType, "ListBox|ComboBox"))
    {
        properties.push_back(number("items", shown.nItems));
        properties.push_back(number("sel", shown.nSel));
    }
    if (IsOneOfTypes(strType, "SpinButton|TrackBar"))
    {
        CString strRange;
        strRange.Format("%d,%d", shown.nMin, shown.nMax);
        properties.push_back({"range", strRange, EValue::Numbers, {}, {shown.nMin, shown.nMax}});
        properties.push_back(number("pos", shown.nPos));
    }
    if (strType == "IpAddress")
    {
        CString strAddress;
        strAddress.Format("%d.%d.%d.%d", shown.address[0], shown.address[1], shown.address[2],
                          shown.address[3]);
        properties.push_back({"address", strAddress, EValue::Text, strAddress, {}});
    }
    if (strType == "WebBrowser")
        properties.push_back(text("url", shown.strUrl));
    return properties;
}

// A control that is not shown is no error here: it prints as id=0, so a script can record that it
// is gone. Unlike ControlWindow this accepts any type and a hidden window, which is listed with
// visible=0.
void CScriptRunner::PrintWindow(const CString& strName)
{
    CControlModel* pModel = FindShown(strName);
    CWnd* pWnd = pModel ? pModel->GetWnd() : nullptr;
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    std::vector<WindowProperty> properties;
    if (IsWindow(hWnd))
        properties = WindowProperties(pModel->GetType(), m_driver.Read(hWnd));
    else
        properties.push_back({"id", "0", EValue::Number, {}, {0}});

    if (!m_bJson)
    {
        CString strLine = strName;
        // Gives a line such as: Name id=5 visible=1 enabled=1 rect=0,0,80,20.
        for (const WindowProperty& property : properties)
            strLine += CString(" ") + property.pszName + "=" + property.strShown;
        PrintLine(strLine);
        return;
    }
    CJsonWriter json(m_out, EJsonStyle::Compact);
    BeginRecord(json, "window");
    json.Key("name");
    json.String(strName);
    for (const WindowProperty& property : properties)
    {
        json.Key(property.pszName);
        // JSON keeps the types that the plain form flattens: a flag becomes true or false instead
        // of 1 or 0, and a rect becomes an array of four numbers instead of text with commas.
        switch (property.kind)
        {
        case EValue::Number:
            json.Int(property.numbers.front());
            break;
        case EValue::Flag:
            json.Bool(property.numbers.front() != 0);
            break;
        case EValue::Text:
            json.String(property.strText);
            break;
        case EValue::Numbers:
            json.BeginArray(EJsonLayout::Inline);
            for (long long nValue : property.numbers)
                json.Int(nValue);
            json.EndArray();
            break;
        }
    }
    json.EndObject();
    json.Finish();
}

// Leaves the object open for the caller's own keys; the caller must close it with EndObject and
// then call Finish. A null action leaves that key out.
void CScriptRunner::BeginRecord(CJsonWriter& json, const char* pszAction) const
{
    json.BeginObject(EJsonLayout::Inline);
    json.Key("line");
    json.Int(m_nLine);
    if (pszAction)
    {
        json.Key("action");
        json.String(pszAction);
    }
}

void CScriptRunner::PrintError(int nLine, const CString& strMessage)
{
    if (!m_bJson)
    {
        // Appended piece by piece: GCC 12 at -O3 misreads ":" + std::string as an overlap.
        CString strLine = m_strName;
        if (nLine > 0)
        {
            strLine += ':';
            strLine += std::to_string(nLine);
        }
        strLine += ": error: ";
        strLine += strMessage;
        PrintLine(strLine);
        return;
    }
    CJsonWriter json(m_out, EJsonStyle::Compact);
    json.BeginObject(EJsonLayout::Inline);
    json.Key("script");
    json.String(m_strName);
    if (nLine > 0)
    {
        json.Key("line");
        json.Int(nLine);
    }
    json.Key("error");
    json.String(strMessage);
    json.EndObject();
    json.Finish();
}

void CScriptRunner::PrintText(const char* pszAction, const CString& strText)
{
    if (!m_bJson)
    {
        PrintLine(strText);
        return;
    }
    CJsonWriter json(m_out, EJsonStyle::Compact);
    BeginRecord(json, pszAction);
    json.Key("text");
    json.String(strText);
    json.EndObject();
    json.Finish();
}

// Counts and prints an expectation that did not hold. It returns true on purpose: DoExpect can
// then write "matches || Expected(...)", and the run goes on to the next action, because only
// false stops it.
bool CScriptRunner::Expected(const CString& strExpected, const CString& strGot)
{
    ++m_nFailures;
    if (!m_bJson)
    {
        PrintLine(m_strName + ":" + std::to_string(m_nLine) + ": expected " + strExpected +
                  ", got " + strGot);
        return true;
    }
    CJsonWriter json(m_out, EJsonStyle::Compact);
    BeginRecord(json, "expect");
    json.Key("expected");
    json.String(strExpected);
    json.Key("got");
    json.String(strGot);
    json.EndObject();
    json.Finish();
    return true;
}

// Returns false only when the comparison could not be made at all, such as with no child frame
// open. A value that differs goes through Expected and leaves the result true.
bool CScriptRunner::DoExpect(const ScriptAction& action, CString& strError)
{
    switch (action.expect)
    {
    case EExpect::Title:
    {
        // A title can be checked with no child frame open; only the main window's caption is
        // compared, and it counts as empty once that window is gone.
        const CString strMain = IsWindow(m_hMainFrame) ? m_driver.Caption(m_hMainFrame) : CString();
        return strMain == action.strExpected ||
               Expected("title " + Quoted(action.strExpected), Quoted(strMain));
    }
    case EExpect::Count:
    {
        CString strText;
        if (!ShowCount(strText, strError))
            return false;
        // "Total CWnd Count for CChildView: 15": the number after the colon.
        const size_t nColon = strText.rfind(':');
        CString strGot = nColon == CString::npos ? strText : strText.substr(nColon + 1);
        // Takes the blanks off the front, so " 15" becomes "15". If nothing but blanks is left,
        // find_first_not_of gives npos and the whole text is erased. The comparison is between
        // texts, so the number must stand there without any other characters.
        strGot.erase(0, strGot.find_first_not_of(' '));
        return strGot == std::to_string(action.nNumber) ||
               Expected("count " + std::to_string(action.nNumber), strGot);
    }
    case EExpect::Log:
    case EExpect::LogSize:
    {
        if (!NeedFrame(strError))
            return false;
        const CStringList lines = m_driver.ListLines(EventList());
        if (action.expect == EExpect::LogSize)
            return lines.size() == static_cast<size_t>(action.nNumber) ||
                   Expected("log-size " + std::to_string(action.nNumber),
                            std::to_string(lines.size()));
        const CString strWhat =
            "log " + std::to_string(action.nNumber) + " " + Quoted(action.strExpected);
        // A line past the end of the list is an expectation that did not hold, not an error, so
        // the script goes on.
        if (static_cast<size_t>(action.nNumber) > lines.size())
            return Expected(strWhat, "no line " + std::to_string(action.nNumber) +
                                         " (the list has " + std::to_string(lines.size()) + ")");
        // Script lines count from 1: "expect log 1 TEXT" looks at lines[0]. The whole entry must
        // equal the text.
        const CString& strLine = lines[static_cast<size_t>(action.nNumber) - 1];
        return strLine == action.strExpected || Expected(strWhat, Quoted(strLine));
    }
    case EExpect::Property:
        // The property form is handled below the switch, where it can declare its own variables
        // without a block.
        break;
    }

    if (!NeedFrame(strError))
        return false;
    const CString& strName = action.operands[0];
    const CString strWhat = strName + " " + action.strProperty + " " + action.strExpected;
    CControlModel* pModel = FindShown(strName);
    CWnd* pWnd = pModel ? pModel->GetWnd() : nullptr;
    const HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // A missing control can satisfy only "id 0", which is how a script checks that a control is
    // gone. Any other property is reported as not met, and the run goes on.
    if (!IsWindow(hWnd))
    {
        // As `window` prints it: a control that is not shown has the ID 0 and nothing else.
        if (action.strProperty == "id")
            return action.strExpected == "0" || Expected(strWhat, "0");
        return Expected(strWhat, "no shown control named " + Quoted(strName));
    }
    // The first property of that name decides, by comparing the printed forms: a flag must be
    // written as it is shown, 1 or 0, not as JSON has it.
    for (const WindowProperty& property : WindowProperties(pModel->GetType(), m_driver.Read(hWnd)))
        if (action.strProperty == property.pszName)
            return property.strShown == action.strExpected || Expected(strWhat, property.strShown);
    // The control is there but its type has no such property, for example "items" of a "Label".
    // That is a mistake in the script and not a different value, so it stops the run.
    strError = Quoted(strName) + " is a " + Quoted(pModel->GetType()) + ", which has no " +
               action.strProperty;
    return false;
}
