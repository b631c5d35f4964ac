/*
 * Turns a BN_CLICKED carrying the model's own control id into an event, provided events are
 * enabled and the window is live; creation and caption handling are inherited.
 */
#include "controls/CButtonModel.h"

namespace
{
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON; // 0x50010000
}

CButtonModel::CButtonModel() : CCaptionModel(TypeNameOf<"Button">(), kButtonStyle) {}

CButtonModel::~CButtonModel() = default;

BOOL CButtonModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    if (nCode != BN_CLICKED)
        return FALSE;
    RaiseEvent("Button.Click");
    return TRUE;
}
