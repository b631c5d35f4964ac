/*
 * Runs dialogs made from resource templates. Create makes a modeless one and returns, while
 * DoModal disables the owner, lets the platform services run the loop and returns the answer. Both
 * refuse when the template is unknown or m_hWnd is still a window, and both go through
 * InitDialogWindow, after which WindowProc answers WM_INITDIALOG by calling OnInitDialog. IDOK and
 * IDCANCEL commands arrive in OnCmdMsg and by default end in EndDialog, which also keeps the
 * answer in the object for DoModal.
 */
#include "platform/dialogs/CDialog.h"

#include <algorithm>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/IPlatformServices.h"
#include "platform/dialogs/DialogApi.h"
#include "platform/frames/CWinApp.h"
#include "platform/frames/Resources.h"

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplateDef* pTemplate = CResources::Instance().FindDialog(nIDTemplate);
    if (!pTemplate || ::IsWindow(m_hWnd))
        return FALSE;
    const bool bShow = (pTemplate->dwStyle & WS_VISIBLE) != 0;
    const HWND hDlg = CreateDialogWindow(*pTemplate, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                                         this, EDialogKind::Modeless);
    if (!hDlg)
        return FALSE;
    InitDialogWindow(hDlg, bShow);
    // The object may be gone now if its window was destroyed during WM_INITDIALOG.
    return ::IsWindow(hDlg);
}

HWND CDialog::ModalOwner() const
{
    HWND h = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!::IsWindow(h))
    {
        CWnd* pMain = AfxGetMainWnd();
        h = pMain ? pMain->m_hWnd : nullptr;
    }
    if (!::IsWindow(h))
        h = ::GetFocus();
    // A control or child frame is traded for its top-level window: disabling just the child would
    // leave the rest of that window open to input while the dialog runs.
    return h ? GetTopLevelParent(h) : nullptr;
}

void CDialog::CenterOnOwner(HWND hDlg)
{
    const HWND hOwner = ::GetWindow(hDlg, GW_OWNER);
    RECT owner{};
    RECT dialog{};
    if (!hOwner || !::GetWindowRect(hOwner, &owner) || !::GetWindowRect(hDlg, &dialog))
        return;
    // Half the spare room goes on each side. An owner from 100 to 500 and a dialog 300 wide give x
    // = 100 + (400 - 300) / 2 = 150; a dialog 700 wide gives -50, which becomes 0.
    const int cx = dialog.right - dialog.left;
    const int cy = dialog.bottom - dialog.top;
    // Never above or left of the screen's corner, where its caption could not be reached.
    const int x = std::max<int>(owner.left + (owner.right - owner.left - cx) / 2, 0);
    const int y = std::max<int>(owner.top + (owner.bottom - owner.top - cy) / 2, 0);
    ::SetWindowPos(hDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplateDef* pTemplate = CResources::Instance().FindDialog(m_nIDTemplate);
    if (!pTemplate || ::IsWindow(m_hWnd))
        return -1;
    const HWND hOwner = ModalOwner();
    // Read before the owner is disabled and the dialog appears, as either may move the focus.
    const HWND hFocusBefore = ::GetFocus();
    bool bEnableOwner = false;
    if (hOwner && ::IsWindowEnabled(hOwner))
    {
        ::EnableWindow(hOwner, FALSE);
        // Set only if this call did the disabling. An owner already disabled, say by an outer
        // modal dialog, must stay so when this one ends.
        bEnableOwner = true;
    }

    // Forgets the answer of an earlier run, which would otherwise be returned if this window
    // vanished without EndDialog.
    m_nModalResult = -1;
    int nResult = -1;
    const HWND hDlg = CreateDialogWindow(*pTemplate, hOwner, this, EDialogKind::Modal);
    if (hDlg)
    {
        // Shown whatever WS_VISIBLE says in the template, unlike in Create.
        InitDialogWindow(hDlg, true);
        // OnInitDialog may already have ended the dialog or destroyed its window; then no loop is
        // run.
        if (::IsWindow(hDlg) && !IsDialogEnded(hDlg))
        {
            if (IPlatformServices* pServices = CWindowSystem::Instance().Services())
            {
                const CInput::CNestedLoop loop;
                pServices->RunModalDialog(hDlg);
            }
            else
                EndDialog(IDCANCEL);
        }
        // A loop that stopped without an answer leaves the dialog as closing it would.
        if (::IsWindow(hDlg) && !IsDialogEnded(hDlg))
            EndDialog(IDCANCEL);
        // With the window gone, the answer comes from the member, -1 if none was given. So the
        // object must outlive this call even when its window does not.
        nResult = ::IsWindow(hDlg) ? GetDialogResult(hDlg) : m_nModalResult;
        // Hidden before the owner comes back, so the owner is what a person sees next.
        if (::IsWindow(hDlg))
            ::ShowWindow(hDlg, SW_HIDE);
    }
    // Enabled before the dialog is destroyed, so that the owner can become active again instead of
    // some other window.
    if (bEnableOwner && ::IsWindow(hOwner))
        ::EnableWindow(hOwner, TRUE);
    if (::IsWindow(hDlg))
        ::DestroyWindow(hDlg);
    // Gives the focus back only if nobody has it, so a focus set meanwhile is left alone.
    if (!::GetFocus() && ::IsWindow(hFocusBefore) && ::IsWindowVisible(hFocusBefore) &&
        ::IsWindowEnabled(hFocusBefore))
        ::SetFocus(hFocusBefore);
    return nResult;
}

void CDialog::EndDialog(int nResult)
{
    // Stored first, so that DoModal can still read it if the window does not survive.
    m_nModalResult = nResult;
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0));
}

void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // TRUE in lParam says that wParam is a window handle; with 0, as in NextDlgCtrl and
    // PrevDlgCtrl, wParam is a direction.
    if (pWndCtrl)
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), TRUE);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool bOk = nID == static_cast<UINT>(IDOK);
    if ((bOk || nID == static_cast<UINT>(IDCANCEL)) && nCode == CN_COMMAND)
    {
        // With pHandlerInfo the caller only asks who would handle the command, so the target is
        // named and neither OnOK nor OnCancel runs.
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (bOk)
            OnOK();
        else
            OnCancel();
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    constexpr UINT kFirstKeyMessage = WM_KEYDOWN;
    constexpr UINT kLastKeyMessage = 0x0109;
    // Both ends of the range count as keys; a mouse message such as WM_MOUSEMOVE (0x0200) leaves
    // here.
    if (!pMsg || pMsg->message < kFirstKeyMessage || pMsg->message > kLastKeyMessage)
        return FALSE;
    if (!::IsWindow(m_hWnd) || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        // OnInitDialog may destroy the window and the object with it, so what follows it uses this
        // copy and locals, no members.
        const HWND hDlg = m_hWnd;
        RECT before{};
        ::GetWindowRect(hDlg, &before);
        const BOOL bResult = OnInitDialog();
        // A top-level dialog that its initialisation left where its template put it stands
        // centred on its owner, as the class library places it.
        RECT after{};
        if (::IsWindow(hDlg) && !(::GetWindowStyle(hDlg) & WS_CHILD) &&
            ::GetWindowRect(hDlg, &after) && after == before)
            CenterOnOwner(hDlg);
        return bResult;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
