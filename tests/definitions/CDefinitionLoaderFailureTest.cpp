// Memory running out part-way through a load: Load reports false, and everything it made is
// owned by the caller's lists, with no pointer into a model or group that was freed. The test
// makes the n-th allocation fail, for every n until a load gets through; the leak checker of the
// sanitizer build then shows that nothing was left behind.

#include "tests/FailingAllocation.h"
#include "tests/definitions/CDefinitionLoaderTest.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

using testalloc::g_nAllocationsToFailure;

namespace
{

using loadertest::CLoaded;

// Every group reachable from the list, children first seen after their parent.
void CollectGroups(const CControlGroupList& groups, std::set<const CControlGroup*>& all,
                   std::set<const CControlModel*>& members)
{
    CControlGroupList pending = groups;
    while (!pending.empty())
    {
        const CControlGroup* pGroup = pending.back();
        pending.pop_back();
        all.insert(pGroup);
        CControlModelList groupMembers;
        pGroup->CopyMembers(groupMembers);
        members.insert(groupMembers.begin(), groupMembers.end());
        CControlGroupList children;
        pGroup->CopyChildren(children);
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

class CDefinitionLoaderFailureTest : public testing::TestWithParam<const char*>
{
};

TEST_P(CDefinitionLoaderFailureTest, MemoryRunningOutLeavesOnlyOwnedObjects)
{
    const CString strPath = GetParam();
    bool bLoaded = false;
    long nFailAt = 1;
    for (; !bLoaded && nFailAt < 100000; ++nFailAt)
    {
        CLoaded loaded;
        {
            CDefinitionLoader loader;
            g_nAllocationsToFailure = nFailAt;
            bLoaded = loader.Load(strPath, loaded.m_groups, loaded.m_models);
            const bool bFailed = g_nAllocationsToFailure.exchange(0) == 0;
            ASSERT_NE(bLoaded, bFailed) << "allocation " << nFailAt;
        }

        // Whatever was made is reachable from the lists, and every link points into them.
        std::set<const CControlGroup*> groups;
        std::set<const CControlModel*> members;
        CollectGroups(loaded.m_groups, groups, members);
        const std::set<const CControlModel*> models(loaded.m_models.begin(), loaded.m_models.end());
        ASSERT_EQ(models.size(), loaded.m_models.size()) << "allocation " << nFailAt;
        for (const CControlModel* pMember : members)
            ASSERT_TRUE(models.count(pMember)) << "allocation " << nFailAt;
        for (const CControlModel* pModel : loaded.m_models)
        {
            for (const CControlModel* pLinked : pModel->GetLinked())
                ASSERT_TRUE(models.count(pLinked)) << "allocation " << nFailAt;
            for (const IControlListener* pListener : pModel->GetListeners())
                ASSERT_TRUE(models.count(static_cast<const CControlModel*>(pListener)))
                    << "allocation " << nFailAt;
        }
    }
    EXPECT_TRUE(bLoaded);
    // Each model and group is an allocation of its own, so failures were met all along.
    EXPECT_GT(nFailAt, 10);
}

INSTANTIATE_TEST_SUITE_P(Files, CDefinitionLoaderFailureTest,
                         testing::Values(BC_TEST_DATA_DIR "/sizes-and-levels.xml",
                                         BC_SOURCE_DIR "/examples/showcase.xml"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return bctest::CaseName(
                                 std::filesystem::path(info.param).stem().string());
                         });

} // namespace
