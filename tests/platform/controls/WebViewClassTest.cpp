/*
 * Checks how a hosted web view turns dispatch calls into navigation requests and finished
 * navigations into parent events, with a recording service in place of the engine. A request goes
 * from InvokeHelper into the view's pending state, the journal and RequestNavigation. A completion
 * comes in through CInput::NavigationFinished, which updates the state first and then notifies the
 * parent, whose probe reads the address back. The service pointer belongs to the shared
 * CWindowSystem, so the fixture saves it before the test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/controls/HostedControls.h"
#include "platform/controls/WebViewHost.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/IPlatformServices.h"
#include "tests/support/CRecordingParent.h"

using namespace bctest;

namespace
{
constexpr UINT kBrowserId = 10004;
constexpr DISPID kGoHome = 102;
constexpr DISPID kNavigate = 104;
constexpr DISPID kLocationUrl = 211;

// Records the navigations that the web views ask the engine for.
class CRecordingServices : public IPlatformServices
{
public:
    // Window and address of each request, in call order.
    std::vector<std::pair<HWND, CString>> m_requests;

    // The dialog, message box and menu calls answer at once with fixed results, so no test can
    // block waiting for a person.
    bool RunFileDialog(const FileDialogRequest&, CString&) override { return false; }
    int ShowMessageBox(HWND, const CString&, const CString&, UINT) override { return IDOK; }
    void RunModalDialog(HWND) override {}
    UINT TrackPopupMenu(HMENU, UINT, int, int, HWND) override { return 0; }
    void RequestNavigation(HWND hWebView, const CString& strUrl) override
    {
        m_requests.emplace_back(hWebView, strUrl);
    }
    FontMetrics MeasureFont(const FontInfo& font) override
    {
        return {font.nAveCharWidth, font.nHeight};
    }
};

class WebViewClass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        // The recorder is installed before the control exists, so a request made during creation
        // would be recorded too.
        m_pOldServices = CWindowSystem::Instance().Services();
        CWindowSystem::Instance().SetServices(&m_services);
        // MFC needs control containment enabled before CreateControl can host anything.
        AfxEnableControlContainer();
        ASSERT_TRUE(m_browser.CreateControl(CLSID_WebBrowser, nullptr,
                                            WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                            CRect(10, 10, 310, 210), &m_parent, kBrowserId));
        m_parent.m_pfnProbe = [this] { return LocationUrl(); };
    }

    // CWindowSystem outlives the fixture and would otherwise keep a pointer to the destroyed
    // m_services. This also undoes the null services that one test sets.
    void TearDown() override { CWindowSystem::Instance().SetServices(m_pOldServices); }

    // The three members of the hosted control's dispatch interface, called as the browser
    // window class calls them.
    void GoHome() { m_browser.InvokeHelper(kGoHome, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
    void Navigate(const char* pszUrl)
    {
        // The arguments are variadic and matched only by the type string: five type codes, then
        // the address and four null variants. A change to one list needs the same change in the
        // other.
        m_browser.InvokeHelper(kNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr,
                               VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT, pszUrl,
                               nullptr, nullptr, nullptr, nullptr);
    }
    CString LocationUrl()
    {
        // The marker tells a call that wrote nothing apart from a view whose address really is
        // empty.
        CString strUrl = "(unread)";
        m_browser.InvokeHelper(kLocationUrl, DISPATCH_PROPERTYGET, VT_BSTR, &strUrl, nullptr);
        return strUrl;
    }

    WebViewInfo Info()
    {
        WebViewInfo info;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed read is
        // noted and a default WebViewInfo is returned.
        EXPECT_TRUE(GetWebViewInfo(m_browser, info));
        return info;
    }

    // Members are destroyed in reverse order: the browser goes before its parent, and the services
    // go last.
    CRecordingServices m_services;
    IPlatformServices* m_pOldServices = nullptr;
    CRecordingParent m_parent;
    CWnd m_browser;
};
} // namespace

TEST_F(WebViewClass, ARequestIsPendingUntilTheNextOneReplacesIt)
{
    EXPECT_EQ(GetClassName(m_browser), CString(WC_WEBVIEW));
    EXPECT_FALSE(Info().bPending);
    EXPECT_EQ(LocationUrl(), "");

    CWindowSystem::Instance().SetJournalEnabled(true);
    // Empties the journal first, so the single entry expected below can only come from GoHome.
    CWindowSystem::Instance().TakeJournal();
    GoHome();
    const std::vector<JournalEntry> journal = CWindowSystem::Instance().TakeJournal();
    CWindowSystem::Instance().SetJournalEnabled(false);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].kind, EChange::Navigation);
    EXPECT_EQ(journal[0].hWnd, m_browser.GetSafeHwnd());
    EXPECT_TRUE(Info().bPending);
    EXPECT_EQ(Info().strPendingUrl, ""); // the home page
    // The pending address stays empty for the home page, and WebViewTarget turns it into the real
    // one.
    EXPECT_EQ(WebViewTarget(Info().strPendingUrl), kWebViewHomeUrl);

    Navigate("https://example.org/a");
    EXPECT_EQ(Info().strPendingUrl, "https://example.org/a");
    EXPECT_EQ(Info().nRequests, 2);
    // An empty address is no request.
    Navigate("");
    EXPECT_EQ(Info().strPendingUrl, "https://example.org/a");

    // Three calls made two requests. GoHome passes an empty address on to the engine while
    // Navigate drops one, so an empty string alone does not tell whether a request was made.
    ASSERT_EQ(m_services.m_requests.size(), 2u);
    EXPECT_EQ(m_services.m_requests[0], std::make_pair(m_browser.GetSafeHwnd(), CString("")));
    EXPECT_EQ(m_services.m_requests[1].second, "https://example.org/a");
    // Requests are not events: the parent hears nothing.
    EXPECT_TRUE(m_parent.Take().empty());
}

TEST_F(WebViewClass, AFinishedNavigationIsStoredBeforeTheParentHearsOfIt)
{
    Navigate("https://example.org/a");
    // The view asked for one address and the engine finished at another, as after a redirect. The
    // finished address is the one that counts.
    ASSERT_TRUE(CInput::NavigationFinished(m_browser, "https://example.org/b"));
    const std::vector<Notice> seen = m_parent.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, ENotice::Event);
    EXPECT_EQ(seen[0].nId, kBrowserId);
    EXPECT_EQ(seen[0].nCode, CN_EVENT);
    EXPECT_EQ(seen[0].event.m_eventKind, AFX_EVENT::event);
    EXPECT_EQ(seen[0].event.m_dispid, 252);
    // The engine's address, read synchronously inside the event.
    EXPECT_EQ(seen[0].strProbe, "https://example.org/b");
    EXPECT_FALSE(Info().bPending);
    EXPECT_EQ(Info().nCompleted, 1);
    EXPECT_EQ(LocationUrl(), "https://example.org/b");
}

TEST_F(WebViewClass, AParkedOrHiddenWebViewStillReportsItsNavigations)
{
    m_browser.MoveWindow(-100, -100, 10, 10);
    // No request was made before this, so a completion is accepted without a pending navigation.
    ASSERT_TRUE(CInput::NavigationFinished(m_browser, kWebViewHomeUrl));
    m_browser.ShowWindow(SW_HIDE);
    ASSERT_TRUE(CInput::NavigationFinished(m_browser, "https://example.org/c"));
    // The log is read once after both completions. The first entry still shows the home address
    // because the probe ran during its own event, before the second navigation replaced the
    // location.
    const std::vector<Notice> seen = m_parent.Take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].strProbe, kWebViewHomeUrl);
    EXPECT_EQ(seen[1].strProbe, "https://example.org/c");
}

TEST_F(WebViewClass, WithoutAParentObjectOrServicesTheHostStillKeepsItsState)
{
    CWindowSystem::Instance().SetServices(nullptr);
    // A bare window with no CWnd attached, so the view's event finds no parent object to receive
    // it. The location must be stored all the same.
    const HWND hPlain =
        CreateWindowEx(0, kDefaultWndClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_parent, 3);
    const HWND hView =
        CreateWindowEx(0, WC_WEBVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, hPlain, 4);
    ASSERT_TRUE(IsWindow(hView));
    ASSERT_TRUE(CInput::NavigationFinished(hView, "https://example.org/d"));
    WebViewInfo info;
    ASSERT_TRUE(GetWebViewInfo(hView, info));
    EXPECT_EQ(info.strLocation, "https://example.org/d");
    EXPECT_FALSE(GetWebViewInfo(hPlain, info));
    // Destroying the parent takes the view with it. Both functions must then refuse the stale
    // handle by returning false.
    DestroyWindow(hPlain);
    EXPECT_FALSE(GetWebViewInfo(hView, info));
    EXPECT_FALSE(CInput::NavigationFinished(hView, "https://example.org/e"));
}

TEST(WebViewHosting, AnUnknownClassIdHostsNothing)
{
    AfxEnableControlContainer();
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTop());
    CWnd control;
    // Creation fails as a whole: the call returns false and no window stays attached to the
    // object.
    EXPECT_FALSE(control.CreateControl("{00000000-0000-0000-0000-000000000000}", nullptr,
                                       WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    EXPECT_EQ(control.GetSafeHwnd(), nullptr);
}
