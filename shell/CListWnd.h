#pragma once

#include "platform/core/CFont.h"
#include "platform/controls/CListBox.h"
#include "platform/core/CWnd.h"

// The event list pane: a list box inside a frame painted in the dialog face colour. It only
// holds lines; their text and numbering come from the control window.
class CListWnd : public CWnd
{
public:
    CListWnd();
    ~CListWnd() override;

    // Each sends its message straight to the list box and answers what the list box answers.
    int AddLine(LPCTSTR pszLine);
    void ResetContent();
    int GetCount() const;

    // The client area less the frame on every side: where the list box lies.
    void GetInnerRect(LPRECT pRect) const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    CListBox m_wndList;
    int m_nBorder;
    CFont m_listFont;
};
