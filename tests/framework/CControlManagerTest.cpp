/*
 * Drives a control surface through real windows to check how groups of models are shown, hidden
 * and shown again. The fixture builds a top-level window with a surface in it, and the tests make
 * models that the fixture owns, pass them to ActivateGroup and inspect the windows, ids and active
 * list that result. DeactivateAll comes between two groups: it takes the windows away from the
 * models but keeps them as children of the surface for later use. Commands and lookups go through
 * the surface's manager, which answers for the active models only.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/CButtonModel.h"
#include "controls/CLabelModel.h"
#include "controls/CWebBrowserModel.h"
#include "framework/CControlSurface.h"
#include "framework/CWindowPool.h"
#include "platform/controls/HostedControls.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "resources/ProgramResources.h"

namespace
{
// A top-level window holding one surface, as the control window does.
class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterProgramResources();
        // ActiveX hosting has to be enabled before a web browser control can be created.
        AfxEnableControlContainer();
        ASSERT_TRUE(m_top.CreateEx(0, nullptr, "top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 400,
                                   nullptr, 0));
        m_pSurface = new CControlSurface(&m_top);
        ASSERT_TRUE(IsWindow(m_pSurface->m_hWnd));
        // Kept apart from the object so that IsWindow can still be asked about it if the surface
        // has closed.
        m_hSurface = m_pSurface->m_hWnd;
    }
    // Destroys the windows while the models still live; m_models goes only with the fixture.
    void TearDown() override { m_top.DestroyWindow(); }

    // Makes a 60 x 20 model and keeps it in m_models, so the returned pointer stays valid for the
    // whole test.
    template <typename T>
    T* Model(const char* name, int x = 0, int y = 0)
    {
        auto p = std::make_unique<T>();
        p->SetName(name);
        p->SetLocation(POINT{x, y});
        p->SetSize(SIZE{60, 20});
        T* raw = p.get();
        m_models.push_back(std::move(p));
        return raw;
    }

    // Counts the surface's direct children, hidden ones too, which is how a pooled window shows
    // up.
    int ChildCount() const
    {
        int n = 0;
        for (HWND h = GetWindow(m_hSurface, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            ++n;
        return n;
    }

    CWnd m_top;
    CControlSurface* m_pSurface = nullptr;
    HWND m_hSurface = nullptr;
    std::vector<std::unique_ptr<CControlModel>> m_models;
};
} // namespace

TEST_F(ManagerTest, SwitchingGroupsReusesPooledWindowsWithTheirIds)
{
    CButtonModel* a1 = Model<CButtonModel>("a1");
    CButtonModel* a2 = Model<CButtonModel>("a2", 0, 30);
    CLabelModel* b1 = Model<CLabelModel>("b1");

    m_pSurface->ActivateGroup({a1, a2});
    EXPECT_EQ(a1->GetCtrlId(), 10000u);
    EXPECT_EQ(a2->GetCtrlId(), 10001u);
    const HWND hA1 = a1->GetWnd()->m_hWnd;
    const HWND hA2 = a2->GetWnd()->m_hWnd;

    m_pSurface->DeactivateAll();
    m_pSurface->ActivateGroup({b1});
    // Ids 10000 and 10001 stay with the two pooled buttons, so the label gets the next one.
    EXPECT_EQ(b1->GetCtrlId(), 10002u);
    EXPECT_FALSE(IsWindowVisible(hA1));
    EXPECT_EQ(a1->GetWnd(), nullptr);
    EXPECT_EQ(ChildCount(), 3);

    m_pSurface->DeactivateAll();
    m_pSurface->ActivateGroup({a1, a2});
    EXPECT_EQ(a1->GetWnd()->m_hWnd, hA1);
    EXPECT_EQ(a2->GetWnd()->m_hWnd, hA2);
    EXPECT_EQ(a1->GetCtrlId(), 10000u);
    EXPECT_EQ(a2->GetCtrlId(), 10001u);
    EXPECT_TRUE(IsWindowVisible(hA1));
    // Still two buttons and one label: the second activation created nothing.
    EXPECT_EQ(ChildCount(), 3);
    // Each member went to the bottom in turn: the pooled label stays above them, and the
    // first member lies above the second.
    EXPECT_EQ(GetWindow(GetWindow(m_hSurface, GW_CHILD), GW_HWNDNEXT), hA1);
    EXPECT_EQ(GetWindow(hA1, GW_HWNDNEXT), hA2);
    EXPECT_EQ(GetWindow(hA2, GW_HWNDNEXT), nullptr);
}

TEST_F(ManagerTest, RepeatedAndEmptyNamesAreNotShown)
{
    CButtonModel* first = Model<CButtonModel>("same");
    CButtonModel* second = Model<CButtonModel>("same");
    CButtonModel* unnamed = Model<CButtonModel>("");
    // The first model with a name wins, so one of the three gets a window and enters the active
    // list.
    m_pSurface->ActivateGroup({first, second, unnamed});
    EXPECT_NE(first->GetWnd(), nullptr);
    EXPECT_EQ(second->GetWnd(), nullptr);
    EXPECT_EQ(unnamed->GetWnd(), nullptr);
    EXPECT_EQ(m_pSurface->GetManager()->GetActive().size(), 1u);
}

TEST_F(ManagerTest, CommandsReachTheActiveModelByIdOnly)
{
    CButtonModel* a1 = Model<CButtonModel>("a1");
    m_pSurface->ActivateGroup({a1});
    CControlManager* pManager = m_pSurface->GetManager();
    EXPECT_TRUE(pManager->RouteCmdMsg(a1->GetCtrlId(), BN_CLICKED, nullptr, nullptr));
    // Ids are handed out from 10000 up, so 4242 matches no control.
    EXPECT_FALSE(pManager->RouteCmdMsg(4242, BN_CLICKED, nullptr, nullptr));
    // Read before deactivation, since a model without a window reports 0 and the last check would
    // then test the wrong id.
    const UINT nId = a1->GetCtrlId();
    m_pSurface->DeactivateAll();
    EXPECT_FALSE(pManager->RouteCmdMsg(nId, BN_CLICKED, nullptr, nullptr));
}

TEST_F(ManagerTest, AWebBrowserIsParkedNotHiddenAndComesBack)
{
    CWebBrowserModel* web = Model<CWebBrowserModel>("web", 5, 6);
    m_pSurface->ActivateGroup({web});
    const HWND hWeb = web->GetWnd()->m_hWnd;
    ASSERT_TRUE(IsWindow(hWeb));
    m_pSurface->DeactivateAll();
    EXPECT_TRUE(GetWindowStyle(hWeb) & WS_VISIBLE);
    RECT r;
    GetWindowRect(hWeb, &r);
    // Both corners move to the surface's client coordinates, so left and top can be compared with
    // the model's location and the width is unchanged.
    CWnd::FromHandle(m_hSurface)->ScreenToClient(&r);
    EXPECT_EQ(r.left, -100);
    EXPECT_EQ(r.top, -100);
    EXPECT_EQ(r.right - r.left, 10);
    m_pSurface->ActivateGroup({web});
    GetWindowRect(hWeb, &r);
    CWnd::FromHandle(m_hSurface)->ScreenToClient(&r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right - r.left, 60);
}

TEST_F(ManagerTest, EnterAndEscapeInAControlDoNotCloseTheSurface)
{
    CButtonModel* a1 = Model<CButtonModel>("a1");
    m_pSurface->ActivateGroup({a1});
    a1->GetWnd()->SetFocus();
    CInput::Key(VK_ESCAPE);
    CInput::Key(VK_RETURN);
    EXPECT_TRUE(IsWindow(m_hSurface));
    EXPECT_TRUE(IsWindowVisible(m_hSurface));
}

TEST_F(ManagerTest, GeometryAtTheEdgesOfTheIntegerRangeIsKeptInside)
{
    CButtonModel* far = Model<CButtonModel>("far");
    far->SetLocation(POINT{INT32_MAX, INT32_MIN});
    far->SetSize(SIZE{10, INT32_MIN});
    // INT32_MAX + 10 and INT32_MIN + INT32_MIN both leave the 32-bit range; the sums stop at the
    // nearest limit instead of wrapping.
    const RECT r = far->GetModelRect();
    EXPECT_EQ(r.right, INT32_MAX);
    EXPECT_EQ(r.bottom, INT32_MIN);
    m_pSurface->ActivateGroup({far});
    ASSERT_NE(far->GetWnd(), nullptr);
    RECT shown;
    GetWindowRect(far->GetWnd()->m_hWnd, &shown);
    EXPECT_GE(shown.right, shown.left);
    m_pSurface->DeactivateAll();
    // This time the window comes from the pool instead of being created, so the extreme geometry
    // meets the other path too.
    m_pSurface->ActivateGroup({far});
}

TEST_F(ManagerTest, ManyActiveModelsAreFoundByNameAndIdAfterEachSwitch)
{
    // Enough members that the manager's tables grow several times, then a small group, which
    // lets them shrink, then the large one again.
    std::vector<CControlModel*> large;
    for (int i = 0; i < 300; ++i)
    {
        CString strName;
        strName.Format("m%d", i);
        large.push_back(Model<CButtonModel>(strName.c_str()));
    }
    // Repeats the name at index 7, so 301 models are passed and 300 become active; this last one
    // stays without a window.
    large.push_back(Model<CButtonModel>("m7"));
    CButtonModel* small = Model<CButtonModel>("small");
    CControlManager* pManager = m_pSurface->GetManager();
    const auto expectLargeShown = [&]()
    {
        EXPECT_EQ(pManager->GetActive().size(), 300u);
        EXPECT_EQ(large.back()->GetWnd(), nullptr);
        for (int i = 0; i < 300; ++i)
        {
            CControlModel* pModel = large[static_cast<size_t>(i)];
            EXPECT_EQ(pManager->FindActive(pModel->GetName()), pModel) << i;
            EXPECT_EQ(pManager->FindActive(pModel->GetCtrlId()), pModel) << i;
            EXPECT_TRUE(pManager->RouteCmdMsg(pModel->GetCtrlId(), BN_CLICKED, nullptr, nullptr));
        }
        // In the second run this shows that the small group's name left the table.
        EXPECT_EQ(pManager->FindActive(CString("small")), nullptr);
    };
    m_pSurface->ActivateGroup(large);
    expectLargeShown();

    m_pSurface->DeactivateAll();
    m_pSurface->ActivateGroup({small});
    EXPECT_EQ(pManager->FindActive(CString("small")), small);
    EXPECT_EQ(pManager->FindActive(CString("m0")), nullptr);
    EXPECT_EQ(pManager->FindActive(small->GetCtrlId()), small);
    EXPECT_FALSE(pManager->RouteCmdMsg(4242, BN_CLICKED, nullptr, nullptr));

    m_pSurface->DeactivateAll();
    m_pSurface->ActivateGroup(large);
    expectLargeShown();
}
