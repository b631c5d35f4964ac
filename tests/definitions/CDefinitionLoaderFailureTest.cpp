// Memory running out part-way through a load: Load reports false, and everything it made is
// owned by the caller's lists, with no pointer into a model or group that was freed. The test
// makes the n-th allocation fail, for every n until a load gets through; the leak checker of the
// sanitizer build then shows that nothing was left behind.

#include "tests/FailingAllocation.h"
#include "tests/definitions/CDefinitionLoaderTest.h"

#include <filesystem>
#include <set>
#include <string>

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

// Loads the file with its n-th allocation failing: true when the load got through. Whatever was
// made is reachable from the lists, and every link points into them.
bool LoadFailingAt(const CString& strPath, long nFailAt)
{
    CLoaded loaded;
    bool bLoaded = false;
    {
        CDefinitionLoader loader;
        g_nAllocationsToFailure = nFailAt;
        bLoaded = loader.Load(strPath, loaded.m_groups, loaded.m_models);
        const bool bFailed = g_nAllocationsToFailure.exchange(0) == 0;
        EXPECT_NE(bLoaded, bFailed) << "allocation " << nFailAt;
    }

    std::set<const CControlGroup*> groups;
    std::set<const CControlModel*> members;
    CollectGroups(loaded.m_groups, groups, members);
    const std::set<const CControlModel*> models(loaded.m_models.begin(), loaded.m_models.end());
    EXPECT_EQ(models.size(), loaded.m_models.size()) << "allocation " << nFailAt;
    for (const CControlModel* pMember : members)
        EXPECT_TRUE(models.count(pMember)) << "allocation " << nFailAt;
    for (const CControlModel* pModel : loaded.m_models)
    {
        for (const CControlModel* pLinked : pModel->GetLinked())
            EXPECT_TRUE(models.count(pLinked)) << "allocation " << nFailAt;
        for (const IControlListener* pListener : pModel->GetListeners())
            EXPECT_TRUE(models.count(static_cast<const CControlModel*>(pListener)))
                << "allocation " << nFailAt;
    }
    return bLoaded;
}

class CDefinitionLoaderFailureTest : public testing::TestWithParam<const char*>
{
};

TEST_P(CDefinitionLoaderFailureTest, MemoryRunningOutLeavesOnlyOwnedObjects)
{
    const CString strPath = GetParam();
    bool bLoaded = false;
    long nFailAt = 1;
    for (; !bLoaded && nFailAt < 100000 && !testing::Test::HasFailure(); ++nFailAt)
        bLoaded = LoadFailingAt(strPath, nFailAt);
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

// A file large enough to have its controls read on the loader's threads, where the failing
// allocation may fall on any of them: failures spread over the whole load.
TEST(CDefinitionLoaderThreadsFailureTest, MemoryRunningOutLeavesOnlyOwnedObjects)
{
    std::string strText = "<ControlWnd><ControlGroups>";
    for (int nGroup = 0; nGroup < 60; ++nGroup)
    {
        strText += "<ControlGroup Name=\"g" + std::to_string(nGroup) + "\"><Controls>";
        for (int i = 0; i < 25; ++i)
        {
            const std::string strName = std::to_string(nGroup * 25 + i);
            strText += i % 2 ? "<RadioButton Name=\"r" + strName + "\" RadioManager=\"r" +
                                   std::to_string(nGroup * 25 + i - 2) + "\"/>"
                             : "<ListBox Name=\"l" + strName + "\" Items=\"a|b|c\" Text=\"" +
                                   std::string(40, 'x') + "\"/>";
        }
        strText += "</Controls></ControlGroup>";
    }
    strText += "</ControlGroups></ControlWnd>";
    const loadertest::CTempFile file(strText);

    // How many allocations a whole load makes, once the first load made what is kept for later
    // ones (the threads, the types' descriptions).
    constexpr long kPlenty = 1L << 40;
    long nAllocations = 0;
    for (int nLoad = 0; nLoad < 2; ++nLoad)
    {
        CLoaded loaded;
        CDefinitionLoader loader;
        g_nAllocationsToFailure = kPlenty;
        ASSERT_TRUE(loader.Load(file.GetPath(), loaded.m_groups, loaded.m_models));
        ASSERT_EQ(loaded.m_models.size(), 1500u);
        nAllocations = kPlenty - g_nAllocationsToFailure.exchange(0);
    }
    ASSERT_GT(nAllocations, 1500);

    // Which thread takes which controls varies, and with it a few allocations of each thread's
    // own; the samples stay short of the end.
    constexpr long kSamples = 120;
    int nFailed = 0;
    for (long k = 0; k < kSamples && !testing::Test::HasFailure(); ++k)
        nFailed += LoadFailingAt(file.GetPath(), 1 + nAllocations * 9 / 10 * k / kSamples) ? 0 : 1;
    EXPECT_EQ(nFailed, kSamples);
}

} // namespace
