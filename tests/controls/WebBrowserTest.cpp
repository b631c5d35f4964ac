/*
 * Checks the browser control by recording the dispatch calls its window receives and by feeding it
 * finished navigations. Going out, an apply asks for the home page when the model has no URL and
 * navigates to the URL otherwise. Coming back, the completion event makes the model read the
 * location, store it and raise, yet the model still reports the event as not handled. A hidden or
 * pooled browser keeps WS_VISIBLE and is moved out of view, so the tests compare rectangles
 * instead of visibility.
 */
#include <gtest/gtest.h>

#include "controls/CWebBrowser2.h"
#include "controls/CWebBrowserModel.h"
#include "platform/core/CWindowSystem.h"
#include "tests/controls/ControlTestFixture.h"
#include "tests/support/CEventList.h"
#include "tests/support/WindowGeometry.h"

using namespace bctest;

namespace
{
using WebBrowserTest = ControlTest;

// A browser window that records the dispatch calls made on it: "home", "navigate <url>",
// "location".
class CTracedBrowser : public CWebBrowser2
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The call is noted before the base class carries it out, so the log shows the order of
        // requests. A navigate without an argument is noted as "navigate ?", and other dispatch
        // ids pass without a note.
        if (message == BCM_INVOKE)
        {
            const auto* pArgs = reinterpret_cast<const InvokeArgs*>(lParam);
            if (pArgs->dispid == DISPID_WB_GOHOME)
                m_calls.push_back("home");
            else if (pArgs->dispid == DISPID_WB_NAVIGATE)
                m_calls.push_back(CString("navigate ") +
                                  (pArgs->strings.empty() ? "?" : pArgs->strings[0]));
            else if (pArgs->dispid == DISPID_WB_LOCATIONURL)
                m_calls.push_back("location");
        }
        return CWebBrowser2::WindowProc(message, wParam, lParam);
    }
    std::vector<CString> m_calls;
};

using Calls = std::vector<CString>;
} // namespace

TEST(WebBrowser2, IsCreatableWithoutNamingItsClass)
{
    // The factory hands over a bare object that the caller must delete; its window does not exist
    // until it is created separately.
    std::unique_ptr<CWnd> pWnd(CWebBrowser2::CreateObject());
    EXPECT_NE(dynamic_cast<CWebBrowser2*>(pWnd.get()), nullptr);
    EXPECT_EQ(pWnd->GetSafeHwnd(), nullptr);
    EXPECT_STREQ(CWebBrowser2::kRuntimeClassName, "CWebBrowser2");
}

