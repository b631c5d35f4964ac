#pragma once

#include <vector>

#include "platform/frames/CControlBar.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/core/CString.h"

// A toolbar: a row of command buttons (and separators) from a toolbar resource. A button is
// enabled and checked as the update rule decides for its command on the frame's route; a
// chosen button sends its command to the frame (CInput::Command).
class CToolBar : public CControlBar
{
public:
    CToolBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    using CWnd::CreateEx;

    // Takes the buttons, their size and the image strip from toolbar resource nIDResource.
    BOOL LoadToolBar(UINT nIDResource);
    BOOL SetButtons(const UINT* pIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    // The command of button nIndex, ID_SEPARATOR for a separator.
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    const std::vector<UINT>& GetButtons() const { return m_buttons; }
    // The size of a button: the image and its margins.
    SIZE GetButtonSize() const { return m_sizeButton; }
    SIZE GetImageSize() const { return m_sizeImage; }
    const CString& GetBitmap() const { return m_strBitmap; }
    DWORD GetToolBarStyle() const { return m_dwCtrlStyle; }
    UINT GetResourceId() const { return m_nIDResource; }

    // The state of every button as it would be shown now (separators are disabled).
    std::vector<CommandState> GetButtonStates() const;

protected:
    int BarHeight() const override;

private:
    std::vector<UINT> m_buttons;
    SIZE m_sizeImage{16, 15};
    SIZE m_sizeButton{23, 22};
    CString m_strBitmap;
    DWORD m_dwCtrlStyle = 0;
    UINT m_nIDResource = 0;
};
