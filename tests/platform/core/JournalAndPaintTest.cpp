#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/CDC.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

namespace
{
// Paints a recorded frame and counts its paint passes.
class CPaintingWnd : public CWnd
{
public:
    int m_nPaints = 0;

protected:
    BOOL OnEraseBkgnd(CDC* pDC) override
    {
        const RECT inner{10, 10, 20, 20};
        pDC->ExcludeClipRect(&inner);
        pDC->FillSolidRect(0, 0, 30, 10, RGB(1, 2, 3));
        return TRUE;
    }
    void OnPaint() override
    {
        CPaintDC dc(this);
        ++m_nPaints;
    }
};

class JournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CWindowSystem::Instance().SetJournalEnabled(true);
        CWindowSystem::Instance().TakeJournal();
        ASSERT_TRUE(m_top.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100,
                                   nullptr, 0));
    }
    void TearDown() override
    {
        m_top.DestroyWindow();
        CWindowSystem::Instance().TakeJournal();
        CWindowSystem::Instance().SetJournalEnabled(false);
    }

    static bool Has(const std::vector<JournalEntry>& journal, EChange kind, HWND h)
    {
        return std::any_of(journal.begin(), journal.end(),
                           [&](const JournalEntry& e) { return e.kind == kind && e.hWnd == h; });
    }

    CWnd m_top;
};
} // namespace

TEST_F(JournalTest, RecordsWhatChangedAndWhichWindow)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "a", WS_VISIBLE, CRect(0, 0, 10, 10), &m_top, 1));
    const HWND h = child.m_hWnd;
    auto journal = CWindowSystem::Instance().TakeJournal();
    EXPECT_TRUE(Has(journal, EChange::Created, h));

    struct Step
    {
        EChange kind;
        void (*act)(CWnd&);
    } steps[] = {
        {EChange::Geometry, [](CWnd& w) { w.MoveWindow(5, 5, 20, 20); }},
        {EChange::Visibility, [](CWnd& w) { w.ShowWindow(SW_HIDE); }},
        {EChange::Enabled, [](CWnd& w) { w.EnableWindow(FALSE); }},
        {EChange::Text, [](CWnd& w) { w.SetWindowText("b"); }},
        {EChange::Style, [](CWnd& w) { w.ModifyStyle(0, WS_BORDER); }},
        {EChange::Redraw, [](CWnd& w) { w.SetRedraw(FALSE); }},
        {EChange::ZOrder,
         [](CWnd& w) { w.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
    };
    for (const Step& step : steps)
    {
        step.act(child);
        journal = CWindowSystem::Instance().TakeJournal();
        EXPECT_TRUE(Has(journal, step.kind, h)) << static_cast<int>(step.kind);
    }
    // A change that changes nothing is not recorded.
    child.SetWindowText("b");
    EXPECT_FALSE(Has(CWindowSystem::Instance().TakeJournal(), EChange::Text, h));
    child.DestroyWindow();
    EXPECT_TRUE(Has(CWindowSystem::Instance().TakeJournal(), EChange::Destroyed, h));
}

TEST_F(JournalTest, ThePaintPassRunsAfterThePostedQueueAndRecordsTheFrame)
{
    CPaintingWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 30, 30), &m_top, 1));
    EXPECT_EQ(pane.m_nPaints, 0); // invalid since creation, painted by the pump
    CInput::Pump();
    EXPECT_EQ(pane.m_nPaints, 1);
    const WindowData* w = CWindowSystem::Instance().Find(pane.m_hWnd);
    ASSERT_EQ(w->lastPaint.size(), 2u);
    EXPECT_EQ(w->lastPaint[0].kind, PaintOp::EKind::ExcludeClipRect);
    EXPECT_EQ(w->lastPaint[1].kind, PaintOp::EKind::FillSolidRect);
    EXPECT_EQ(w->lastPaint[1].color, RGB(1, 2, 3));

    CInput::Pump();
    EXPECT_EQ(pane.m_nPaints, 1); // nothing invalid, nothing painted

    // With redraw off an invalid window waits; switching it on paints it at the next pass.
    pane.SetRedraw(FALSE);
    pane.Invalidate();
    CInput::Pump();
    EXPECT_EQ(pane.m_nPaints, 1);
    pane.SetRedraw(TRUE);
    CInput::Pump();
    EXPECT_EQ(pane.m_nPaints, 2);

    // An immediate redraw paints at once; a hidden window is not painted.
    pane.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(pane.m_nPaints, 3);
    pane.ShowWindow(SW_HIDE);
    pane.Invalidate();
    CInput::Pump();
    EXPECT_EQ(pane.m_nPaints, 3);
}

