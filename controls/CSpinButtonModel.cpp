#include "controls/CSpinButtonModel.h"

#include "platform/controls/CSpinButtonCtrl.h"

namespace
{
// No WS_VISIBLE and no WS_TABSTOP: the first apply shows the new window, Visible permitting.
constexpr DWORD kSpinStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS; // 0x00A2
} // namespace

CSpinButtonModel::CSpinButtonModel() : CRangeModel("SpinButton", 0) {}

CSpinButtonModel::~CSpinButtonModel() = default;

bool CSpinButtonModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    CSpinButtonCtrl* pSpin = dynamic_cast<CSpinButtonCtrl*>(m_pWnd);
    if (!pSpin || !pSpin->Create(kSpinStyle, rect, pParent, nId))
        return false;
    SendFont();
    PushRangeAndValue();
    return true;
}

void CSpinButtonModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    PushRangeAndValue();
    ApplyVisibility();
}

BOOL CSpinButtonModel::HandleCmdMsg(UINT nId, int, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    // The control notifies before its position changes, so this is the position before the
    // click. It is kept whole; only its low word is ever sent back.
    m_nValue = static_cast<int>(m_pWnd->SendMessage(UDM_GETPOS));
    RaiseEvent("SpinButton.Click");
    return TRUE;
}

void CSpinButtonModel::PushRangeAndValue()
{
    const auto nLow16 = [](int n) { return static_cast<LPARAM>(static_cast<DWORD>(n) & 0xFFFF); };
    m_pWnd->SendMessage(UDM_SETRANGE, 0, (nLow16(m_nMinimum) << 16) | nLow16(m_nMaximum));
    m_pWnd->SendMessage(UDM_SETPOS, 0, nLow16(m_nValue));
}
