#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

// The web view host: what a web view window asks of the engine and what the engine reported,
// for the presenter (which carries the request out) and the headless driver (which completes
// it on its own).

// The home page: a small page that ships with the program and needs no network. A request for
// the home page carries the empty address; the presenter shows its bundled page for it, and the
// headless driver reports this address as the one reached.
inline constexpr const char* kWebViewHomeUrl = "about:brindlecove-home";

struct WebViewInfo
{
    // A request that the engine has not finished yet; the newest request replaces an older one.
    bool bPending = false;
    // The address asked for, empty for the home page.
    CString strPendingUrl;
    // The address the engine reported at the end of its last navigation.
    CString strLocation;
    // Requests made and navigations finished over the window's life.
    int nRequests = 0;
    int nCompleted = 0;
};

// Fills info and answers true when the window is a web view.
bool GetWebViewInfo(HWND hWebView, WebViewInfo& info);

// Where a request leads: its address, or the home page's for the empty address.
inline CString WebViewTarget(const CString& strRequestedUrl)
{
    return strRequestedUrl.IsEmpty() ? CString(kWebViewHomeUrl) : strRequestedUrl;
}
