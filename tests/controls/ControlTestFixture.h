#pragma once

// Drives control models as the control manager and a person do: a window object from the type
// registry (or one given by the test), CreateWnd on a host window that routes notifications to
// the models, ApplyToWnd, then input through CInput. Hidden groups are imitated by Deactivate,
// which parks or hides the window and pools it as the manager does.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/CControlModel.h"
#include "framework/CControlTypeRegistry.h"
#include "framework/CWindowPool.h"
#include "platform/controls/HostedControls.h"
#include "platform/core/CFont.h"
#include "platform/core/CInput.h"
#include "tests/support/CModelHost.h"

namespace bctest
{
class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxEnableControlContainer();
        ASSERT_TRUE(m_host.CreateTop());
        ASSERT_TRUE(m_font.CreatePointFont(80, "MS Sans Serif"));
    }

    void TearDown() override
    {
        // The test's models are gone by now: nothing may reach them while windows go.
        m_host.m_models.clear();
        m_pPool.reset();
        m_owned.clear();
        m_host.DestroyWindow();
    }

    // A window object of the test's own class (a spy, say) that lives as long as the fixture.
    template <typename T>
    T& MakeWnd()
    {
        T* p = new T;
        m_owned.emplace_back(p);
        return *p;
    }

    // Shows the model, as the manager does: pWnd when the test gives one (made by MakeWnd),
    // else a pooled window of its type, else a new one from the registry; CreateWnd when the
    // window object has no window yet; ApplyToWnd.
    void Activate(CControlModel& model, CWnd* pWnd = nullptr)
    {
        CWnd* pUse = pWnd;
        if (!pUse)
        {
            pUse = m_pPool->Take(model.GetType());
            if (!pUse)
                pUse = m_registry.NewWnd(model.GetType());
            m_owned.emplace_back(pUse);
        }
        model.AttachWnd(pUse);
        model.AttachFont(&m_font);
        if (!::IsWindow(pUse->GetSafeHwnd()))
            model.CreateWnd(&m_host, m_nNextId++);
        model.ApplyToWnd();
        m_host.m_models.push_back(&model);
    }

    // Takes the window away as the manager does when another group is shown, and pools it.
    void Deactivate(CControlModel& model)
    {
        CWnd* pWnd = model.GetWnd();
        model.DetachWnd();
        std::erase(m_host.m_models, &model);
        if (model.GetType() == "WebBrowser")
            ParkOffScreen(pWnd);
        else
        {
            if (model.GetType() == "Button")
                pWnd->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            HideIfVisible(pWnd);
        }
        for (auto& p : m_owned)
            if (p.get() == pWnd)
            {
                p.release();
                m_pPool->Put(model.GetType(), pWnd);
                break;
            }
        std::erase(m_owned, nullptr);
    }

    static HWND Hwnd(const CControlModel& model)
    {
        return model.GetWnd() ? model.GetWnd()->GetSafeHwnd() : nullptr;
    }

    CModelHost m_host;
    CFont m_font;
    CControlTypeRegistry m_registry;
    UINT m_nNextId = 10000;

private:
    std::vector<std::unique_ptr<CWnd>> m_owned;
    std::unique_ptr<CWindowPool> m_pPool = std::make_unique<CWindowPool>();
};
} // namespace bctest
