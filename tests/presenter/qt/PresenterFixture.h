#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"
#include "platform/core/WinApi.h"
#include "presenter/qt/CQtPresenter.h"

// A top-level window that notes every notification its children route to OnCmdMsg, and every
// key that passes it on the way to the focus window.
class CNotedWnd : public CWnd
{
public:
    struct Notification
    {
        UINT nID;
        int nCode;
        bool operator==(const Notification&) const = default;
    };
    std::vector<Notification> notifications;
    std::vector<UINT> keysDown;
    // Runs inside OnCmdMsg, for tests of what a handler may do.
    std::function<void(UINT nID, int nCode)> fnOnCmdMsg;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (pHandlerInfo)
            return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        notifications.push_back({nID, nCode});
        if (fnOnCmdMsg)
            fnOnCmdMsg(nID, nCode);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            keysDown.push_back(static_cast<UINT>(pMsg->wParam));
        return FALSE;
    }
    int CountOf(int nCode) const
    {
        int n = 0;
        for (const Notification& note : notifications)
            n += note.nCode == nCode ? 1 : 0;
        return n;
    }
};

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
        ASSERT_TRUE(m_top.CreateEx(0, nullptr, "Seam", WS_OVERLAPPED | WS_VISIBLE, 100, 80, 400,
                                   300, nullptr, 0));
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

    template <typename TWidget>
    TWidget* WidgetOf(HWND hWnd) const
    {
        return qobject_cast<TWidget*>(m_pPresenter->WidgetOf(hWnd));
    }

    CNotedWnd m_top;
    std::unique_ptr<CQtPresenter> m_pPresenter;
};
