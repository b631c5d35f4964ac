/*
 * Exercises the window tree through the handle functions and through CWnd objects: handle
 * lifetime, Z-order, lookup by ID, geometry, destruction order, messages and focus. Small CWnd
 * subclasses record what their handlers hear, and the tests compare those records with an expected
 * sequence. The traced windows share the global g_events, so a test that reads it clears it first.
 * Child windows are mostly made under a bare top-level window, whose destruction at the end takes
 * the remaining ones with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

namespace
{
// Records the order in which the window objects hear of their end.
std::vector<CString> g_events;

// Logs its OnDestroy and PostNcDestroy with its name, so that the order across several windows can
// be read from g_events.
class CTracedWnd : public CWnd
{
public:
    explicit CTracedWnd(CString strName, bool bFailCreate = false)
        : m_strName(std::move(strName)), m_bFailCreate(bFailCreate)
    {
    }
    CString m_strName;
    // When true, OnCreate answers -1, which makes the creation fail after the window already
    // exists.
    bool m_bFailCreate;

protected:
    int OnCreate(LPCREATESTRUCT) override { return m_bFailCreate ? -1 : 0; }
    void OnDestroy() override { g_events.push_back("destroy " + m_strName); }
    void PostNcDestroy() override { g_events.push_back("post " + m_strName); }
};

// Has to be allocated with new and not deleted by the test, because the end of its window deletes
// it. Pointers to it are dead once DestroyWindow returns.
class CSelfDeletingWnd : public CTracedWnd
{
public:
    using CTracedWnd::CTracedWnd;

protected:
    void PostNcDestroy() override
    {
        // The log entry reads m_strName, so it has to be written before the object deletes itself.
        CTracedWnd::PostNcDestroy();
        delete this;
    }
};

// The position 10, 20 and the lack of a border matter to the test that adds up screen coordinates.
HWND MakeTop()
{
    return CreateWindowEx(0, kDefaultWndClass, "top", WS_OVERLAPPED, 10, 20, 400, 300, nullptr, 0);
}

// A new child goes on top of its siblings, so children made in a row stand in reverse order of
// their making.
HWND MakeChild(HWND hParent, UINT nId, int x = 0, int y = 0, int cx = 10, int cy = 10,
               DWORD dwStyle = WS_VISIBLE, DWORD dwExStyle = 0)
{
    return CreateWindowEx(dwExStyle, kDefaultWndClass, "", WS_CHILD | dwStyle, x, y, cx, cy,
                          hParent, nId);
}
} // namespace

TEST(WindowTree, HandlesAreNeverValidAgainAfterDestruction)
{
    const HWND hTop = MakeTop();
    const HWND hChild = MakeChild(hTop, 7);
    ASSERT_TRUE(IsWindow(hChild));
    EXPECT_EQ(GetParent(hChild), hTop);
    EXPECT_EQ(GetDlgCtrlID(hChild), 7);
    DestroyWindow(hTop);
    EXPECT_FALSE(IsWindow(hTop));
    EXPECT_FALSE(IsWindow(hChild));
    // A window made right after the destruction would be the first to get a freed handle again, so
    // its handle is compared with both old ones.
    const HWND hNext = MakeTop();
    EXPECT_NE(hNext, hTop);
    EXPECT_NE(hNext, hChild);
    // Destroying through a dead handle reports failure and touches no other window.
    EXPECT_FALSE(DestroyWindow(hChild));
    DestroyWindow(hNext);
}

TEST(WindowTree, ManyWindowsKeepTheirHandlesApartFromTheDestroyedOnes)
{
    // Enough windows to fill several of the table's pages, destroyed in runs and one by one.
    const HWND hTop = MakeTop();
    std::vector<HWND> children;
    for (UINT i = 0; i < 5000; ++i)
        children.push_back(MakeChild(hTop, i));
    // Children 1000 to 3099 go as one unbroken run, and outside it each seventh one goes, starting
    // with child 0.
    const auto gone = [](size_t i) { return (i >= 1000 && i < 3100) || i % 7 == 0; };
    for (size_t i = 0; i < children.size(); ++i)
    {
        if (gone(i))
            DestroyWindow(children[i]);
    }
    // Made after the gaps have appeared, so it would show a handle being reused. It also stands on
    // top of the children that are left.
    const HWND hLater = MakeChild(hTop, 9999);
    size_t nLeft = 0;
    // A destroyed window steps nowhere in the tree, whether its page is still there or not; one
    // that is left steps to the one left that was made before it.
    const auto stepsNowhere = [](HWND h)
    { return !GetWindow(h, GW_CHILD) && !GetWindow(h, GW_HWNDNEXT); };
    // Holds the last surviving child seen so far. Since older children lie lower, it is what the
    // next survivor must step to: child 1 steps to nullptr because child 0 is gone, and child 8
    // steps to child 6.
    HWND hBelow = nullptr;
    for (size_t i = 0; i < children.size(); ++i)
    {
        EXPECT_EQ(IsWindow(children[i]) != FALSE, !gone(i)) << i;
        EXPECT_NE(children[i], hLater);
        if (gone(i))
            EXPECT_TRUE(stepsNowhere(children[i])) << i;
        else
        {
            EXPECT_EQ(GetWindow(children[i], GW_HWNDNEXT), hBelow) << i;
            hBelow = children[i];
            EXPECT_EQ(GetDlgCtrlID(children[i]), static_cast<int>(i));
            ++nLeft;
        }
    }
    size_t nChildren = 0;
    for (HWND h = GetWindow(hTop, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        ++nChildren;
    // The extra one is hLater, which is not in the vector.
    EXPECT_EQ(nChildren, nLeft + 1);
    // Values that were never handed out name no window.
    const auto value = [](HWND h) { return HandleValue(h); };
    for (std::uintptr_t v : {std::uintptr_t{0}, std::uintptr_t{1}, value(hTop) + 1, value(hTop) + 2,
                             value(hLater) + 4, value(hLater) + 4096, ~std::uintptr_t{0}})
    {
        EXPECT_FALSE(IsWindow(HandleFromValue<HWND>(v))) << v;
        EXPECT_TRUE(stepsNowhere(HandleFromValue<HWND>(v))) << v;
    }
    // Takes the surviving children along. The loop below then asks about all handles again,
    // including those whose windows went earlier.
    DestroyWindow(hTop);
    EXPECT_TRUE(stepsNowhere(hTop));
    for (HWND h : children)
    {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_TRUE(stepsNowhere(h));
    }
    EXPECT_FALSE(IsWindow(hLater));
}

TEST(WindowTree, AWindowLookedUpJustBeforeItGoesIsFoundNoMoreAndItsNeighboursStay)
{
    // Lookups remember the windows they found: each window is asked about, with the windows made
    // next to it, right before it is destroyed, and after that it names nothing while the
    // others still name their own records.
    const HWND hTop = MakeTop();
    std::vector<HWND> children;
    for (UINT i = 0; i < 100; ++i)
        children.push_back(MakeChild(hTop, i));
    for (size_t i = 0; i < children.size(); i += 3)
    {
        // Only windows below index i have been destroyed by now, so all those from i on must still
        // be found. For i = 3 this looks up children 3 to 42.
        for (size_t j = i; j < children.size() && j < i + 40; ++j)
            ASSERT_TRUE(IsWindow(children[j])) << j;
        DestroyWindow(children[i]);
        EXPECT_FALSE(IsWindow(children[i])) << i;
        // A handle that names no window has the control ID 0.
        EXPECT_EQ(GetDlgCtrlID(children[i]), 0) << i;
        // Starts after the window just destroyed. Comparing the IDs, and not just IsWindow, shows
        // that a lookup leads to the right record and not to a neighbour's.
        for (size_t j = i + 1; j < children.size() && j < i + 40; ++j)
            EXPECT_EQ(GetDlgCtrlID(children[j]), static_cast<int>(j)) << j;
    }
    DestroyWindow(hTop);
    for (HWND h : children)
        EXPECT_FALSE(IsWindow(h));
}

TEST(WindowTree, AChildIsFoundByIdAtTheTopOfThoseWithItAfterEveryChange)
{
    // Enough children for the index of IDs, each ID four times over.
    const HWND hTop = MakeTop();
    std::vector<HWND> children;
    // ID 3, for example, goes to children 3, 13, 23 and 33. The newest of them, 33, is on top and
    // is the one to be found.
    for (UINT i = 0; i < 40; ++i)
        children.push_back(MakeChild(hTop, i % 10));
    // Works out the answer by walking the children from the top to the first with the ID, then
    // expects GetDlgItem to agree. The IDs -1 and 10 belong to no child, so both ways must give
    // nullptr.
    const auto expectTopMostFound = [hTop](const char* pszAfter)
    {
        for (int nId = -1; nId <= 10; ++nId)
        {
            HWND hExpected = nullptr;
            for (HWND h = GetWindow(hTop, GW_CHILD); h && !hExpected; h = GetWindow(h, GW_HWNDNEXT))
            {
                if (GetDlgCtrlID(h) == nId)
                    hExpected = h;
            }
            EXPECT_EQ(GetDlgItem(hTop, nId), hExpected) << pszAfter << ", ID " << nId;
        }
    };
    expectTopMostFound("made");
    // Sends child 33 below the others, so child 23 becomes the topmost one with ID 3.
    SetWindowPos(GetDlgItem(hTop, 3), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    expectTopMostFound("moved to the bottom");
    // Puts child 0 right below child 35, the topmost with ID 5. That lifts it above child 30, so
    // child 0 is now the one found for ID 0.
    SetWindowPos(children[0], GetDlgItem(hTop, 5), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    expectTopMostFound("moved below another");
    // Child 37 goes, and child 27 has to take over ID 7 until a new child with that ID is made on
    // top.
    DestroyWindow(GetDlgItem(hTop, 7));
    expectTopMostFound("destroyed");
    const HWND hNew = MakeChild(hTop, 7);
    expectTopMostFound("made on top");
    EXPECT_EQ(GetDlgItem(hTop, 7), hNew);
    DestroyWindow(hTop);
}

TEST(WindowTree, ChildrenAreKeptInZOrderTopFirst)
{
    const HWND hTop = MakeTop();
    const HWND a = MakeChild(hTop, 1);
    const HWND b = MakeChild(hTop, 2);
    const HWND c = MakeChild(hTop, 3);
    // A new window starts on top.
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), nullptr);
    // Turns the order c, b, a into b, a, c. With SWP_NOSIZE and SWP_NOMOVE the zero coordinates
    // are ignored.
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
    DestroyWindow(hTop);
}

TEST(WindowTree, ClientRectExcludesBorderAndClientEdge)
{
    const HWND hTop = MakeTop();
    struct Case
    {
        DWORD dwStyle;
        DWORD dwExStyle;
        // A border takes 1 pixel and a client edge 2 pixels from each side, so both together leave
        // 100 - 2 - 4 = 94.
        int nClientWidth;
    } cases[] = {
        {0, 0, 100},
        {WS_BORDER, 0, 98},
        {0, WS_EX_CLIENTEDGE, 96},
        {WS_BORDER, WS_EX_CLIENTEDGE, 94},
    };
    for (const Case& c : cases)
    {
        const HWND h = MakeChild(hTop, 1, 5, 6, 100, 50, WS_VISIBLE | c.dwStyle, c.dwExStyle);
        RECT client;
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, c.nClientWidth);
        // The window is 50 lower than it is wide and loses the same amount both ways: with a
        // border alone the client area is 98 by 48.
        EXPECT_EQ(client.bottom, c.nClientWidth - 50);
        DestroyWindow(h);
    }
    DestroyWindow(hTop);
}

TEST(WindowTree, ScreenCoordinatesAddUpTheClientOrigins)
{
    const HWND hTop = MakeTop(); // at 10, 20 without non-client edges
    const HWND hPane = MakeChild(hTop, 1, 5, 5, 200, 200, WS_VISIBLE | WS_BORDER);
    const HWND hCtl = MakeChild(hPane, 2, 30, 40, 20, 10);
    RECT r;
    GetWindowRect(hCtl, &r);
    // The 1 is the pane's border: a child is placed from its parent's client area, which starts
    // inside that border.
    EXPECT_EQ(r.left, 10 + 5 + 1 + 30);
    EXPECT_EQ(r.top, 20 + 5 + 1 + 40);
    CWnd* pPane = CWnd::FromHandle(hPane);
    // The pane's client area starts at 16, 26 on the screen, so the left edge at 46 becomes 30 and
    // the top at 66 becomes 40.
    pPane->ScreenToClient(&r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right, 50);
    DestroyWindow(hTop);
}

TEST(WindowTree, DestructionTellsChildrenBeforeTheParentEnds)
{
    g_events.clear();
    // On the heap because the object deletes itself when its window ends. The test must not use
    // pParent after DestroyWindow.
    auto* pParent = new CSelfDeletingWnd("parent");
    ASSERT_TRUE(pParent->CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, 0));
    CTracedWnd child("child");
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), pParent, 3));
    pParent->DestroyWindow();
    // OnDestroy runs from the parent down and PostNcDestroy from the child up, so a parent can
    // still reach its children in OnDestroy and outlasts them until its own PostNcDestroy.
    const std::vector<CString> expected = {"destroy parent", "destroy child", "post child",
                                           "post parent"};
    EXPECT_EQ(g_events, expected);
    // The child object lives on the stack and outlasts its window, so its handle has to be
    // cleared.
    EXPECT_EQ(child.m_hWnd, nullptr);
}

namespace
{
// Starts the destruction of its parent from inside its own, so the parent's teardown meets a child
// that is already on its way out.
class CParentDestroyingWnd : public CTracedWnd
{
public:
    using CTracedWnd::CTracedWnd;

protected:
    void OnDestroy() override
    {
        CTracedWnd::OnDestroy();
        GetParent()->DestroyWindow();
    }
};
} // namespace

TEST(WindowTree, AChildThatDestroysItsParentWhileGoingEndsBeforeIt)
{
    g_events.clear();
    const HWND hTop = MakeTop();
    CTracedWnd pane("pane");
    ASSERT_TRUE(
        pane.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), CWnd::FromHandle(hTop), 1));
    CParentDestroyingWnd child("child");
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), &pane, 2));
    CTracedWnd sibling("sibling");
    ASSERT_TRUE(sibling.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), &pane, 3));
    child.DestroyWindow();
    // The pane's teardown begins inside the child's OnDestroy. It does not tell the child a second
    // time, but tells and ends the sibling, then ends the child, then the pane. Each window logs
    // both events exactly once.
    const std::vector<CString> expected = {"destroy child", "destroy pane", "destroy sibling",
                                           "post sibling",  "post child",   "post pane"};
    EXPECT_EQ(g_events, expected);
    EXPECT_EQ(pane.m_hWnd, nullptr);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(sibling.m_hWnd, nullptr);
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), nullptr);
    DestroyWindow(hTop);
}

TEST(WindowTree, CreateResultMinusOneUndoesTheCreation)
{
    g_events.clear();
    const HWND hTop = MakeTop();
    CTracedWnd failing("failing", true);
    // The window exists by the time OnCreate refuses it, so it goes through the ordinary
    // destruction and both events are logged. The caller sees just FALSE and a null handle.
    EXPECT_FALSE(
        failing.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), CWnd::FromHandle(hTop), 3));
    EXPECT_EQ(failing.m_hWnd, nullptr);
    EXPECT_EQ(GetWindow(hTop, GW_CHILD), nullptr);
    const std::vector<CString> expected = {"destroy failing", "post failing"};
    EXPECT_EQ(g_events, expected);
    DestroyWindow(hTop);
}

TEST(WindowTree, DeletingAWindowObjectDestroysItsWindow)
{
    const HWND hTop = MakeTop();
    auto* pWnd = new CWnd;
    ASSERT_TRUE(
        pWnd->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), CWnd::FromHandle(hTop), 3));
    // Kept aside because m_hWnd cannot be read once the object is deleted.
    const HWND h = pWnd->m_hWnd;
    delete pWnd;
    EXPECT_FALSE(IsWindow(h));
    DestroyWindow(hTop);
}

TEST(WindowTree, TemporaryObjectsAreDiscardedAtIdleAndDoNotOwnTheWindow)
{
    const HWND hTop = MakeTop();
    const HWND h = MakeChild(hTop, 1);
    // No object is attached to this window, so FromHandle supplies a temporary one and gives the
    // same one again until idle time. FromHandlePermanent finds only attached objects and returns
    // nullptr.
    CWnd* pTemp = CWnd::FromHandle(h);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CWnd::FromHandle(h), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
    // From here on pTemp must not be used. The window itself stays, since a temporary object does
    // not own it.
    CWindowSystem::Instance().Idle();
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    DestroyWindow(hTop);
}

namespace
{
// Keeps the messages from WM_USER upward to itself and answers them with 42. Lower ones go on to
// CWnd, so creation and destruction work as usual.
class CQueueWnd : public CWnd
{
public:
    std::vector<UINT> received;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER)
        {
            received.push_back(message);
            // Posts from inside a handler, to show where a message lands that arrives while the
            // queue is being emptied.
            if (message == WM_USER + 1)
                PostMessage(WM_USER + 9);
            return 42;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(Messages, SendRunsAtOncePostWaitsForThePumpInOrder)
{
    CQueueWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0));
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5), 42);
    EXPECT_EQ(wnd.received, std::vector<UINT>{WM_USER + 5});
    wnd.received.clear();
    wnd.PostMessage(WM_USER + 1);
    wnd.PostMessage(WM_USER + 2);
    EXPECT_TRUE(wnd.received.empty());
    CWindowSystem::Instance().Pump();
    // WM_USER + 9 is posted while WM_USER + 1 is handled, so it queues behind WM_USER + 2, yet the
    // same Pump still delivers it.
    const std::vector<UINT> expected = {WM_USER + 1, WM_USER + 2, WM_USER + 9};
    EXPECT_EQ(wnd.received, expected);
}

TEST(Messages, PostedMessagesOfADestroyedWindowAreDropped)
{
    auto* pWnd = new CQueueWnd;
    ASSERT_TRUE(pWnd->CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0));
    const HWND h = pWnd->m_hWnd;
    PostMessage(h, WM_USER + 3);
    // Destroys the window while its message is still waiting in the queue.
    delete pWnd;
    CWindowSystem::Instance().Pump(); // must not reach the deleted object
    EXPECT_FALSE(PostMessage(h, WM_USER + 3));
}

namespace
{
// A class whose procedure answers every message with a number of its own and counts them.
int g_nEchoMessages = 0;
// Adds the message number to a fixed base, so the answer shows which message arrived. WM_USER,
// 0x400, gives 0x5A5A0400.
LRESULT EchoProc(HWND, UINT message, WPARAM, LPARAM)
{
    ++g_nEchoMessages;
    return 0x5A5A0000 + static_cast<LRESULT>(message);
}

// Registers the class and returns its name for CreateEx. The procedure counts in g_nEchoMessages,
// which all windows of the class share.
const char* EchoClass()
{
    WindowClass wc;
    wc.strName = "TestEcho";
    wc.pfnProc = &EchoProc;
    CWindowSystem::Instance().RegisterClass(wc);
    return "TestEcho";
}

// Adds nothing to CWnd, but is not registered as adding nothing: its messages go through
// CWnd::WindowProc and the handlers.
class CUnregisteredWnd : public CWnd
{
};

// Counts the messages that pass through its WindowProc, then handles them as CWnd does.
class CCountingWnd : public CWnd
{
public:
    int m_nSeen = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ++m_nSeen;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(Messages, AnObjectThatAddsNothingAnswersAsTheHandlersOfCWndWould)
{
    // A plain CWnd is registered as adding nothing, so its messages go to the class at once.
    CWindowSystem::Instance().RegisterPlainObjectType<CWnd>();
    const char* pszClass = EchoClass();
    CWnd plain;
    CUnregisteredWnd handled;
    ASSERT_TRUE(plain.CreateEx(0, pszClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0));
    ASSERT_TRUE(handled.CreateEx(0, pszClass, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, 0));
    for (UINT message : {WM_CREATE,     WM_SIZE,    WM_MOVE,          WM_SETFOCUS,    WM_KILLFOCUS,
                         WM_ERASEBKGND, WM_PAINT,   WM_MOUSEACTIVATE, WM_CONTEXTMENU, WM_KEYDOWN,
                         WM_KEYUP,      WM_CHAR,    WM_LBUTTONDOWN,   WM_LBUTTONUP,   WM_CLOSE,
                         WM_SHOWWINDOW, WM_COMMAND, WM_NOTIFY,        WM_SETTEXT,     WM_USER})
    {
        // Reset for each message because creating the windows and earlier rounds counted too. The
        // 2 then means that each of the two windows reached the class procedure exactly once.
        g_nEchoMessages = 0;
        EXPECT_EQ(plain.SendMessage(message), handled.SendMessage(message)) << message;
        EXPECT_EQ(g_nEchoMessages, 2) << message;
    }
    // The window's record remembers the type of its object: an object of another class
    // attached to the window receives what the window is sent from then on.
    CCountingWnd counting;
    // Both directions have to be set: the object's own handle here, and the window's link to its
    // object through AttachObject.
    counting.m_hWnd = plain.m_hWnd;
    CWindowSystem::Instance().AttachObject(plain.m_hWnd, &counting);
    ::SendMessage(counting.m_hWnd, WM_PAINT, 0, 0);
    EXPECT_EQ(counting.m_nSeen, 1);
    CWindowSystem::Instance().AttachObject(counting.m_hWnd, &plain);
    ::SendMessage(counting.m_hWnd, WM_PAINT, 0, 0);
    // Still 1, as the second WM_PAINT went to the plain object again.
    EXPECT_EQ(counting.m_nSeen, 1);
    // The window belongs to plain. With its handle cleared, counting no longer refers to a window
    // when it is destroyed.
    counting.m_hWnd = nullptr;
    plain.DestroyWindow();
    handled.DestroyWindow();
}

namespace
{
// Both handlers write through pLog without checking it, so it has to be set before the window can
// get the focus.
class CFocusWnd : public CWnd
{
public:
    std::vector<CString>* pLog = nullptr;
    CString strName;

protected:
    void OnSetFocus(CWnd*) override { pLog->push_back("set " + strName); }
    void OnKillFocus(CWnd*) override { pLog->push_back("kill " + strName); }
};
} // namespace

TEST(Focus, SetFocusKillsTheOldWindowFirst)
{
    std::vector<CString> log;
    const HWND hTop = MakeTop();
    CFocusWnd a, b;
    a.pLog = b.pLog = &log;
    a.strName = "a";
    b.strName = "b";
    ASSERT_TRUE(a.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), CWnd::FromHandle(hTop), 1));
    ASSERT_TRUE(b.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), CWnd::FromHandle(hTop), 2));
    a.SetFocus();
    b.SetFocus();
    // The window losing the focus hears of it before the one gaining it.
    const std::vector<CString> expected = {"set a", "kill a", "set b"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(GetFocus(), b.m_hWnd);
    // Destroying the focused window leaves the focus with no window; it does not fall back to a.
    b.DestroyWindow();
    EXPECT_EQ(GetFocus(), nullptr);
    DestroyWindow(hTop);
}

TEST(Geometry, SetWindowPosFlagsKeepWhatTheySay)
{
    const HWND hTop = MakeTop();
    const HWND h = MakeChild(hTop, 1, 1, 2, 30, 40);
    // SWP_NOSIZE makes the two zero sizes ignored, so the child keeps its 30 by 40.
    SetWindowPos(h, nullptr, 9, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT r;
    GetWindowRect(h, &r);
    CWnd::FromHandle(hTop)->ScreenToClient(&r);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.right - r.left, 30);
    // SWP_NOMOVE keeps the left edge at 9 although 0 is passed. The negative width becomes 0, so
    // the rectangle is not turned inside out.
    SetWindowPos(h, nullptr, 0, 0, -5, 12, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(h, &r);
    CWnd::FromHandle(hTop)->ScreenToClient(&r);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 12);
    DestroyWindow(hTop);
}
