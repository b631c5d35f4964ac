#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"
#include "tests/support/CRecordingParent.h"

using bctest::CRecordingParent;
using bctest::Notice;

// Each test gets its own parent window, destroyed at the end, and a journal of its own.
class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTop());
        CWindowSystem::Instance().SetJournalEnabled(true);
        CWindowSystem::Instance().TakeJournal();
    }

    void TearDown() override
    {
        CWindowSystem::Instance().SetJournalEnabled(false);
        CWindowSystem::Instance().TakeJournal();
        m_parent.DestroyWindow();
    }

    HWND MakeControl(const char* pszClass, DWORD dwStyle, UINT nId, const char* pszText = "",
                     HWND hParent = nullptr)
    {
        return CreateWindowEx(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | dwStyle, 10, 10, 120,
                              60, hParent ? hParent : m_parent.GetSafeHwnd(), nId);
    }

    // How many journal entries of the kind name the window since the last call.
    static int Recorded(EChange kind, HWND hWnd)
    {
        const std::vector<JournalEntry> journal = CWindowSystem::Instance().TakeJournal();
        return static_cast<int>(std::count_if(journal.begin(), journal.end(),
                                              [&](const JournalEntry& e)
                                              { return e.kind == kind && e.hWnd == hWnd; }));
    }

    static void ForgetJournal() { CWindowSystem::Instance().TakeJournal(); }

    CRecordingParent m_parent;
};
