/*
 * Tests the group tree pane without the application: groups are inserted, the tree control is
 * walked item by item, and the pane must lead from an item back to its group. A spy window stands
 * in for the control window and counts the messages posted to it. It is the pane's parent from the
 * start, but it gets those messages only after SetOwner. The fixture owns the pane and the groups,
 * and removes the windows before it deletes either.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/CControlGroup.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "resources/ProgramResources.h"
#include "shell/CTreeWnd.h"
#include "shell/ShellIds.h"

namespace
{
// The owner the tree posts to, counting what arrives.
class COwnerSpy : public CWnd
{
public:
    int m_nGroupChanged = 0;
    // Counts the message and stops it here; everything else takes the normal way through CWnd.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GROUPCHANGED)
        {
            ++m_nGroupChanged;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TreeWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400,
                                     300, nullptr, 0));
        // Made with new, because TearDown looks at the object after its window is gone and then
        // deletes it.
        m_pTree = new CTreeWnd;
        ASSERT_TRUE(m_pTree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300),
                                    &m_owner, IDC_GROUPTREEWND));
        m_hTree = m_pTree->GetTreeCtrl()->GetSafeHwnd();
    }

    void TearDown() override
    {
        m_owner.DestroyWindow();
        // The tree control went with its window; the pane object is its owner's to delete.
        EXPECT_EQ(m_pTree->GetTreeCtrl(), nullptr);
        // The pane goes before the groups, since its items lead back to them.
        delete m_pTree;
        // The list holds top-level groups only; nested ones were handed to their parents with
        // AddChild.
        for (CControlGroup* pGroup : m_groups)
            delete pGroup;
        CInput::Pump();
    }

    // Builds a group with its children already attached. The result belongs to nobody until it is
    // passed to Insert or added to a parent.
    CControlGroup* Group(const char* pszName, std::vector<CControlGroup*> children = {})
    {
        auto* pGroup = new CControlGroup;
        pGroup->SetName(pszName);
        for (CControlGroup* pChild : children)
            pGroup->AddChild(pChild);
        return pGroup;
    }

    // Top-level groups inserted as the control window does, in file order.
    void Insert(std::vector<CControlGroup*> groups)
    {
        for (CControlGroup* pGroup : groups)
        {
            // Recorded in the order of insertion, so m_groups[0] is the group of the first root
            // item.
            m_groups.push_back(pGroup);
            m_pTree->InsertGroup(pGroup);
        }
    }

    // For the root and the caret the tree control ignores the item, so null is passed with those
    // codes.
    HTREEITEM Next(HTREEITEM hItem, UINT nCode) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(m_hTree, TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    CString Text(HTREEITEM hItem) const { return m_pTree->GetTreeCtrl()->GetItemText(hItem); }
    HTREEITEM Caret() const { return Next(nullptr, TVGN_CARET); }

    COwnerSpy m_owner;
    CTreeWnd* m_pTree = nullptr;
    HWND m_hTree = nullptr;
    std::vector<CControlGroup*> m_groups;
};
} // namespace

TEST_F(TreeWndTest, ShowsEveryGroupUnderItsParentAndSelectsTheFirstTopLevelGroup)
{
    CControlGroup* pB1 = Group("B1");
    CControlGroup* pB2 = Group("B2");
    Insert({Group("A"), Group("B", {pB1, pB2}), Group("C")});

    const HTREEITEM hA = Next(nullptr, TVGN_ROOT);
    const HTREEITEM hB = Next(hA, TVGN_NEXT);
    const HTREEITEM hC = Next(hB, TVGN_NEXT);
    EXPECT_EQ(Text(hA), "A");
    EXPECT_EQ(Text(hB), "B");
    EXPECT_EQ(Text(hC), "C");
    EXPECT_EQ(Next(hC, TVGN_NEXT), nullptr);
    const HTREEITEM hB1 = Next(hB, TVGN_CHILD);
    EXPECT_EQ(Text(hB1), "B1");
    EXPECT_EQ(Text(Next(hB1, TVGN_NEXT)), "B2");
    // B has children but stays closed: inserting must not open it.
    EXPECT_EQ(m_pTree->GetTreeCtrl()->GetItemState(hB, TVIS_EXPANDED), 0u);
    EXPECT_EQ(m_pTree->FindGroup(hB1), pB1);

    // The first top-level item is selected and scrolled to; the owner was not set, so nothing
    // was posted.
    EXPECT_EQ(Caret(), hA);
    EXPECT_EQ(m_pTree->GetSelectedGroup(), m_groups[0]);
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(m_hTree, TVM_BC_GETVISIBLEREQUEST)), hA);
    EXPECT_FALSE(CWindowSystem::Instance().HasPostedMessages());
    // Drawing was switched back on.
    EXPECT_TRUE(CWindowSystem::Instance().Find(m_hTree)->bRedraw);
}

TEST_F(TreeWndTest, GroupsWithTheSameNameAreSeparateItems)
{
    Insert({Group("Same"), Group("Same")});
    const HTREEITEM hFirst = Next(nullptr, TVGN_ROOT);
    const HTREEITEM hSecond = Next(hFirst, TVGN_NEXT);
    ASSERT_NE(hSecond, nullptr);
    // The names are equal, so only a lookup by item can tell the two groups apart.
    EXPECT_EQ(m_pTree->FindGroup(hFirst), m_groups[0]);
    EXPECT_EQ(m_pTree->FindGroup(hSecond), m_groups[1]);
}

TEST_F(TreeWndTest, WithoutGroupsNothingIsSelected)
{
    EXPECT_EQ(m_pTree->GetSelectedGroup(), nullptr);
    EXPECT_EQ(Caret(), nullptr);
    // Asking for the group of no item is allowed and gives null.
    EXPECT_EQ(m_pTree->FindGroup(nullptr), nullptr);
}

TEST_F(TreeWndTest, EachChangeOfTheSelectionPostsOneGroupChangedToTheOwner)
{
    Insert({Group("A", {Group("A1")}), Group("B")});
    // Set after inserting, so that the selection of A made by Insert is not posted and the count
    // starts at 0.
    m_pTree->SetOwner(&m_owner);
    const HTREEITEM hA = Next(nullptr, TVGN_ROOT);
    const HTREEITEM hB = Next(hA, TVGN_NEXT);

    ASSERT_TRUE(CInput::SelectTreeItem(m_hTree, hB));
    EXPECT_EQ(m_owner.m_nGroupChanged, 1);
    EXPECT_EQ(m_pTree->GetSelectedGroup(), m_groups[1]);
    // The same item again, by the person or as a repeated notification: nothing.
    ASSERT_TRUE(CInput::SelectTreeItem(m_hTree, hB));
    NMHDR hdr{m_hTree, IDC_GROUPTREE, static_cast<UINT>(TVN_SELCHANGED)};
    m_pTree->SendMessage(WM_NOTIFY, IDC_GROUPTREE, reinterpret_cast<LPARAM>(&hdr));
    // A message posted by mistake would still be waiting, so the queue is emptied before the count
    // is checked.
    CInput::Pump();
    EXPECT_EQ(m_owner.m_nGroupChanged, 1);

    // By keyboard: Up to A, then Right opens A and Down goes to A1.
    SetFocus(m_hTree);
    // A is still closed, so Up goes from B straight to A and not to A1.
    CInput::Key(VK_UP);
    EXPECT_EQ(m_owner.m_nGroupChanged, 2);
    // Opening A does not change the selection. The count therefore goes from 2 to 3 with the Down
    // key alone.
    CInput::Key(VK_RIGHT);
    CInput::Key(VK_DOWN);
    EXPECT_EQ(m_owner.m_nGroupChanged, 3);
    EXPECT_EQ(m_pTree->GetSelectedGroup()->GetName(), "A1");
}

TEST_F(TreeWndTest, GroupsNestedDeeplyAreAllInserted)
{
    CControlGroup* pTop = Group("0");
    CControlGroup* pParent = pTop;
    // Builds a single chain, "0" down to "199", by adding each new group to the one before. Only
    // the top one is passed to Insert, so the other 199 are reached through their parents.
    for (int i = 1; i < 200; ++i)
    {
        CControlGroup* pChild = Group(std::to_string(i).c_str());
        pParent->AddChild(pChild);
        pParent = pChild;
    }
    Insert({pTop});
    EXPECT_EQ(SendMessage(m_hTree, TVM_GETCOUNT), 200);
    HTREEITEM hItem = Next(nullptr, TVGN_ROOT);
    // 199 steps down from the root lead to the deepest item, which must belong to the group added
    // last.
    for (int i = 1; i < 200; ++i)
        hItem = Next(hItem, TVGN_CHILD);
    EXPECT_EQ(Text(hItem), "199");
    EXPECT_EQ(m_pTree->FindGroup(hItem), pParent);
}

TEST(TreeWndWithoutWindowTest, InsertingBeforeTheTreeControlExistsDoesNothing)
{
    // Create is never called, so there is no tree control to insert into.
    CTreeWnd tree;
    // The group lives on the stack: the pane only looks at groups and must never delete one.
    CControlGroup group;
    group.SetName("A");
    tree.InsertGroup(&group);
    EXPECT_EQ(tree.GetSelectedGroup(), nullptr);
    EXPECT_EQ(tree.GetTreeCtrl(), nullptr);
}
