/*
 * Hosts a web view as an ActiveX control: Create makes it from its class ID, and the other calls
 * reach it by dispatch ID through InvokeHelper, so they need a created control.
 */
#include "controls/CWebBrowser2.h"

#include "platform/controls/HostedControls.h"

CWnd* CWebBrowser2::CreateObject()
{
    return new CWebBrowser2;
}

BOOL CWebBrowser2::Create(LPCTSTR, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd, UINT nID, CCreateContext*)
{
    return CreateControl(CLSID_WebBrowser, pszWindowName, dwStyle, rect, pParentWnd, nID, nullptr,
                         FALSE, nullptr);
}

void CWebBrowser2::GoHome()
{
    InvokeHelper(DISPID_WB_GOHOME, DISPATCH_METHOD, VT_EMPTY, nullptr, "");
}

void CWebBrowser2::Navigate(LPCTSTR pszUrl, VARIANT* pFlags, VARIANT* pTargetFrameName,
                            VARIANT* pPostData, VARIANT* pHeaders)
{
    // InvokeHelper reads its variable arguments by this list, one string and four VARIANT
    // pointers, so the list and the arguments must change together.
    static const char kParams[] = VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
    InvokeHelper(DISPID_WB_NAVIGATE, DISPATCH_METHOD, VT_EMPTY, nullptr, kParams, pszUrl, pFlags,
                 pTargetFrameName, pPostData, pHeaders);
}

CString CWebBrowser2::GetLocationURL()
{
    CString strUrl;
    // For VT_BSTR the result is written through a CString pointer, so strUrl must stay a CString.
    InvokeHelper(DISPID_WB_LOCATIONURL, DISPATCH_PROPERTYGET, VT_BSTR, &strUrl, "");
    return strUrl;
}
