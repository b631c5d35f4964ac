#include "controls/CIpAddressModel.h"

#include <climits>
#include <string_view>

#include "platform/controls/CIPAddressCtrl.h"

namespace
{
constexpr DWORD kIpAddressStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP; // 0x50010000

// The low 8 bits of the piece read as atoi reads it (white space, a sign, decimal digits up to
// the first other character). atoi is undefined for a number that does not fit; this saturates
// as strtoll does, and the low byte is the one a wrapping conversion would give.
BYTE OctetOf(std::string_view piece)
{
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || (piece[i] >= '\t' && piece[i] <= '\r')))
        ++i;
    bool bNegative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-'))
        bNegative = piece[i++] == '-';
    // The magnitude stops at the limit of its sign, as strtoll's result does.
    const unsigned long long nLimit =
        bNegative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    unsigned long long nMagnitude = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i)
    {
        const auto nDigit = static_cast<unsigned long long>(piece[i] - '0');
        if (nMagnitude > (nLimit - nDigit) / 10)
        {
            nMagnitude = nLimit;
            break;
        }
        nMagnitude = nMagnitude * 10 + nDigit;
    }
    return static_cast<BYTE>((bNegative ? 0 - nMagnitude : nMagnitude) & 0xFF);
}
} // namespace

CIpAddressModel::CIpAddressModel() : CControlModel(TypeNameOf<"IpAddress">()), m_address{0, 0, 0, 0}
{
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

void CIpAddressModel::SetIp(std::string_view strIp)
{
    if (strIp.empty())
        return;
    // The pieces between the dots, empty ones dropped, each read on its own.
    IpOctets address{0, 0, 0, 0};
    size_t nOctet = 0;
    for (size_t nFrom = 0; nFrom < strIp.size() && nOctet < address.size();)
    {
        size_t nDot = strIp.find('.', nFrom);
        if (nDot == std::string_view::npos)
            nDot = strIp.size();
        if (nDot > nFrom)
            address[nOctet++] = OctetOf(strIp.substr(nFrom, nDot - nFrom));
        nFrom = nDot + 1;
    }
    SetAddress(address);
}
