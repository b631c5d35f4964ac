/*
 * Holds a toolbar's commands and sizes, filled from a toolbar resource or from a plain array of
 * IDs. LoadToolBar takes over the sizes and then hands the IDs to SetButtons, which announces the
 * change and has the frame lay its bars out again. Whether a button is enabled or checked is not
 * stored but asked anew on each GetButtonStates call.
 */
#include "platform/frames/CToolBar.h"

#include "platform/controls/StandardClasses.h"
#include "platform/core/CCmdUI.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/Resources.h"

namespace
{
// The room around a button's image, and around the row of buttons.
constexpr int kButtonMarginX = 7;
constexpr int kButtonMarginY = 7;
constexpr int kBarMarginY = 4;
} // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID)
{
    m_dwCtrlStyle = dwCtrlStyle;
    return CreateBar(WC_TOOLBAR, dwStyle, pParentWnd, nID, rcBorders);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const ToolbarDef* pDef = CResources::Instance().FindToolbar(nIDResource);
    if (!pDef)
        return FALSE;
    m_nIDResource = nIDResource;
    // The sizes must be in place before SetButtons, because the layout it starts depends on the
    // bar's height. A 16 by 15 image gives a 23 by 22 button.
    m_sizeImage = SIZE{pDef->nButtonWidth, pDef->nButtonHeight};
    m_sizeButton = SIZE{pDef->nButtonWidth + kButtonMarginX, pDef->nButtonHeight + kButtonMarginY};
    m_strBitmap = pDef->strBitmap;
    return SetButtons(pDef->buttons.data(), static_cast<int>(pDef->buttons.size()));
}

BOOL CToolBar::SetButtons(const UINT* pIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && !pIDArray))
        return FALSE;
    m_buttons.assign(pIDArray, pIDArray + nIDCount);
    if (IsWindow(m_hWnd))
    {
        CWindowSystem::Instance().StateChanged(m_hWnd);
        // The height follows the button size.
        if (CFrameWnd* pFrame = GetDockingFrame())
            pFrame->RecalcLayout();
    }
    return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return ID_SEPARATOR;
    return m_buttons[static_cast<size_t>(nIndex)];
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        // Separators share one ID, so searching for it gives -1 rather than the first gap in the
        // row.
        if (m_buttons[static_cast<size_t>(i)] == nIDFind && nIDFind != ID_SEPARATOR)
            return i;
    }
    return -1;
}

std::vector<CommandState> CToolBar::GetButtonStates() const
{
    std::vector<CommandState> states;
    CFrameWnd* pFrame = GetDockingFrame();
    for (UINT nID : m_buttons)
    {
        CommandState state;
        state.nID = nID;
        // Separators, and all buttons while there is no docking frame, keep the default state.
        // They still get an entry, so the result lines up with the button indexes.
        if (nID != ID_SEPARATOR && pFrame)
            state.bEnabled = IsCommandEnabled(pFrame, nID, &state.nCheck);
        states.push_back(state);
    }
    return states;
}

int CToolBar::BarHeight() const
{
    // A button 22 high gives a bar of 26.
    return m_sizeButton.cy + kBarMarginY;
}
