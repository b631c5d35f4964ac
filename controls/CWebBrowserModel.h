#pragma once

#include <string_view>

#include "framework/CControlModel.h"

// "WebBrowser": a hosted web view. It is never hidden (it is parked off-screen instead), and
// it raises "WebBrowser.NavigateCompleted" after each finished navigation, having read the
// address the view then shows.
class CWebBrowserModel : public CControlModel
{
public:
    CWebBrowserModel();
    ~CWebBrowserModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    // Never reports a notification as handled, also when it raised its event.
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetUrl(std::string_view strUrl);
    const CString& GetUrl() const { return m_strUrl; }
    // Navigates to the model's address, or home when it has none.
    void NavigateToUrl();

protected:
    CString m_strUrl;
};
