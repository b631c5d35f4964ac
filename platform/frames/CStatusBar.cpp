/*
 * Keeps the status bar's panes as a list of IDs and texts, and tells the window system when the
 * list or a text changes. SetIndicators builds the list and has to come before SetPaneText, which
 * refuses an index without a pane. Both work without a window too, since the window calls are made
 * only while the handle is a live window.
 */
#include "platform/frames/CStatusBar.h"

#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/AfxRes.h"
#include "platform/frames/Resources.h"

namespace
{
constexpr int kStatusBarHeight = 20;
} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(WC_STATUSBAR, dwStyle, pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* pIDArray, int nIDCount)
{
    // A null array is accepted only with a count of 0, which empties the bar. Refused arguments
    // leave the present panes as they are.
    if (nIDCount < 0 || (nIDCount > 0 && !pIDArray))
        return FALSE;
    BOOL bResult = TRUE;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i)
    {
        Pane pane;
        pane.nID = pIDArray[i];
        // A missing string does not stop the loop, so pane indexes keep matching the array: if the
        // second of three strings is missing, there are still three panes and the second is blank.
        if (pane.nID != ID_SEPARATOR && !CResources::Instance().LoadString(pane.nID, pane.strText))
            bResult = FALSE;
        m_panes.push_back(pane);
    }
    if (IsWindow(m_hWnd))
        CWindowSystem::Instance().StateChanged(m_hWnd);
    // The message pane starts with the idle message.
    if (!m_panes.empty() && m_panes.front().nID == ID_SEPARATOR)
    {
        CString strIdle;
        CResources::Instance().LoadString(AFX_IDS_IDLEMESSAGE, strIdle);
        // Without an idle string the text is empty, which the pane already holds, so the call
        // changes nothing; bResult is not affected either.
        SetPaneText(0, strIdle.c_str());
    }
    return bResult;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return ID_SEPARATOR;
    return m_panes[static_cast<size_t>(nIndex)].nID;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_panes[static_cast<size_t>(i)].nID == nIDFind)
            return i;
    }
    return -1;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_panes[static_cast<size_t>(nIndex)].strText;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR pszNewText, BOOL)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CString strNew = pszNewText ? pszNewText : "";
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // An unchanged text counts as success and causes no notification, so callers may set the same
    // text repeatedly.
    if (pane.strText == strNew)
        return TRUE;
    pane.strText = std::move(strNew);
    if (IsWindow(m_hWnd))
    {
        if (nIndex == 0)
            SetWindowText(pane.strText.c_str());
        else
        {
            CWindowSystem::Instance().StateChanged(m_hWnd);
        }
    }
    return TRUE;
}

int CStatusBar::BarHeight() const
{
    return kStatusBarHeight;
}
