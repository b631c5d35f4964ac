/*
 * Runs the application in-process on the headless services and plays a person's actions on it.
 * Start creates the services, then the application, and keeps the main frame's handle, to which
 * menu commands are sent; Stop takes them down in the opposite order. Actions go through the input
 * API, while answers to file dialogs and popup menus are queued on the services before the action
 * that asks for them. The reading methods query window handles with window messages and, for some
 * controls, the control objects behind the handles.
 */
#include "apps/inspect/CHeadlessSessionDriver.h"

#include <cstring>

#include "controls/CWebBrowser2.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/StandardClasses.h"
#include "platform/frames/AfxRes.h"
#include "platform/headless/CHeadlessServices.h"
#include "shell/CControlHostApp.h"
#include "shell/CMainFrame.h"

namespace
{
// As the desktop program delivers a change made with the mouse: the press activates the window
// and gives it the focus, the widget makes its change, then the button comes up.
template <class Change>
void WithMouseOn(HWND hWnd, Change change)
{
    // When the press cannot be delivered to the window, the change is still made, as one action
    // without the mouse around it.
    if (!CInput::PressChangeRelease(hWnd, change))
        CInput::AsOneAction(change);
}

// Compares the whole class name, case included. A handle for which no class name is found matches
// nothing.
bool IsClass(HWND hWnd, const char* pszClass)
{
    const char* pszName = GetClassName(hWnd);
    return pszName && std::strcmp(pszName, pszClass) == 0;
}
} // namespace

CHeadlessSessionDriver::CHeadlessSessionDriver() = default;

// Stop copes with a driver that was never started or is already stopped, so it can run here in any
// case.
CHeadlessSessionDriver::~CHeadlessSessionDriver()
{
    Stop();
}

// Returns null when the application gives no main frame. The services and the application are then
// still held, and go with Stop or the destructor. The pump lets what was posted during start-up be
// handled before the first action.
CMainFrame* CHeadlessSessionDriver::Start()
{
    m_pServices = std::make_unique<CHeadlessServices>();
    m_pApp = std::make_unique<CControlHostApp>();
    CMainFrame* pMainFrame = StartApplication(*m_pApp);
    if (!pMainFrame)
        return nullptr;
    m_hMainFrame = pMainFrame->GetSafeHwnd();
    m_pServices->Pump();
    return pMainFrame;
}

void CHeadlessSessionDriver::Stop()
{
    // The application takes its frames down with it; what they post on the way is drained
    // while the services are still there.
    m_pApp.reset();
    if (m_pServices)
        m_pServices->Pump();
    m_pServices.reset();
    // Cleared so that no later command goes to the handle of a window that is gone.
    m_hMainFrame = nullptr;
}

// Draining the posted queue is all the waiting there is, since nothing runs outside this process.
// It does not fail, so the error text is left alone.
bool CHeadlessSessionDriver::Settle(CString&)
{
    if (m_pServices)
        m_pServices->Pump();
    return true;
}

// The path is queued first because the command brings up the file dialog, which takes its answer
// from that queue. Works only between Start and Stop, as the services are used without a test.
bool CHeadlessSessionDriver::OpenFile(const CString& strPath)
{
    m_pServices->QueueFileDialogPath(strPath);
    return CInput::Command(m_hMainFrame, ID_FILE_OPEN);
}

bool CHeadlessSessionDriver::Command(UINT nID)
{
    return CInput::Command(m_hMainFrame, nID);
}

