/*
 * Checks that a control group hands out its members and children as copies, and that deleting it
 * deletes the groups below it but none of its models. A model whose destructor raises a counter
 * held by the test makes deletions visible, and the tests read that counter afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/CControlGroup.h"

namespace
{
class CTracedModel : public CControlModel
{
public:
    explicit CTracedModel(int& nDeleted) : m_nDeleted(nDeleted) {}
    ~CTracedModel() override { ++m_nDeleted; }
    bool CreateWnd(CWnd*, UINT) override { return false; }
    void ApplyToWnd() override {}
    BOOL HandleCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) override { return FALSE; }

private:
    // Refers to the test's counter, which must be declared before the models and outlive them.
    int& m_nDeleted;
};
} // namespace

TEST(ControlGroup, ANewGroupIsEmpty)
{
    CControlGroup group;
    EXPECT_EQ(group.GetName(), "");
    // The lists start with null entries, so an empty result proves that they were cleared.
    CControlModelList members{nullptr};
    group.CopyMembers(members);
    EXPECT_TRUE(members.empty());
    CControlGroupList children{nullptr, nullptr};
    group.CopyChildren(children);
    EXPECT_TRUE(children.empty());
    group.SetName("Main");
    EXPECT_EQ(group.GetName(), "Main");
}

TEST(ControlGroup, CopiesOverwriteWhatTheCallerHeld)
{
    int nDeleted = 0;
    CTracedModel a(nDeleted), b(nDeleted), other(nDeleted);
    CControlGroup group;
    group.AddMember(&a);
    group.AddMember(&b);
    group.AddMember(&a);

    // Five entries must shrink to three here, and one must grow to three below.
    CControlModelList members(5, &other);
    group.CopyMembers(members);
    EXPECT_EQ(members, (CControlModelList{&a, &b, &a})) << "duplicates are kept, in order";

    CControlModelList shorter{&other};
    group.CopyMembers(shorter);
    EXPECT_EQ(shorter, (CControlModelList{&a, &b, &a}));

    // AddChild hands over ownership, so the group on the stack deletes both when it goes out of
    // scope.
    auto* pChild1 = new CControlGroup;
    auto* pChild2 = new CControlGroup;
    group.AddChild(pChild1);
    group.AddChild(pChild2);
    CControlGroupList children(4, nullptr);
    group.CopyChildren(children);
    EXPECT_EQ(children, (CControlGroupList{pChild1, pChild2}));
    EXPECT_EQ(nDeleted, 0);
}

TEST(ControlGroup, DestroyingARootDeletesItsSubtreeButNoModel)
{
    // The sub-groups' deletion is watched by the leak checker of the sanitizer build.
    int nDeleted = 0;
    auto* pModel1 = new CTracedModel(nDeleted);
    auto* pModel2 = new CTracedModel(nDeleted);
    auto* pRoot = new CControlGroup;
    auto* pChild = new CControlGroup;
    auto* pGrandChild = new CControlGroup;
    pRoot->AddMember(pModel1);
    pChild->AddMember(pModel2);
    // pModel1 belongs to two groups, so a group that deleted its members would free it twice.
    pGrandChild->AddMember(pModel1);
    pChild->AddChild(pGrandChild);
    pChild->AddChild(nullptr);
    pRoot->AddChild(pChild);
    pRoot->AddChild(new CControlGroup);
    delete pRoot;
    EXPECT_EQ(nDeleted, 0);
    delete pModel1;
    delete pModel2;
    EXPECT_EQ(nDeleted, 2);
}
