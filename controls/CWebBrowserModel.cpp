#include "controls/CWebBrowserModel.h"

#include "controls/CWebBrowser2.h"

namespace
{
constexpr DWORD kWebBrowserStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP; // 0x50010000
}

CWebBrowserModel::CWebBrowserModel() : CControlModel(TypeNameOf<"WebBrowser">()) {}

CWebBrowserModel::~CWebBrowserModel() = default;

bool CWebBrowserModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    if (!m_pWnd->Create(nullptr, nullptr, kWebBrowserStyle, rect, pParent, nId, nullptr))
        return false;
    SendFont();
    NavigateToUrl();
    return true;
}

void CWebBrowserModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    // A parked browser comes back here: its rectangle differs from the model's.
    ApplyGeometry();
    ApplyEnabled();
    NavigateToUrl();
    ApplyVisibility();
}

BOOL CWebBrowserModel::HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    // Only a hosted control's event carries an event record as its extra data.
    if (nCode != CN_EVENT || !pExtra)
        return FALSE;
    const AFX_EVENT* pEvent = static_cast<const AFX_EVENT*>(pExtra);
    if (pEvent->m_eventKind != AFX_EVENT::event || pEvent->m_dispid != DISPID_WB_NAVIGATECOMPLETE2)
        return FALSE;
    // Stored directly: applying it would start a navigation of its own.
    if (CWebBrowser2* pBrowser = dynamic_cast<CWebBrowser2*>(m_pWnd))
        m_strUrl = pBrowser->GetLocationURL();
    RaiseEvent("WebBrowser.NavigateCompleted");
    // Never handled: the surface passes the event on to its default routing.
    return FALSE;
}

void CWebBrowserModel::SetUrl(std::string_view strUrl)
{
    m_strUrl.assign(strUrl);
    ApplyToWnd();
}

void CWebBrowserModel::NavigateToUrl()
{
    CWebBrowser2* pBrowser = dynamic_cast<CWebBrowser2*>(m_pWnd);
    if (!pBrowser || !HasLiveWnd())
        return;
    if (!m_strUrl.IsEmpty())
        pBrowser->Navigate(m_strUrl.c_str(), nullptr, nullptr, nullptr, nullptr);
    else
        pBrowser->GoHome();
}
