#pragma once

#include <array>
#include <string_view>

#include "framework/CControlModel.h"

using IpOctets = std::array<BYTE, 4>; // first octet first

// "IpAddress": the four-field address control; raises "IpAddress.TextChanged" when the address
// the control holds differs from the model's.
class CIpAddressModel : public CControlModel
{
public:
    CIpAddressModel();
    ~CIpAddressModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetAddress(const IpOctets& address);
    // A dotted address: each piece read as atoi does, its low 8 bits kept; missing pieces are
    // 0, pieces after the fourth ignored. An empty text changes nothing.
    void SetIp(std::string_view strIp);
    const IpOctets& GetAddress() const { return m_address; }

protected:
    IpOctets m_address;
};
