/*
 * Checks a pool that hands windows back by type name and owns those it still holds. The tests put
 * windows in, take some out and compare pointers. The last one lets the pool go out of scope and
 * reads a log that the windows' destructors filled. What Take returns belongs to the caller again,
 * so a taken window has to be put back or deleted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/CWindowPool.h"
#include "platform/core/CWnd.h"
#include "tests/support/CModelHost.h"

namespace
{
class CTracedWnd : public CWnd
{
public:
    CTracedWnd(const char* pszName, std::vector<CString>& log) : m_strName(pszName), m_log(log) {}
    ~CTracedWnd() override { m_log.push_back(m_strName); }

private:
    CString m_strName;
    std::vector<CString>& m_log;
};
} // namespace

TEST(WindowPool, TakeOnAnEmptyPoolFindsNothing)
{
    CWindowPool pool;
    EXPECT_EQ(pool.Take("Button"), nullptr);
}

TEST(WindowPool, WindowsOfOneTypeComeBackFirstInFirstOut)
{
    // These windows live on the stack, so each must be taken out before the pool ends, as the pool
    // deletes what is left in it.
    CWnd w1, w2, w3;
    CWindowPool pool;
    pool.Put("Button", &w1);
    pool.Put("Label", &w2);
    pool.Put("Button", &w3);
    EXPECT_EQ(pool.Take("button"), nullptr) << "type names are exact";
    EXPECT_EQ(pool.Take("Button"), &w1);
    EXPECT_EQ(pool.Take("Button"), &w3);
    EXPECT_EQ(pool.Take("Button"), nullptr);
    EXPECT_EQ(pool.Take("Label"), &w2);
    EXPECT_EQ(pool.GetCount(), 0u);
}

TEST(WindowPool, DestroyingThePoolDeletesItsWindowsInTheOrderTheyWerePut)
{
    std::vector<CString> log;
    bctest::CModelHost host;
    ASSERT_TRUE(host.CreateTop());
    HWND hLive = nullptr;
    {
        CWindowPool pool;
        auto* pLive = new CTracedWnd("b", log);
        ASSERT_TRUE(pLive->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), &host, 10001));
        hLive = pLive->GetSafeHwnd();
        pool.Put("Label", new CTracedWnd("a", log));
        pool.Put("Button", pLive);
        pool.Put("Label", new CTracedWnd("c", log));
        auto* pTaken = new CTracedWnd("taken", log);
        pool.Put("Button", pTaken);
        EXPECT_EQ(pool.Take("Button"), pLive);
        // Putting pLive back moves it behind pTaken. The order is now a, c, taken, b, so the next
        // Take of a Button yields pTaken.
        pool.Put("Button", pLive);
        EXPECT_EQ(pool.Take("Button"), pTaken);
        delete pTaken;
        // Drops the "taken" line, leaving only what the pool's own destructor causes.
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<CString>{"a", "c", "b"}));
    EXPECT_FALSE(::IsWindow(hLive)) << "a pooled window object takes its window with it";
}
