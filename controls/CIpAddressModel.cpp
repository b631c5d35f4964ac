#include "controls/CIpAddressModel.h"

#include <cstdlib>

#include "platform/controls/CIPAddressCtrl.h"
#include "platform/core/SplitString.h"

namespace
{
constexpr DWORD kIpAddressStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP; // 0x50010000

// The low 8 bits of the piece read as atoi reads it (white space, a sign, decimal digits up to
// the first other character). atoi is undefined for a number that does not fit; strtoll
// saturates instead, and its low byte is the one a wrapping conversion would give.
BYTE OctetOf(const CString& strPiece)
{
    const long long nValue = std::strtoll(strPiece.c_str(), nullptr, 10);
    return static_cast<BYTE>(static_cast<unsigned long long>(nValue) & 0xFF);
}
} // namespace

CIpAddressModel::CIpAddressModel() : m_address{0, 0, 0, 0}
{
    m_strType = TypeNameOf<"IpAddress">();
}

CIpAddressModel::~CIpAddressModel() = default;

bool CIpAddressModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    CIPAddressCtrl* pIp = dynamic_cast<CIPAddressCtrl*>(m_pWnd);
    if (!pIp || !pIp->Create(kIpAddressStyle, rect, pParent, nId))
        return false;
    SendFont();
    m_pWnd->SendMessage(IPM_SETADDRESS, 0,
                        MAKEIPADDRESS(m_address[0], m_address[1], m_address[2], m_address[3]));
    return true;
}

void CIpAddressModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    // The control reports EN_CHANGE while it is being set; the model already holds the address,
    // so that report finds nothing new.
    m_pWnd->SendMessage(IPM_SETADDRESS, 0,
                        MAKEIPADDRESS(m_address[0], m_address[1], m_address[2], m_address[3]));
    ApplyVisibility();
}

BOOL CIpAddressModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    if (nCode != EN_CHANGE)
        return FALSE;
    CIPAddressCtrl* pIp = dynamic_cast<CIPAddressCtrl*>(m_pWnd);
    if (!pIp)
        return FALSE;
    IpOctets address{0, 0, 0, 0};
    pIp->GetAddress(address[0], address[1], address[2], address[3]);
    if (address == m_address)
        return FALSE;
    m_address = address;
    RaiseEvent("IpAddress.TextChanged");
    return TRUE;
}

void CIpAddressModel::SetAddress(const IpOctets& address)
{
    m_address = address;
    ApplyToWnd();
}

void CIpAddressModel::SetIp(const CString& strIp)
{
    if (strIp.IsEmpty())
        return;
    CStringList pieces;
    SplitString(strIp, ".", pieces);
    IpOctets address{0, 0, 0, 0};
    for (size_t i = 0; i < address.size() && i < pieces.size(); ++i)
        address[i] = OctetOf(pieces[i]);
    SetAddress(address);
}