namespace
{
// A class that leaves painting to the default procedure, as the buttons do; it counts the
// paint messages that reach it.
int g_nClassPaints = 0;
LRESULT QuietProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND || message == WM_PAINT)
        ++g_nClassPaints;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

const char* QuietClass()
{
    WindowClass wc;
    wc.strName = "TestDrawsNothing";
    wc.pfnProc = &QuietProc;
    wc.bDrawsNothing = true;
    CWindowSystem::Instance().RegisterClass(wc);
    return "TestDrawsNothing";
}
} // namespace

TEST_F(JournalTest, AWindowWhoseClassDrawsNothingIsPaintedAndAnObjectThatPaintsStillHearsIt)
{
    const char* pszClass = QuietClass();
    CWnd plain;
    CPaintingWnd painting;
    ASSERT_TRUE(plain.Create(pszClass, "", WS_VISIBLE, CRect(0, 0, 30, 30), &m_top, 1));
    ASSERT_TRUE(painting.Create(pszClass, "", WS_VISIBLE, CRect(0, 30, 30, 60), &m_top, 2));
    CInput::Pump();
    CWindowSystem::Instance().TakeJournal();
    g_nClassPaints = 0;
    painting.m_nPaints = 0;
    plain.Invalidate();
    painting.Invalidate();
    CInput::Pump();
    const std::vector<JournalEntry> journal = CWindowSystem::Instance().TakeJournal();
    EXPECT_TRUE(Has(journal, EChange::Painted, plain.m_hWnd));
    EXPECT_TRUE(Has(journal, EChange::Painted, painting.m_hWnd));
    // The object with painting of its own heard both messages and kept them; of the window
    // without such an object nothing was sent that only the default procedure would hear.
    EXPECT_EQ(painting.m_nPaints, 1);
    EXPECT_EQ(g_nClassPaints, 0);
    ASSERT_EQ(CWindowSystem::Instance().Find(painting.m_hWnd)->lastPaint.size(), 2u);
    // Both are valid now: the next pass paints neither.
    CInput::Pump();
    EXPECT_FALSE(Has(CWindowSystem::Instance().TakeJournal(), EChange::Painted, plain.m_hWnd));
    EXPECT_EQ(painting.m_nPaints, 1);
}

namespace
{
// Records which window of a chain heard of a mouse press, in order.
class CActivationWnd : public CWnd
{
public:
    std::vector<CString>* pLog = nullptr;
    CString strName;
    int nAnswer = 0;

protected:
    int OnMouseActivate(CWnd* pDesktop, UINT nHit, UINT message) override
    {
        pLog->push_back("activate " + strName);
        const int result = CWnd::OnMouseActivate(pDesktop, nHit, message);
        return nAnswer ? nAnswer : result;
    }
    void OnSetFocus(CWnd*) override { pLog->push_back("focus " + strName); }
};
} // namespace

TEST(MouseActivation, PassesUpTheParentChainBeforeTheClickedWindowReacts)
{
    std::vector<CString> log;
    CActivationWnd outer, inner;
    outer.pLog = inner.pLog = &log;
    outer.strName = "outer";
    inner.strName = "inner";
    ASSERT_TRUE(
        outer.CreateEx(0, nullptr, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    ASSERT_TRUE(inner.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &outer, 1));
    CInput::Click(inner.m_hWnd);
    // The default window class takes no focus on a click.
    const std::vector<CString> expected = {"activate inner", "activate outer"};
    EXPECT_EQ(log, expected);

    // A parent that eats the activation stops the press.
    log.clear();
    outer.nAnswer = MA_ACTIVATEANDEAT;
    CInput::Click(inner.m_hWnd);
    EXPECT_EQ(log, expected);
    outer.DestroyWindow();
}

namespace
{
class CMenuAskingWnd : public CWnd
{
public:
    std::vector<CPoint> asked;

protected:
    void OnContextMenu(CWnd*, CPoint point) override { asked.push_back(point); }
};
} // namespace

TEST(ContextMenuKeys, ShiftF10AndTheMenuKeyAskAtMinusOne)
{
    CMenuAskingWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 1));
    child.SetFocus();
    CInput::Key(VK_APPS);
    CInput::KeyDown(VK_SHIFT);
    CInput::Key(VK_F10);
    CInput::KeyUp(VK_SHIFT);
    CInput::Key(VK_F10); // F10 alone asks for nothing
    ASSERT_EQ(parent.asked.size(), 2u);
    EXPECT_EQ(parent.asked[0].x, -1);
    EXPECT_EQ(parent.asked[1].y, -1);
    parent.DestroyWindow();
}
