#include "platform/controls/WebViewHost.h"

#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "platform/core/IPlatformServices.h"

namespace
{
// Dispatch IDs of the members that the host carries out, and of the event it raises.
constexpr DISPID kDispIdGoHome = 102;
constexpr DISPID kDispIdNavigate = 104;
constexpr DISPID kDispIdLocationUrl = 211;
constexpr DISPID kDispIdNavigateComplete2 = 252;

class CWebViewState : public CClassState
{
public:
    WebViewInfo m_info;
};

// A navigation request is window state: the engine carries it out later and reports back.
void RequestNavigation(HWND hWnd, const CString& strUrl)
{
    CWebViewState* pState = ChangeClassState<CWebViewState>(hWnd, EChange::Navigation);
    if (!pState)
        return;
    pState->m_info.bPending = true;
    pState->m_info.strPendingUrl = strUrl;
    ++pState->m_info.nRequests;
    if (IPlatformServices* pServices = CWindowSystem::Instance().Services())
        pServices->RequestNavigation(hWnd, strUrl);
}

void OnInvoke(HWND hWnd, const InvokeArgs* pArgs)
{
    if (!pArgs)
        return;
    switch (pArgs->dispid)
    {
    case kDispIdGoHome:
        if (pArgs->wFlags & DISPATCH_METHOD)
            RequestNavigation(hWnd, CString());
        break;
    case kDispIdNavigate:
        // An empty address leads nowhere; the engine would refuse it, so it is not asked.
        if ((pArgs->wFlags & DISPATCH_METHOD) && !pArgs->strings.empty() && pArgs->strings[0] &&
            *pArgs->strings[0])
            RequestNavigation(hWnd, pArgs->strings[0]);
        break;
    case kDispIdLocationUrl:
        if ((pArgs->wFlags & DISPATCH_PROPERTYGET) && pArgs->vtRet == VT_BSTR && pArgs->pvRet)
        {
            if (const CWebViewState* pState = ClassState<CWebViewState>(hWnd))
                *static_cast<CString*>(pArgs->pvRet) = pState->m_info.strLocation;
        }
        break;
    default:
        break;
    }
}

// The engine finished a navigation: the address is stored before the parent hears of it, so
// that the parent reads the new location at once. The event goes to the parent's object as a
// hosted control's event, also while the web view is parked off-screen.
void OnNavigated(HWND hWnd, const char* pszUrl)
{
    CWebViewState* pState = ChangeClassState<CWebViewState>(hWnd);
    if (!pState)
        return;
    pState->m_info.strLocation = pszUrl ? pszUrl : "";
    pState->m_info.bPending = false;
    pState->m_info.strPendingUrl.clear();
    ++pState->m_info.nCompleted;
    CWnd* pParent = CWnd::FromHandlePermanent(GetParent(hWnd));
    if (!pParent)
        return;
    AFX_EVENT event;
    event.m_eventKind = AFX_EVENT::event;
    event.m_dispid = kDispIdNavigateComplete2;
    pParent->OnCmdMsg(static_cast<UINT>(GetDlgCtrlID(hWnd)), CN_EVENT, &event, nullptr);
}

LRESULT WebViewProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case BCM_INVOKE:
        OnInvoke(hWnd, reinterpret_cast<const InvokeArgs*>(lParam));
        return 0;
    case BCM_INPUT_NAVIGATED:
        OnNavigated(hWnd, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_CONTEXTMENU:
        // The web engine shows its own menu; the parents never see the request.
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
} // namespace

bool GetWebViewInfo(HWND hWebView, WebViewInfo& info)
{
    // Any handle may come in here; only a web view has the state asked for.
    if (CString(GetClassName(hWebView)) != WC_WEBVIEW)
        return false;
    const CWebViewState* pState = ClassState<CWebViewState>(hWebView);
    if (!pState)
        return false;
    info = pState->m_info;
    return true;
}

void RegisterWebViewClass()
{
    WindowClass wc;
    wc.strName = WC_WEBVIEW;
    wc.pfnProc = &WebViewProc;
    wc.bTakesFocusOnClick = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
