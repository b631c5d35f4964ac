#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

// The notification of a field that a person changed; iValue is the field's new value, -1 for a
// blank field. The parent may write another value (0 to 255) into iValue to put in the field.
struct NMIPADDRESS
{
    NMHDR hdr;
    int iField = 0;
    int iValue = 0;
};

constexpr int kIpAddressFieldCount = 4;
// The edit window of a field (wParam 0 to 3), null when there is none. A message of this
// window system: the presenter shows the fields as they are.
constexpr UINT IPM_BC_GETFIELDWINDOW = WM_USER + 0xF0;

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
    void SetAddress(DWORD dwAddress)
    {
        SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
    }
    int GetAddress(DWORD& dwAddress) const
    {
        return static_cast<int>(
            SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
    }
    void SetFieldFocus(WORD nField) { SendMessage(IPM_SETFOCUS, nField); }
    HWND GetFieldWindow(int nField) const
    {
        return reinterpret_cast<HWND>(
            SendMessage(IPM_BC_GETFIELDWINDOW, static_cast<WPARAM>(nField)));
    }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
    // Reads the four fields (a blank field reads 0); returns the number of non-blank fields.
    int GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) const
    {
        DWORD dwAddress = 0;
        const int n =
            static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
        nField0 = static_cast<BYTE>((dwAddress >> 24) & 0xFF);
        nField1 = static_cast<BYTE>((dwAddress >> 16) & 0xFF);
        nField2 = static_cast<BYTE>((dwAddress >> 8) & 0xFF);
        nField3 = static_cast<BYTE>(dwAddress & 0xFF);
        return n;
    }
};
