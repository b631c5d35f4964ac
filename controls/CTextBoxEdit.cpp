#include "controls/CTextBoxEdit.h"

BOOL CTextBoxEdit::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle = WS_EX_CLIENTEDGE;
    return CEdit::PreCreateWindow(cs);
}

void CTextBoxEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_RETURN)
    {
        const int nId = GetDlgCtrlID();
        CWnd* pParent = CWnd::FromHandle(::GetParent(m_hWnd));
        // Posted, not sent: the parent hears of the Enter key after the key-up has been handled.
        if (pParent && ::IsWindow(pParent->GetSafeHwnd()))
            ::PostMessage(pParent->GetSafeHwnd(), WM_COMMAND,
                          MAKEWPARAM(static_cast<UINT>(nId), EN_ENTERKEYPRESS),
                          reinterpret_cast<LPARAM>(m_hWnd));
    }
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}