// One request comes from creating the window and one from the apply. A pooled browser, which is
// not created again, gets the second kind only.
TEST_F(WebBrowserTest, ANewBrowserIsAskedTwiceForItsPage)
{
    struct Case
    {
        const char* pszUrl;
        Calls calls;
    };
    const Case cases[] = {
        {"", {"home", "home"}},
        {"https://example.org/",
         {"navigate https://example.org/", "navigate https://example.org/"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszUrl);
        auto& wnd = MakeWnd<CTracedBrowser>();
        CWebBrowserModel model;
        EXPECT_EQ(model.GetType(), "WebBrowser");
        model.SetUrl(c.pszUrl);
        model.SetSize(SIZE{300, 200});
        Activate(model, &wnd);
        ASSERT_TRUE(::IsWindow(wnd.GetSafeHwnd()));
        EXPECT_EQ(::GetWindowStyle(wnd.GetSafeHwnd()), 0x50010000u);
        EXPECT_EQ(wnd.m_calls, c.calls);
        Deactivate(model);
    }
}

TEST_F(WebBrowserTest, AFinishedNavigationRaisesOnceAndIsNeverHandled)
{
    CEventList events;
    auto& wnd = MakeWnd<CTracedBrowser>();
    CWebBrowserModel model;
    model.SetName("web");
    model.SetUrl("https://example.org/");
    model.SetSize(SIZE{300, 200});
    model.AddListener(&events);
    Activate(model, &wnd);
    // The first page may still cause events. They are delivered here and the three records are
    // then cleared, so the counts below belong to one navigation.
    CInput::Pump();
    events.m_lines.clear();
    m_host.m_notices.clear();
    wnd.m_calls.clear();

    ASSERT_TRUE(CInput::NavigationFinished(wnd.GetSafeHwnd(), "https://example.org/next"));
    EXPECT_EQ(events.m_lines, (std::vector<CString>{"web, WebBrowser.NavigateCompleted"}));
    EXPECT_EQ(model.GetUrl(), "https://example.org/next");
    EXPECT_EQ(wnd.m_calls, (Calls{"location"})) << "the address is read, not navigated to";
    // Fatal on failure, because the next lines index the first entry.
    ASSERT_EQ(m_host.Routed().size(), 1u);
    EXPECT_EQ(m_host.Routed()[0].nCode, CN_EVENT);
    EXPECT_FALSE(m_host.Routed()[0].bHandled);

    ASSERT_TRUE(CInput::NavigationFinished(wnd.GetSafeHwnd(), "https://example.org/third"));
    EXPECT_EQ(events.m_lines.size(), 2u);
    EXPECT_EQ(model.GetUrl(), "https://example.org/third");

    // The next apply goes where the person went, not to the file's address.
    wnd.m_calls.clear();
    // The URL was overwritten by the last completed navigation, so applying does not throw the
    // page back to the address first set.
    model.ApplyToWnd();
    EXPECT_EQ(wnd.m_calls, (Calls{"navigate https://example.org/third"}));
}

TEST_F(WebBrowserTest, OnlyTheNavigationCompleteEventIsTaken)
{
    CEventList events;
    CWebBrowserModel model;
    model.AddListener(&events);
    Activate(model);
    const UINT nId = model.GetCtrlId();
    // The descriptors differ in one point each: "other" has another id, "property" has the right
    // id but another kind, and "complete" has both right.
    AFX_EVENT other;
    other.m_dispid = 250;
    AFX_EVENT property;
    property.m_eventKind = AFX_EVENT::propChanged;
    property.m_dispid = DISPID_WB_NAVIGATECOMPLETE2;
    AFX_EVENT complete;
    complete.m_dispid = DISPID_WB_NAVIGATECOMPLETE2;
    EXPECT_FALSE(model.HandleCmdMsg(nId, CN_EVENT, &other, nullptr));
    EXPECT_FALSE(model.HandleCmdMsg(nId, CN_EVENT, &property, nullptr));
    EXPECT_FALSE(model.HandleCmdMsg(nId, CN_EVENT, nullptr, nullptr));
    EXPECT_FALSE(model.HandleCmdMsg(nId, 0, &complete, nullptr)) << "not an event's code";
    EXPECT_FALSE(model.HandleCmdMsg(nId + 1, CN_EVENT, &complete, nullptr));
    EXPECT_TRUE(events.m_lines.empty());
    // Even the accepted event returns false, so the result cannot tell acceptance from refusal.
    // The event list is what proves it.
    EXPECT_FALSE(model.HandleCmdMsg(nId, CN_EVENT, &complete, nullptr));
    EXPECT_EQ(events.m_lines.size(), 1u);
}

TEST_F(WebBrowserTest, AHiddenBrowserIsParkedAndComesBackToItsPlace)
{
    CWebBrowserModel model;
    model.SetLocation(POINT{10, 20});
    model.SetSize(SIZE{300, 200});
    Activate(model);
    const HWND h = Hwnd(model);
    model.SetVisible(false);
    EXPECT_TRUE(::GetWindowStyle(h) & WS_VISIBLE);
    // Parking changes the size as well, to 10 by 10, so showing the browser again has to restore
    // both: 10 + 300 = 310 and 20 + 200 = 220.
    EXPECT_EQ(RectInParent(h), (RECT{-100, -100, -90, -90}));
    model.SetVisible(true);
    EXPECT_EQ(RectInParent(h), (RECT{10, 20, 310, 220}));
}

TEST_F(WebBrowserTest, APooledBrowserMovesBackAndShowsTheNextModelsPage)
{
    auto& wnd = MakeWnd<CTracedBrowser>();
    CWebBrowserModel first, second;
    first.SetUrl("https://one.example/");
    first.SetSize(SIZE{300, 200});
    Activate(first, &wnd);
    // Deactivating parks the window in the same way as hiding does.
    Deactivate(first);
    EXPECT_TRUE(::GetWindowStyle(wnd.GetSafeHwnd()) & WS_VISIBLE);
    EXPECT_EQ(RectInParent(wnd.GetSafeHwnd()), (RECT{-100, -100, -90, -90}));

    // A navigation the parked browser finishes reaches no model.
    CEventList events;
    // The list listens to both models, so the late navigation would show whichever of them it
    // reached.
    first.AddListener(&events);
    second.AddListener(&events);
    CInput::NavigationFinished(wnd.GetSafeHwnd(), "https://one.example/late");
    EXPECT_TRUE(events.m_lines.empty());

    wnd.m_calls.clear();
    second.SetLocation(POINT{5, 5});
    second.SetSize(SIZE{200, 100});
    Activate(second);
    // Proves that the parked window itself was reused; otherwise the recorded calls below would
    // say nothing about pooling.
    ASSERT_EQ(second.GetWnd(), &wnd);
    EXPECT_EQ(RectInParent(wnd.GetSafeHwnd()), (RECT{5, 5, 205, 105}));
    // A single request: the window already existed, so only the apply asks, and the first model's
    // URL is not visited again.
    EXPECT_EQ(wnd.m_calls, (Calls{"home"}));
}
