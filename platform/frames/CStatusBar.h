#pragma once

#include <vector>

#include "platform/frames/CControlBar.h"
#include "platform/core/CString.h"

// The status bar: a row of panes. The first pane (a separator in the indicator list) is the
// message pane, which shows the idle message ("Ready") or the prompt of the command that is
// highlighted; the others show their indicator's text. The message pane's text is also the
// window text.
class CStatusBar : public CControlBar
{
public:
    CStatusBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per ID; ID_SEPARATOR makes a pane without text of its own. FALSE when an
    // indicator has no string (its pane stays empty), as the indicator table is then wrong.
    BOOL SetIndicators(const UINT* pIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCTSTR pszNewText, BOOL bUpdate = TRUE);

protected:
    int BarHeight() const override;

private:
    struct Pane
    {
        UINT nID = ID_SEPARATOR;
        CString strText;
    };
    std::vector<Pane> m_panes;
};