// Succeeds only when the click brought up a menu and nID was chosen from it. A window that is
// gone, or whose client area cannot be read, gives false before anything is queued.
bool CHeadlessSessionDriver::ContextCommand(HWND hWnd, UINT nID)
{
    CRect client;
    if (!IsWindow(hWnd) || !GetClientRect(hWnd, &client))
        return false;
    // A right click in the middle of the window; its release asks for the menu.
    const size_t nMenus = m_pServices->PopupMenus().size();
    // The answer has to be waiting before the click, as the menu is run while the click is
    // handled.
    m_pServices->QueuePopupMenuAnswer(nID);
    // Client coordinates start at 0, so half of right and bottom is the middle: a client area of
    // 200 by 40 is clicked at 100,20.
    CInput::Click(hWnd, EMouseButton::Right, POINT{client.right / 2, client.bottom / 2});
    // The count must have grown; otherwise the last record belongs to an earlier menu, and its
    // choice could be taken for this one's.
    return m_pServices->PopupMenus().size() > nMenus &&
           m_pServices->PopupMenus().back().nChosen == nID;
}

// The list is built anew on each call into one member, so a reference from an earlier call shows
// the new contents. Without services, before Start or after Stop, it is empty.
const std::vector<CString>& CHeadlessSessionDriver::MessageBoxes() const
{
    m_messageBoxes.clear();
    if (m_pServices)
        for (const MessageBoxRecord& record : m_pServices->MessageBoxes())
            m_messageBoxes.push_back(record.strText);
    return m_messageBoxes;
}

bool CHeadlessSessionDriver::Click(HWND hWnd)
{
    return CInput::Click(hWnd);
}

// The click gives the edit the focus first. If the click is not taken, nothing is typed, so the
// text cannot land in another window.
void CHeadlessSessionDriver::Type(HWND hEdit, const CString& strText)
{
    if (CInput::Click(hEdit))
        CInput::TypeText(hEdit, strText);
}

void CHeadlessSessionDriver::Key(const ScriptKey& key)
{
    if (key.chAlone)
    {
        // A character without a key of its own arrives as the character alone.
        CInput::TypeChar(key.chAlone);
        return;
    }
    // Shift goes down, the key is struck and Shift comes up within one action, so the key is
    // handled while Shift is held.
    CInput::AsOneAction(
        [&key]
        {
            if (key.bShift)
                CInput::KeyDown(VK_SHIFT);
            CInput::Key(key.nVirtKey);
            if (key.bShift)
                CInput::KeyUp(VK_SHIFT);
        });
}

void CHeadlessSessionDriver::Choose(HWND hList, int nIndex)
{
    WithMouseOn(hList, [&] { CInput::Choose(hList, nIndex); });
}

void CHeadlessSessionDriver::SelectTreeItem(HWND hTree, HTREEITEM hItem)
{
    WithMouseOn(hTree, [&] { CInput::SelectTreeItem(hTree, hItem); });
}

void CHeadlessSessionDriver::Slide(HWND hTrackbar, int nPos)
{
    WithMouseOn(hTrackbar, [&] { CInput::Slide(hTrackbar, nPos); });
}

void CHeadlessSessionDriver::Spin(HWND hUpDown, EArrow arrow)
{
    WithMouseOn(hUpDown, [&] { CInput::Spin(hUpDown, arrow); });
}

// The mouse goes to the field's own child window, while the edit is addressed to the whole control
// with the field's number. A handle that is not an IP address control leaves the field null.
void CHeadlessSessionDriver::EditIpField(HWND hIpAddress, int nField, const CString& strText)
{
    auto* pIp = dynamic_cast<CIPAddressCtrl*>(CWnd::FromHandlePermanent(hIpAddress));
    const HWND hField = pIp ? pIp->GetFieldWindow(nField) : nullptr;
    WithMouseOn(hField, [&] { CInput::EditIpField(hIpAddress, nField, strText); });
}

void CHeadlessSessionDriver::Follow(HWND hWebView, const CString& strUrl)
{
    // The click on the link, then the engine's report of where it led.
    CInput::Click(hWebView);
    CInput::NavigationFinished(hWebView, strUrl);
}

