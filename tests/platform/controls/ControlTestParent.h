#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

// A top-level window that writes down, in order, every command notification its child
// controls send it, as the control surface hears them.
class CRecordingParent : public CWnd
{
public:
    struct Note
    {
        UINT nId;
        int nCode;
        HWND hSender;
    };

    std::vector<Note> m_notes;
    // Run inside the parent's handler of every notification, after it is written down.
    std::function<void(const Note&)> m_onNote;

    BOOL CreateTop(const char* pszClass = kDefaultWndClass)
    {
        return CreateEx(0, pszClass, "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                        0);
    }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Note& note : m_notes)
            codes.push_back(note.nCode);
        return codes;
    }

    std::vector<int> CodesFrom(UINT nId) const
    {
        std::vector<int> codes;
        for (const Note& note : m_notes)
        {
            if (note.nId == nId)
                codes.push_back(note.nCode);
        }
        return codes;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_hSender = reinterpret_cast<HWND>(lParam);
        return CWnd::OnCommand(wParam, lParam);
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO*) override
    {
        m_notes.push_back(Note{nID, nCode, m_hSender});
        if (m_onNote)
            m_onNote(m_notes.back());
        return TRUE;
    }

private:
    HWND m_hSender = nullptr;
};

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
