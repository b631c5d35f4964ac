#pragma once

#include "platform/core/CWnd.h"

// The window of a hosted web view: creation by class ID, and the three members of its dispatch
// interface the web browser model uses (the home page, a navigation, the current address).
// Dispatch IDs of the web view's interface: GoHome, Navigate, the LocationURL property, and the
// NavigateComplete2 event.
constexpr DISPID DISPID_WB_GOHOME = 102;
constexpr DISPID DISPID_WB_NAVIGATE = 104;
constexpr DISPID DISPID_WB_LOCATIONURL = 211;
constexpr DISPID DISPID_WB_NAVIGATECOMPLETE2 = 252;

class CWebBrowser2 : public CWnd
{
public:
    // The name under which the class can be created at run time, and its factory.
    static constexpr const char* kRuntimeClassName = "CWebBrowser2";
    static CWnd* CreateObject();

    // Hosts the web view; the class name and the creation context are not used.
    BOOL Create(LPCTSTR pszClassName, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    void GoHome();
    void Navigate(LPCTSTR pszUrl, VARIANT* pFlags, VARIANT* pTargetFrameName, VARIANT* pPostData,
                  VARIANT* pHeaders);
    CString GetLocationURL();
};