// A window that is gone gives no lines. An error from LB_GETCOUNT is negative, so the loop then
// does not run at all.
CStringList CHeadlessSessionDriver::ListLines(HWND hList)
{
    CStringList lines;
    if (!IsWindow(hList))
        return lines;
    const int nCount = static_cast<int>(SendMessage(hList, LB_GETCOUNT));
    for (int i = 0; i < nCount; ++i)
    {
        const LRESULT nLength = SendMessage(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i));
        // LB_ERR is negative; converted to size_t it would ask for an enormous buffer.
        if (nLength < 0)
            continue;
        // One character more than the length, for the terminator that LB_GETTEXT writes: a line of
        // 5 needs 6. The resize below drops it again.
        CString strLine(static_cast<size_t>(nLength) + 1, '\0');
        SendMessage(hList, LB_GETTEXT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(strLine.data()));
        strLine.resize(std::strlen(strLine.c_str()));
        lines.push_back(std::move(strLine));
    }
    return lines;
}

CString CHeadlessSessionDriver::Caption(HWND hFrame)
{
    return GetWindowText(hFrame);
}

// Fills only the fields that apply to the kind of control, and the others keep their defaults. A
// window that is gone gives those defaults throughout.
ShownWindow CHeadlessSessionDriver::Read(HWND hWnd)
{
    ShownWindow shown;
    if (!IsWindow(hWnd))
        return shown;
    CRect rect;
    GetWindowRect(hWnd, &rect);
    const HWND hParent = GetParent(hWnd);
    POINT topLeft{rect.left, rect.top};
    POINT bottomRight{rect.right, rect.bottom};
    // GetWindowRect answers in screen coordinates. Both corners are moved into the parent's client
    // area, where a child's position is laid out.
    ScreenToClient(hParent, &topLeft);
    ScreenToClient(hParent, &bottomRight);
    shown.rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    shown.nId = GetDlgCtrlID(hWnd);
    shown.bVisible = IsWindowVisible(hWnd);
    shown.bEnabled = IsWindowEnabled(hWnd);
    shown.strText = GetWindowText(hWnd);

    // Null when no lasting CWnd is attached to the handle. The dynamic casts below then give null
    // as well, and their parts are passed over.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Any state but unchecked counts as checked, the indeterminate one of a three-state box
    // included.
    if (IsClass(hWnd, WC_BUTTON))
        shown.bChecked = SendMessage(hWnd, BM_GETCHECK) != 0;
    if (IsClass(hWnd, WC_LISTBOX))
    {
        shown.nItems = static_cast<int>(SendMessage(hWnd, LB_GETCOUNT));
        shown.nSel = static_cast<int>(SendMessage(hWnd, LB_GETCURSEL));
    }
    if (IsClass(hWnd, WC_COMBOBOX))
    {
        shown.nItems = static_cast<int>(SendMessage(hWnd, CB_GETCOUNT));
        shown.nSel = static_cast<int>(SendMessage(hWnd, CB_GETCURSEL));
    }
    if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(pWnd))
    {
        pSpin->GetRange(shown.nMin, shown.nMax);
        // The position is in the low 16 bits and is signed, so the cast brings negative values
        // back: 0xFFFB is read as -5.
        shown.nPos = static_cast<short>(pSpin->GetPos() & 0xFFFF);
    }
    if (auto* pSlider = dynamic_cast<CSliderCtrl*>(pWnd))
    {
        shown.nMin = pSlider->GetRangeMin();
        shown.nMax = pSlider->GetRangeMax();
        shown.nPos = pSlider->GetPos();
    }
    if (auto* pIp = dynamic_cast<CIPAddressCtrl*>(pWnd))
    {
        BYTE fields[4] = {0, 0, 0, 0};
        pIp->GetAddress(fields[0], fields[1], fields[2], fields[3]);
        for (int i = 0; i < 4; ++i)
            shown.address[i] = fields[i];
    }
    if (auto* pBrowser = dynamic_cast<CWebBrowser2*>(pWnd))
        shown.strUrl = pBrowser->GetLocationURL();
    return shown;
}
