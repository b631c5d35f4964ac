/*
 * Creates the list box window and hands it the font, items and selection the model already holds;
 * later changes and notifications go through the base class.
 */
#include "controls/CListBoxModel.h"

#include "controls/ModelWindowSteps.h"
#include "platform/controls/StandardClasses.h"

namespace
{
// WS_CHILD, WS_VISIBLE, WS_BORDER, WS_TABSTOP, LBS_NOTIFY: 0x50810001; single selection,
// not sorted.
constexpr DWORD kListBoxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
} // namespace

CListBoxModel::CListBoxModel()
    : CListModel(TypeNameOf<"ListBox">(), kListBoxMessages, LBN_SELCHANGE,
                 "ListBox.SelectedIndexChanged")
{
}

CListBoxModel::~CListBoxModel() = default;

bool CListBoxModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!m_pWnd->CreateEx(WS_EX_CLIENTEDGE, WC_LISTBOX, nullptr, kListBoxStyle, rect, pParent, nId,
                          nullptr))
        return false;
    SendFont();
    // Fill does nothing without a live window, so it follows CreateEx; items added to the model
    // earlier reach the list here.
    Fill();
    return true;
}
