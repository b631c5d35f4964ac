#include "controls/CSpinButtonModel.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/CSpinButtonCtrl.h"

namespace
{
// No WS_VISIBLE and no WS_TABSTOP: the first apply shows the new window, Visible permitting.
constexpr DWORD kSpinStyle = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS; // 0x00A2
} // namespace

CSpinButtonModel::CSpinButtonModel() : CRangeModel(TypeNameOf<"SpinButton">(), 0) {}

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

BOOL CSpinButtonModel::HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    m_nValue = PositionAfter(nCode, pExtra);
    RaiseEvent("SpinButton.Click");
    return TRUE;
}

int CSpinButtonModel::PositionAfter(int nCode, void* pExtra) const
{
    // Any other notification comes when the position stands still: the control's reading is
    // kept whole, and only its low word is ever sent back.
    const auto* pNotify = static_cast<const AFX_NOTIFY*>(pExtra);
    if (nCode != MAKELONG(static_cast<WORD>(UDN_DELTAPOS), WM_NOTIFY) || !pNotify ||
        !pNotify->pNMHDR || pNotify->pNMHDR->code != static_cast<UINT>(UDN_DELTAPOS))
        return static_cast<int>(m_pWnd->SendMessage(UDM_GETPOS));
    // The arrow is reported before the position moves; since this handler lets the move
    // happen, the model learns where it goes as the control will work it out: the delta added
    // and the sum kept inside the range, whichever way round the range is set.
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNotify->pNMHDR);
    const auto range = static_cast<std::uintptr_t>(m_pWnd->SendMessage(UDM_GETRANGE));
    const long long nMax = static_cast<short>(LOWORD(range));
    const long long nMin = static_cast<short>(HIWORD(range));
    const long long nPos = static_cast<long long>(pUpDown->iPos) + pUpDown->iDelta;
    return static_cast<int>(std::clamp(nPos, std::min(nMin, nMax), std::max(nMin, nMax)));
}

void CSpinButtonModel::PushRangeAndValue()
{
    const auto nLow16 = [](int n) { return static_cast<LPARAM>(static_cast<DWORD>(n) & 0xFFFF); };
    m_pWnd->SendMessage(UDM_SETRANGE, 0, (nLow16(m_nMinimum) << 16) | nLow16(m_nMaximum));
    m_pWnd->SendMessage(UDM_SETPOS, 0, nLow16(m_nValue));
}
