#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/controls/StandardClasses.h"
#include "platform/core/CWnd.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"
#include "tests/support/CRecordingParent.h"

// A presenter started before the windows exist, so every widget is made from the journal, and a
// top-level window at a fixed place. Each test destroys what it made.
class PresenterFixture : public ::testing::Test
{
protected:
    static constexpr UINT kButtonId = 11;
    static constexpr UINT kEditId = 12;
    static constexpr UINT kListId = 13;

    void SetUp() override
    {
        m_pPresenter = std::make_unique<CQtPresenter>();
        ASSERT_TRUE(m_top.CreateTop({100, 80, 500, 380}, kDefaultWndClass, "Seam"));
    }

    void TearDown() override
    {
        m_top.DestroyWindow();
        m_pPresenter->Sync();
        EXPECT_EQ(m_pPresenter->WidgetOf(m_top.m_hWnd), nullptr);
        m_pPresenter.reset();
        // Widgets that went during an input call are deleted once Qt is back in its loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    HWND MakeChild(const char* pszClass, const char* pszText, DWORD dwStyle, UINT nID,
                   RECT r = {10, 10, 110, 34}, DWORD dwExStyle = 0, HWND hParent = nullptr)
    {
        return CreateWindowEx(dwExStyle, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, r.left,
                              r.top, r.right - r.left, r.bottom - r.top,
                              hParent ? hParent : m_top.m_hWnd, nID);
    }

    // The top window's notifications so far, as routed: control and code.
    struct Notification
    {
        UINT nID;
        int nCode;
        bool operator==(const Notification&) const = default;
    };
    std::vector<Notification> Notifications() const
    {
        std::vector<Notification> notifications;
        for (const bctest::Notice& notice : m_top.Routed())
            notifications.push_back({notice.nId, notice.nRoutedCode});
        return notifications;
    }

    template <typename TWidget>
    TWidget* WidgetOf(HWND hWnd) const
    {
        return qobject_cast<TWidget*>(m_pPresenter->WidgetOf(hWnd));
    }

    bctest::CRecordingParent m_top;
    std::unique_ptr<CQtPresenter> m_pPresenter;
};
