/*
 * Drives an IP address window through IPM_ messages, converting between four byte fields and one
 * packed 32-bit address.
 */
#pragma once

#include "platform/CWnd.h"
#include "platform/StandardClasses.h"

class CIPAddressCtrl : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(WC_IPADDRESS, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    void SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3)
    {
        SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(nField0, nField1, nField2, nField3));
    }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    // Reads the four fields (a blank field reads 0); returns the number of non-blank fields.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const
    {
        // Starts at zero so that the fields are defined even if the message writes nothing.
        DWORD dwAddress = 0;
        const int n =
            static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
        // Unpacks from the top byte down: 0x0A000001 gives 10, 0, 0 and 1.
        nField0 = static_cast<BYTE>((dwAddress >> 24) & 0xFF);
        nField1 = static_cast<BYTE>((dwAddress >> 16) & 0xFF);
        nField2 = static_cast<BYTE>((dwAddress >> 8) & 0xFF);
        nField3 = static_cast<BYTE>(dwAddress & 0xFF);
        return n;
    }
};
