/*
 * Checks a tree control's items, handles, caret and expansion, and the selection notices it sends
 * to a recording parent. SetUp fills a small tree and keeps the handles that the tests work with.
 * A probe reads the caret's text while a notice is being handled, so strProbe tells whether the
 * parent heard before or after the caret moved. Selections picks the two selection codes out of
 * the log and empties it; tests call it to check a step and also to discard what their preparation
 * sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/controls/CTreeCtrl.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "tests/support/CRecordingParent.h"

using namespace bctest;

namespace
{
constexpr UINT kTreeId = 500;

class TreeViewClass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES,
                                  CRect(10, 10, 200, 200), &m_parent, kTreeId));
        // The caret as the parent sees it while a notification is handled.
        m_parent.m_pfnProbe = [this]
        {
            // Without a window the tree is not asked at all, and the probe answers as if there
            // were no caret.
            const HTREEITEM hCaret = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
            return hCaret ? m_tree.GetItemText(hCaret) : CString("(none)");
        };
        // A, B (B1, B2), C at the root, as the group tree fills it.
        m_hA = m_tree.InsertItem("A");
        m_hB = m_tree.InsertItem("B");
        m_hB1 = m_tree.InsertItem("B1", m_hB);
        m_hB2 = m_tree.InsertItem("B2", m_hB);
        m_hC = m_tree.InsertItem("C");
        // Drops anything sent while the tree was being filled.
        m_parent.Take();
    }

    // Take empties the whole log, so notices of other kinds are lost with this call.
    std::vector<Notice> Selections()
    {
        std::vector<Notice> out;
        for (const Notice& n : m_parent.Take())
        {
            if (n.kind == ENotice::Notify &&
                (n.nCode == TVN_SELCHANGING || n.nCode == TVN_SELCHANGED))
                out.push_back(n);
        }
        return out;
    }

    // Calls the probe directly, so it works only while m_pfnProbe is set.
    CString Caret() { return m_parent.m_pfnProbe(); }

    CRecordingParent m_parent;
    CTreeCtrl m_tree;
    HTREEITEM m_hA = nullptr;
    HTREEITEM m_hB = nullptr;
    HTREEITEM m_hB1 = nullptr;
    HTREEITEM m_hB2 = nullptr;
    HTREEITEM m_hC = nullptr;
};
} // namespace

TEST_F(TreeViewClass, ItemsKeepTheirPlaceTextAndDataAndStartCollapsed)
{
    EXPECT_EQ(m_tree.GetCount(), 5u);
    EXPECT_EQ(m_tree.GetRootItem(), m_hA);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hA), m_hB);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hB), m_hC);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hC), nullptr);
    EXPECT_EQ(m_tree.GetPrevSiblingItem(m_hB), m_hA);
    EXPECT_EQ(m_tree.GetChildItem(m_hB), m_hB1);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hB1), m_hB2);
    EXPECT_EQ(m_tree.GetParentItem(m_hB2), m_hB);
    EXPECT_EQ(m_tree.GetParentItem(m_hA), nullptr);
    EXPECT_EQ(m_tree.GetChildItem(m_hA), nullptr);
    EXPECT_EQ(m_tree.GetItemText(m_hB1), "B1");
    // Both bits are asked for at once, and zero means that neither is set, even on B, which has
    // children.
    EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED | TVIS_SELECTED), 0u);
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);

    // TVI_FIRST, after a given sibling, and lParam.
    const HTREEITEM hFirst =
        m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "first", 0, 0, 0, 0, 77, TVI_ROOT, TVI_FIRST);
    // The third argument is the sibling to go behind, so the children of B become B1, B1a, B2.
    const HTREEITEM hAfterB1 = m_tree.InsertItem("B1a", m_hB, m_hB1);
    EXPECT_EQ(m_tree.GetRootItem(), hFirst);
    EXPECT_EQ(m_tree.GetItemData(hFirst), 77);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hB1), hAfterB1);
    EXPECT_EQ(m_tree.GetNextSiblingItem(hAfterB1), m_hB2);

    // The text of an item read into a caller's buffer is cut to fit.
    char buffer[3] = {'x', 'x', 'x'};
    TVITEM item;
    item.mask = TVIF_TEXT;
    item.hItem = hAfterB1;
    item.pszText = buffer;
    // The size includes the terminating null, so "B1a" is cut to two characters. The buffer is
    // filled with 'x' beforehand, so the comparison also relies on the null being written.
    item.cchTextMax = sizeof buffer;
    EXPECT_TRUE(m_tree.SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(buffer, "B1");
}

TEST_F(TreeViewClass, ItemHandlesAreUniqueAndForeignOrStaleHandlesAreRefused)
{
    std::set<HTREEITEM> seen{m_hA, m_hB, m_hB1, m_hB2, m_hC};
    EXPECT_EQ(seen.size(), 5u);
    // These constants are passed in the same places as item handles, so a real item must never
    // have one of their values.
    EXPECT_EQ(seen.count(TVI_ROOT) + seen.count(TVI_FIRST) + seen.count(TVI_LAST), 0u);

    // B1 and B2 go with B, which leaves 5 - 3 = 2 items, and A and C become neighbours.
    ASSERT_TRUE(m_tree.DeleteItem(m_hB)); // with its children
    EXPECT_EQ(m_tree.GetCount(), 2u);
    EXPECT_EQ(m_tree.GetNextSiblingItem(m_hA), m_hC);
    // The handles of B, B1 and B2 are stale from here on. Each call answers with its failure
    // value: false, an empty text or a null handle.
    EXPECT_FALSE(m_tree.DeleteItem(m_hB1));
    EXPECT_EQ(m_tree.GetItemText(m_hB1), "");
    EXPECT_EQ(m_tree.InsertItem("orphan", m_hB), nullptr);
    EXPECT_FALSE(m_tree.SelectItem(m_hB2));

    // New items never take the value of a deleted one, nor one of another tree.
    CTreeCtrl other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &m_parent, 501));
    const HTREEITEM hOther = other.InsertItem("other");
    const HTREEITEM hNew = m_tree.InsertItem("new");
    EXPECT_EQ(seen.count(hOther) + seen.count(hNew), 0u);
    EXPECT_NE(hOther, hNew);
    // The handle is good in the other tree, but this one must still refuse it.
    EXPECT_FALSE(m_tree.SelectItem(hOther));
    EXPECT_EQ(m_tree.GetItemText(hOther), "");

    ASSERT_TRUE(m_tree.DeleteAllItems());
    EXPECT_EQ(m_tree.GetCount(), 0u);
    EXPECT_EQ(m_tree.GetRootItem(), nullptr);
}

TEST_F(TreeViewClass, ProgramSelectionNotifiesChangingThenChangedAndReselectingIsSilent)
{
    ASSERT_TRUE(m_tree.SelectItem(m_hB1));
    std::vector<Notice> seen = Selections();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].nCode, TVN_SELCHANGING);
    EXPECT_EQ(seen[0].strProbe, "(none)"); // asked before the caret moves
    EXPECT_EQ(seen[1].nCode, TVN_SELCHANGED);
    EXPECT_EQ(seen[1].strProbe, "B1"); // told after it moved, synchronously
    for (const Notice& n : seen)
    {
        EXPECT_EQ(n.nId, kTreeId);
        EXPECT_EQ(n.hFrom, m_tree.GetSafeHwnd());
        // TVC_UNKNOWN marks a selection made by the program; the mouse and the keyboard have
        // actions of their own.
        EXPECT_EQ(n.tree.action, TVC_UNKNOWN);
        EXPECT_EQ(n.tree.itemOld.hItem, nullptr);
        EXPECT_EQ(n.tree.itemNew.hItem, m_hB1);
    }
    EXPECT_EQ(m_tree.GetItemState(m_hB1, TVIS_SELECTED), TVIS_SELECTED);
    // Selecting an item opens its parent.
    EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED), TVIS_EXPANDED);

    // Selecting the caret item again succeeds, although nothing is sent.
    EXPECT_TRUE(m_tree.SelectItem(m_hB1));
    EXPECT_TRUE(Selections().empty());

    ASSERT_TRUE(m_tree.SelectItem(m_hC));
    seen = Selections();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].tree.itemOld.hItem, m_hB1);
    EXPECT_EQ(seen[1].tree.itemNew.hItem, m_hC);
    EXPECT_EQ(m_tree.GetItemState(m_hB1, TVIS_SELECTED), 0u);
}

TEST_F(TreeViewClass, ANonzeroAnswerToSelChangingKeepsTheCaret)
{
    ASSERT_TRUE(m_tree.SelectItem(m_hA));
    // Discards the pair sent for A, so the two notices counted below belong to the two refused
    // attempts.
    Selections();
    // The value returned here becomes the answer to the notice, and 1 refuses the move.
    m_parent.m_pfnAnswer = [](Notice& n) { return n.nCode == TVN_SELCHANGING ? 1 : 0; };
    EXPECT_FALSE(m_tree.SelectItem(m_hC));
    CInput::SelectTreeItem(m_tree, m_hC);
    const std::vector<Notice> seen = Selections();
    // One question comes from the program's call and one from the simulated click. Both are
    // refused, so no TVN_SELCHANGED follows either.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].nCode, TVN_SELCHANGING);
    EXPECT_EQ(seen[1].nCode, TVN_SELCHANGING);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hA);
}

TEST_F(TreeViewClass, APersonsClickAndKeysMoveTheCaretWithTheirAction)
{
    ASSERT_TRUE(CInput::SelectTreeItem(m_tree, m_hA));
    std::vector<Notice> seen = Selections();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].tree.action, TVC_BYMOUSE);
    CInput::SelectTreeItem(m_tree, nullptr); // a click beside the items changes nothing
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hA);

    // Gives the tree the focus for the keys. The caret is still on A afterwards, where the first
    // step starts.
    ASSERT_TRUE(CInput::Press(m_tree));
    CInput::Release(m_tree);
    ASSERT_EQ(GetFocus(), m_tree.GetSafeHwnd());
    Selections();

    struct Step
    {
        UINT nKey;
        const char* pszCaret;
        bool bBExpanded;
        bool bNotifies;
    };
    // Each step goes on from the state the one before left, so a step cannot be moved or removed
    // alone. bBExpanded is the state of B after the key, and bNotifies is true only where the
    // caret moves.
    const Step steps[] = {
        {VK_DOWN, "B", false, true},      // B is closed: the next visible item is B
        {VK_RIGHT, "B", true, false},     // opens B
        {VK_RIGHT, "B1", true, true},     // goes into B
        {VK_DOWN, "B2", true, true},      //
        {VK_DOWN, "C", true, true},       //
        {VK_DOWN, "C", true, false},      // the last item stays
        {VK_UP, "B2", true, true},        //
        {VK_LEFT, "B", true, true},       // up to the parent
        {VK_LEFT, "B", false, false},     // closes B
        {VK_UP, "A", false, true},        //
        {VK_END, "C", false, true},       //
        {VK_HOME, "A", false, true},      //
        {VK_DOWN, "B", false, true},      //
        {VK_ADD, "B", true, false},       // the keypad's plus opens
        {VK_ADD, "B", true, false},       // and leaves an open item open
        {VK_RIGHT, "B1", true, true},     //
        {VK_SUBTRACT, "B1", true, false}, // on a leaf its minus closes nothing
        {VK_LEFT, "B", true, true},       //
        {VK_SUBTRACT, "B", false, false}, // and closes an open item
        {VK_MULTIPLY, "B", true, false},  // its star opens all below
    };
    for (const Step& step : steps)
    {
        CInput::Key(step.nKey);
        SCOPED_TRACE(step.pszCaret);
        EXPECT_EQ(Caret(), step.pszCaret);
        EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED) != 0, step.bBExpanded);
        seen = Selections();
        // A moved caret sends the changing and changed pair; opening or closing an item alone
        // sends neither.
        ASSERT_EQ(seen.size(), step.bNotifies ? 2u : 0u);
        if (step.bNotifies)
        {
            EXPECT_EQ(seen[1].tree.action, TVC_BYKEYBOARD);
        }
    }
}

TEST_F(TreeViewClass, TheKeypadsStarOpensTheCaretItemAndEveryItemBelowIt)
{
    const HTREEITEM hB1a = m_tree.InsertItem("B1a", m_hB1);
    // B1a needs a child of its own, since an item without children has nothing to open.
    m_tree.InsertItem("B1a1", hB1a);
    ASSERT_TRUE(m_tree.SelectItem(m_hB));
    ASSERT_TRUE(CInput::Press(m_tree));
    CInput::Release(m_tree);
    // One key opens B, B1 and B1a, three levels, and the caret stays on B.
    CInput::Key(VK_MULTIPLY);
    for (const HTREEITEM hItem : {m_hB, m_hB1, hB1a})
        EXPECT_EQ(m_tree.GetItemState(hItem, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(m_tree.GetItemState(m_hA, TVIS_EXPANDED), 0u);
    EXPECT_EQ(Caret(), "B");
}

TEST_F(TreeViewClass, CollapsingAroundTheCaretMovesItUpToTheCollapsedItem)
{
    // Selecting B2 also opens B, so the collapse below has something to close.
    ASSERT_TRUE(m_tree.SelectItem(m_hB2));
    Selections();
    // Closing B would hide the caret on B2, so the caret moves up to B and the parent receives a
    // pair of notices for it.
    ASSERT_TRUE(m_tree.Expand(m_hB, TVE_COLLAPSE));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB);
    const std::vector<Notice> seen = Selections();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].tree.itemOld.hItem, m_hB2);
    EXPECT_FALSE(m_tree.Expand(m_hA, TVE_EXPAND)); // nothing to open
    EXPECT_TRUE(m_tree.Expand(m_hB, TVE_TOGGLE));
    EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED), TVIS_EXPANDED);
}

TEST_F(TreeViewClass, DeletingTheCaretItemMovesTheCaretAndTellsTheParent)
{
    ASSERT_TRUE(m_tree.SelectItem(m_hB1));
    Selections();
    // The caret passes to the next sibling, B2. The parent is not asked first, only told, and by
    // then the caret has already moved, as the probe shows.
    ASSERT_TRUE(m_tree.DeleteItem(m_hB1));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hB2);
    std::vector<Notice> seen = Selections();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].nCode, TVN_SELCHANGED);
    EXPECT_EQ(seen[0].strProbe, "B2");

    // The caret on B2 goes with its parent B and passes to C, the sibling behind B.
    ASSERT_TRUE(m_tree.DeleteItem(m_hB));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_hC);
    ASSERT_TRUE(m_tree.DeleteAllItems());
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
    seen = Selections();
    // One notice is for the move to C and one for the emptied tree, where the new item is null.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].tree.itemNew.hItem, nullptr);
}

TEST_F(TreeViewClass, EnsureVisibleOpensTheAncestorsAndIsRecorded)
{
    const HTREEITEM hDeep = m_tree.InsertItem("B1x", m_hB1);
    CWindowSystem::Instance().SetJournalEnabled(true);
    // Emptied right after it is switched on, so the entries read below come from EnsureVisible
    // alone.
    CWindowSystem::Instance().TakeJournal();
    ASSERT_TRUE(m_tree.EnsureVisible(hDeep));
    const std::vector<JournalEntry> journal = CWindowSystem::Instance().TakeJournal();
    // The window system is a shared instance, so the journal is switched off again for the tests
    // that follow.
    CWindowSystem::Instance().SetJournalEnabled(false);
    EXPECT_EQ(m_tree.GetItemState(m_hB, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(m_tree.GetItemState(m_hB1, TVIS_EXPANDED), TVIS_EXPANDED);
    // Only the ancestors are opened, not the item itself.
    EXPECT_EQ(m_tree.GetItemState(hDeep, TVIS_EXPANDED), 0u);
    // Hands back the item that EnsureVisible was asked to show.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(m_tree.SendMessage(TVM_BC_GETVISIBLEREQUEST)), hDeep);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().kind, EChange::State);
    EXPECT_EQ(journal.back().hWnd, m_tree.GetSafeHwnd());
    // Bringing an item into view must not move the caret or tell the parent of a selection.
    EXPECT_TRUE(Selections().empty());
}

TEST_F(TreeViewClass, SelectionWithRedrawOffStillNotifiesAtOnce)
{
    // As the group tree does it: drawing off, insert, select, drawing on with an immediate
    // redraw.
    m_tree.SetRedraw(FALSE);
    const HTREEITEM hD = m_tree.InsertItem("D");
    ASSERT_TRUE(m_tree.SelectItem(hD));
    // Both notices arrive while drawing is still off, so they must not wait for a paint.
    EXPECT_EQ(Selections().size(), 2u);
    m_tree.SetRedraw(TRUE);
    m_tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(m_tree.GetSelectedItem(), hD);
}

TEST_F(TreeViewClass, AParentThatDestroysTheTreeWhileItIsAskedEndsTheSelectionQuietly)
{
    auto pTree = std::make_unique<CTreeCtrl>();
    ASSERT_TRUE(pTree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_parent, 502));
    const HTREEITEM hItem = pTree->InsertItem("x");
    // Copied now, because the object cannot be asked for its handle once the window is destroyed.
    const HWND hTree = pTree->GetSafeHwnd();
    // The fixture's probe reads m_tree, which plays no part here.
    m_parent.m_pfnProbe = nullptr;
    m_parent.m_pfnAct = [&](const Notice& n)
    {
        // The window goes while SelectItem is still waiting for the answer. SelectItem therefore
        // has to check for it afterwards, return false and leave out TVN_SELCHANGED.
        if (n.nCode == TVN_SELCHANGING)
            pTree->DestroyWindow();
    };
    EXPECT_FALSE(pTree->SelectItem(hItem));
    EXPECT_FALSE(IsWindow(hTree));
    const std::vector<Notice> seen = Selections();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].nCode, TVN_SELCHANGING);
    // The function refers to the local pTree, but the parent outlives this test body. Clearing it
    // keeps later notices from reaching a variable that is gone.
    m_parent.m_pfnAct = nullptr;
}
