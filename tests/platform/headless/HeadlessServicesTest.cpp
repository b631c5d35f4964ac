/*
 * Tests CHeadlessServices, which stands in for the user and the web: scripted answers to file
 * dialogs, message boxes and pop-up menus, and navigations that finish when Pump is called. A test
 * queues answers first, makes the calls, then compares the results with the records kept.
 * Navigation requests wait as pending until Pump delivers BCM_INPUT_NAVIGATED to the web view
 * window. Two fake views under one top window note the addresses they receive, and the last test
 * uses the real web view class instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/StandardClasses.h"
#include "platform/controls/WebViewHost.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "platform/frames/CMenu.h"
#include "platform/headless/CHeadlessServices.h"

namespace
{
// Stands in for a web view: it hears the finished navigations and may ask for another.
class CFakeWebView : public CWnd
{
public:
    std::vector<CString> finished;
    // When not empty, the address to request once from inside the next finish message.
    CString strNavigateOnFinish;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BCM_INPUT_NAVIGATED)
        {
            // lParam carries the address of a C string, which is copied into the list here.
            finished.emplace_back(reinterpret_cast<const char*>(lParam));
            if (!strNavigateOnFinish.IsEmpty())
            {
                // Runs while Pump is still delivering, which is the case the re-entrancy test
                // needs. It goes through the installed services, so a CHeadlessServices must be
                // alive. Emptying the string afterwards limits this to one follow-up request.
                CWindowSystem::Instance().Services()->RequestNavigation(m_hWnd,
                                                                        strNavigateOnFinish);
                strNavigateOnFinish.Empty();
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HeadlessServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hTop = CreateWindowEx(0, kDefaultWndClass, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400,
                                300, nullptr, 0);
        // Both views get the same parent and id, so they can only be told apart by window handle.
        for (CFakeWebView* p : {&m_viewA, &m_viewB})
            ASSERT_TRUE(p->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50),
                                  CWnd::FromHandle(m_hTop), 1));
    }
    // Only the top window is destroyed explicitly; the views are its children.
    void TearDown() override { DestroyWindow(m_hTop); }

    HWND m_hTop = nullptr;
    CFakeWebView m_viewA;
    CFakeWebView m_viewB;
};
} // namespace

TEST_F(HeadlessServicesTest, ItInstallsItselfWhileItLives)
{
    ASSERT_EQ(CWindowSystem::Instance().Services(), nullptr);
    {
        // Construction installs the object and destruction puts back the one before it, so nested
        // objects have to end in reverse order. The sequence here is none, outer, inner, outer,
        // none.
        CHeadlessServices outer;
        EXPECT_EQ(CWindowSystem::Instance().Services(), &outer);
        {
            CHeadlessServices inner;
            EXPECT_EQ(CWindowSystem::Instance().Services(), &inner);
        }
        EXPECT_EQ(CWindowSystem::Instance().Services(), &outer);
    }
    EXPECT_EQ(CWindowSystem::Instance().Services(), nullptr);
}

TEST_F(HeadlessServicesTest, FileDialogsAreAnsweredInOrderAndCancelledWhenTheScriptRunsOut)
{
    CHeadlessServices services;
    services.QueueFileDialogPath("/data/a.xml");
    // Two answers are queued but three dialogs are run; the third finds the queue empty and counts
    // as cancelled.
    services.QueueFileDialogCancel();
    FileDialogRequest request;
    request.strDefaultExt = "xml";
    request.strFilter = "XML files (*.xml)|*.xml||";
    // A marker value: it shows that a cancelled dialog leaves the caller's path alone.
    CString strPath = "unchanged";
    EXPECT_TRUE(services.RunFileDialog(request, strPath));
    EXPECT_EQ(strPath, "/data/a.xml");
    strPath = "unchanged";
    EXPECT_FALSE(services.RunFileDialog(request, strPath));
    EXPECT_FALSE(services.RunFileDialog(request, strPath));
    EXPECT_EQ(strPath, "unchanged");
    // Cancelled and unscripted dialogs are counted too.
    EXPECT_EQ(services.FileDialogCount(), 3u);
    EXPECT_EQ(services.LastFileDialog().strDefaultExt, "xml");
    EXPECT_EQ(services.LastFileDialog().strFilter, "XML files (*.xml)|*.xml||");
    // Clearing resets the count and also the remembered last request.
    services.ClearRecords();
    EXPECT_EQ(services.FileDialogCount(), 0u);
    EXPECT_EQ(services.LastFileDialog().strFilter, "");
}

TEST_F(HeadlessServicesTest, MessageBoxesAnswerOkUnlessToldAndAreRecorded)
{
    CHeadlessServices services;
    // Only the first box has a scripted answer. The second finds none left and gets IDOK.
    services.QueueMessageBoxAnswer(IDCANCEL);
    CWnd* pTop = CWnd::FromHandle(m_hTop);
    EXPECT_EQ(pTop->MessageBox("first", "Brindlecove", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(pTop->MessageBox("Total CWnd Count for CChildView: 7", "Brindlecove"), IDOK);
    ASSERT_EQ(services.MessageBoxes().size(), 2u);
    const MessageBoxRecord& second = services.MessageBoxes()[1];
    EXPECT_EQ(second.hOwner, m_hTop);
    EXPECT_EQ(second.strText, "Total CWnd Count for CChildView: 7");
    EXPECT_EQ(second.strCaption, "Brindlecove");
    // The second call passed no type, and the record shows MB_OK.
    EXPECT_EQ(second.nType, MB_OK);
    EXPECT_EQ(second.nAnswer, IDOK);
    services.ClearRecords();
    EXPECT_TRUE(services.MessageBoxes().empty());
}

TEST_F(HeadlessServicesTest, APopUpMenuIsRecordedAsItWasShown)
{
    CHeadlessServices services;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Once appended as a pop-up, this menu is destroyed along with the one that the CMenu object
    // holds, so the test does not destroy it.
    const HMENU hSub = CreatePopupMenu();
    AppendMenu(hSub, MF_STRING, 7, "Inner");
    menu.AppendMenu(MF_STRING, 5, "Five");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED | MF_CHECKED, 6, "Six");
    menu.AppendMenu(MF_POPUP, HandleValue(hSub), "More");
    // Answers are used up in order, one per menu shown: 7, then 6, then none.
    services.QueuePopupMenuAnswer(7);
    services.QueuePopupMenuAnswer(6);

    // Command 7 lives in the sub-menu, so a choice is looked up below the top level as well.
    EXPECT_EQ(services.TrackPopupMenu(menu, TPM_RETURNCMD, 3, 4, m_hTop), 7u);
    EXPECT_EQ(services.TrackPopupMenu(menu, TPM_RETURNCMD, 3, 4, m_hTop), 0u) << "disabled";
    EXPECT_EQ(services.TrackPopupMenu(menu, TPM_RETURNCMD, 3, 4, m_hTop), 0u) << "no answer";
    ASSERT_EQ(services.PopupMenus().size(), 3u);
    const PopupMenuRecord& first = services.PopupMenus()[0];
    EXPECT_EQ(first.hOwner, m_hTop);
    EXPECT_EQ(first.nFlags, TPM_RETURNCMD);
    ASSERT_EQ(first.items.size(), 4u);
    EXPECT_EQ(first.items[0].info.strText, "Five");
    EXPECT_TRUE(first.items[1].info.bSeparator);
    EXPECT_FALSE(first.items[2].info.bEnabled);
    EXPECT_TRUE(first.items[2].info.bChecked);
    ASSERT_EQ(first.items[3].popup.size(), 1u);
    EXPECT_EQ(first.items[3].popup[0].info.nId, 7u);
    // The record keeps the scripted answer apart from the outcome: 6 was asked for, but the item
    // is grayed, so 0 was chosen.
    EXPECT_EQ(services.PopupMenus()[1].nAnswer, 6u);
    EXPECT_EQ(services.PopupMenus()[1].nChosen, 0u);
}

TEST_F(HeadlessServicesTest, ANewRequestReplacesTheOnePendingForTheSameWebView)
{
    CHeadlessServices services;
    services.SetHomeUrl("home:start");
    // An empty address asks for the home page. This request is replaced below before it can
    // finish, so the home address must not show up in the results.
    services.RequestNavigation(m_viewA, "");
    services.RequestNavigation(m_viewB, "http://b/");
    services.RequestNavigation(m_viewA, "http://a/");
    // Replaced requests stay in the history, which is why there are three here against two
    // pending.
    EXPECT_EQ(services.NavigationRequests().size(), 3u);
    ASSERT_EQ(services.PendingNavigations().size(), 2u);
    EXPECT_TRUE(m_viewA.finished.empty()) << "nothing completes before the pump";

    const std::vector<NavigationRecord> done = services.Pump();
    ASSERT_EQ(done.size(), 2u);
    // The replacement goes to the back of the queue instead of taking the old place: A, B, A
    // leaves B, then A.
    EXPECT_EQ(done[0].hWebView, m_viewB.m_hWnd);
    EXPECT_EQ(done[1].hWebView, m_viewA.m_hWnd);
    EXPECT_EQ(m_viewA.finished, (std::vector<CString>{"http://a/"}));
    EXPECT_EQ(m_viewB.finished, (std::vector<CString>{"http://b/"}));
    EXPECT_TRUE(services.PendingNavigations().empty());
    // The first pump emptied the queue, so a second one has nothing to deliver.
    EXPECT_TRUE(services.Pump().empty());
}

TEST_F(HeadlessServicesTest, TheHomePageCompletesAtTheHomeAddress)
{
    CHeadlessServices services;
    services.SetHomeUrl("home:start");
    services.RequestNavigation(m_viewA, "");
    services.Pump();
    EXPECT_EQ(m_viewA.finished, (std::vector<CString>{"home:start"}));
    ASSERT_EQ(services.CompletedNavigations().size(), 1u);
    // The completed record holds the address that was reached, not the empty string that was
    // requested.
    EXPECT_EQ(services.CompletedNavigations()[0].strUrl, "home:start");
}

TEST_F(HeadlessServicesTest, ARequestMadeWhileCompletingWaitsForTheNextPump)
{
    CHeadlessServices services;
    m_viewA.strNavigateOnFinish = "http://next/";
    services.RequestNavigation(m_viewA, "http://first/");
    // The pump finishes only what was pending when it began. A page that navigates each time it
    // finishes would otherwise keep it running without end.
    EXPECT_EQ(services.Pump().size(), 1u);
    EXPECT_EQ(m_viewA.finished.size(), 1u);
    ASSERT_EQ(services.PendingNavigations().size(), 1u);
    services.Pump();
    EXPECT_EQ(m_viewA.finished, (std::vector<CString>{"http://first/", "http://next/"}));
}

TEST_F(HeadlessServicesTest, ANavigationOfADestroyedWebViewNeverCompletes)
{
    CHeadlessServices services;
    services.RequestNavigation(m_viewA, "http://a/");
    services.RequestNavigation(m_viewB, "http://b/");
    // Saved before the window is destroyed, so the result can still be compared with the old
    // handle.
    const HWND hGone = m_viewA.m_hWnd;
    m_viewA.DestroyWindow();
    const std::vector<NavigationRecord> done = services.Pump();
    // The request for the destroyed view is dropped without a record, and the one queued behind it
    // still completes.
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].hWebView, m_viewB.m_hWnd);
    EXPECT_NE(done[0].hWebView, hGone);
}

TEST_F(HeadlessServicesTest, AWebViewReachesItsPagesOnThePumpAfterItsRequests)
{
    CHeadlessServices services;
    CWnd view;
    ASSERT_TRUE(view.CreateEx(0, WC_WEBVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_hTop, 3));
    view.InvokeHelper(102, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); // GoHome
    services.Pump();
    CString strLocation;
    // Member 211 reads the current location, which has become the home address now that the pump
    // has run.
    view.InvokeHelper(211, DISPATCH_PROPERTYGET, VT_BSTR, &strLocation, nullptr);
    EXPECT_EQ(strLocation, kWebViewHomeUrl);

    // Going home and then navigating without a pump in between leaves one pending request, as the
    // later replaces the earlier. The four null arguments fill the optional variants.
    view.InvokeHelper(102, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    view.InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr,
                      VTS_BSTR VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT,
                      "http://example.test/", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(services.Pump().size(), 1u);
    WebViewInfo info;
    ASSERT_TRUE(GetWebViewInfo(view, info));
    EXPECT_EQ(info.strLocation, "http://example.test/");
    // Three requests were made, two home and one to an address. One completed in the first pump
    // and one in the second, so two completed and nothing is pending.
    EXPECT_EQ(info.nRequests, 3);
    EXPECT_EQ(info.nCompleted, 2);
    EXPECT_FALSE(info.bPending);
}
