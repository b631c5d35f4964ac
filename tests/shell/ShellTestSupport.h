#pragma once

// A fresh application with its main frame for every test, the headless person who answers its
// dialogs and menus, and small helpers that read what a person would see: the event list, the
// tree, the window count.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

#include "framework/CControlModel.h"
#include "framework/CControlSurface.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/core/CCmdUI.h"
#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/frames/AfxRes.h"
#include "platform/headless/CHeadlessServices.h"
#include "resources/ProgramResources.h"
#include "shell/CChildFrame.h"
#include "shell/CChildView.h"
#include "shell/CControlHostApp.h"
#include "shell/CControlWnd.h"
#include "shell/CListWnd.h"
#include "shell/CMainFrame.h"
#include "shell/CTreeWnd.h"
#include "shell/ShellIds.h"
#include "tests/support/WindowGeometry.h"

namespace shelltest
{
using bctest::RectInParent;

// Two top-level groups of plain controls; B has a sub-group of its own.
inline constexpr const char* kTwoGroups = R"(<?xml version="1.0"?>
<ControlWnd>
  <ControlGroups>
    <ControlGroup Name="A">
      <Controls>
        <Button Name="a1" Text="One" LocationX="8" LocationY="8" SizeWidth="80" SizeHeight="24"/>
        <Button Name="a2" Text="Two" LocationX="8" LocationY="40" SizeWidth="80" SizeHeight="24"/>
        <Label Name="l1" Text="Label" LocationX="8" LocationY="72" SizeWidth="80" SizeHeight="20"/>
      </Controls>
    </ControlGroup>
    <ControlGroup Name="B">
      <ControlGroups>
        <ControlGroup Name="B1">
          <Controls>
            <Button Name="b1sub" Text="Sub" LocationX="8" LocationY="8" SizeWidth="80" SizeHeight="24"/>
          </Controls>
        </ControlGroup>
      </ControlGroups>
      <Controls>
        <Button Name="b1" Text="B" LocationX="8" LocationY="8" SizeWidth="80" SizeHeight="24"/>
        <Label Name="l2" Text="Two" LocationX="8" LocationY="40" SizeWidth="80" SizeHeight="20"/>
        <Label Name="l3" Text="Three" LocationX="8" LocationY="72" SizeWidth="80" SizeHeight="20"/>
      </Controls>
    </ControlGroup>
  </ControlGroups>
</ControlWnd>
)";

class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_topLevelBefore = CWindowSystem::Instance().TopLevelWindows();
        m_pApp = std::make_unique<CControlHostApp>();
        ASSERT_TRUE(m_pApp->InitApplication());
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pMain = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
        ASSERT_NE(m_pMain, nullptr);
        m_hMain = m_pMain->GetSafeHwnd();
        m_services.Pump();
    }

    void TearDown() override
    {
        for (UINT nKey : {VK_SHIFT, VK_CONTROL, VK_MENU})
        {
            if (CInput::IsKeyDown(nKey))
                CInput::KeyUp(nKey);
        }
        m_pApp.reset();
        m_services.Pump();
        // Every window of the test went with the application.
        EXPECT_EQ(CWindowSystem::Instance().TopLevelWindows(), m_topLevelBefore);
        EXPECT_FALSE(IsWindow(m_hMain));
        std::error_code error;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, error);
    }

    // A definition file of the test's own, in a folder of the test's own that no other test
    // process (of this run or of another checkout's) can share, removed when the test ends.
    CString WriteFile(const char* pszName, const char* pszText)
    {
        if (m_folder.empty())
        {
            std::string strTemplate = ::testing::TempDir() + "bc-shell-XXXXXX";
            if (!mkdtemp(strTemplate.data()))
            {
                ADD_FAILURE() << "no folder for the test's files";
                return "";
            }
            m_folder = strTemplate;
        }
        const std::filesystem::path path = m_folder / pszName;
        std::ofstream(path, std::ios::binary) << pszText;
        return path.string();
    }

    static CString Example(const char* pszName)
    {
        return CString(BC_SOURCE_DIR) + "/examples/" + pszName;
    }

    // "Open XML file" as a person does it: the command, then the path in the file dialog.
    CChildFrame* Open(const CString& strPath)
    {
        const CChildFrame* pBefore = ActiveChild();
        m_services.QueueFileDialogPath(strPath);
        EXPECT_TRUE(CInput::Command(m_hMain, ID_FILE_OPEN));
        CChildFrame* pChild = ActiveChild();
        return pChild != pBefore ? pChild : nullptr;
    }

    CChildFrame* ActiveChild() const { return dynamic_cast<CChildFrame*>(m_pMain->MDIGetActive()); }

    static CControlWnd* ControlWnd(CChildFrame* pChild)
    {
        return pChild ? pChild->GetView()->GetControlWnd() : nullptr;
    }
    static HWND ViewOf(CChildFrame* pChild) { return pChild->GetView()->GetSafeHwnd(); }
    static HWND TreeCtrlOf(CChildFrame* pChild)
    {
        return ControlWnd(pChild)->GetTreeWnd()->GetTreeCtrl()->GetSafeHwnd();
    }
    static HWND ListBoxOf(CChildFrame* pChild)
    {
        return GetDlgItem(ControlWnd(pChild)->GetListWnd()->GetSafeHwnd(), IDC_EVENTLIST);
    }

    static std::vector<CString> Lines(CChildFrame* pChild)
    {
        const HWND hList = ListBoxOf(pChild);
        std::vector<CString> lines;
        const int n = static_cast<int>(SendMessage(hList, LB_GETCOUNT));
        for (int i = 0; i < n; ++i)
        {
            CString strLine(static_cast<size_t>(SendMessage(hList, LB_GETTEXTLEN, i)) + 1, '\0');
            SendMessage(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(strLine.data()));
            strLine.resize(strLine.find('\0'));
            lines.push_back(strLine);
        }
        return lines;
    }

    // The window of the shown control named pszName; null while it is not shown.
    static HWND ControlHwnd(CChildFrame* pChild, const char* pszName)
    {
        for (CControlModel* pModel : ControlWnd(pChild)->GetControls())
        {
            if (pModel->GetName() == pszName)
                return pModel->GetWnd() ? pModel->GetWnd()->GetSafeHwnd() : nullptr;
        }
        return nullptr;
    }

    // The tree item labelled pszText (depth first), null when there is none.
    static HTREEITEM FindItem(HWND hTree, const char* pszText)
    {
        std::vector<HTREEITEM> pending{
            reinterpret_cast<HTREEITEM>(SendMessage(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0))};
        while (!pending.empty())
        {
            const HTREEITEM hItem = pending.back();
            pending.pop_back();
            if (!hItem)
                continue;
            CString strText;
            SendMessage(hTree, TVM_BC_GETITEMTEXT, reinterpret_cast<WPARAM>(hItem),
                        reinterpret_cast<LPARAM>(&strText));
            if (strText == pszText)
                return hItem;
            pending.push_back(reinterpret_cast<HTREEITEM>(
                SendMessage(hTree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(hItem))));
            pending.push_back(reinterpret_cast<HTREEITEM>(
                SendMessage(hTree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(hItem))));
        }
        return nullptr;
    }

    bool SelectGroup(CChildFrame* pChild, const char* pszGroup)
    {
        const HWND hTree = TreeCtrlOf(pChild);
        const HTREEITEM hItem = FindItem(hTree, pszGroup);
        return hItem && CInput::SelectTreeItem(hTree, hItem);
    }

    // A context-menu command chosen from the menu asked for with the mouse on hWnd.
    bool ChooseFromContextMenu(HWND hWnd, UINT nCommand)
    {
        const size_t nMenus = m_services.PopupMenus().size();
        m_services.QueuePopupMenuAnswer(nCommand);
        CRect rect;
        GetWindowRect(hWnd, &rect);
        CInput::ContextMenu(hWnd, rect.left + 5, rect.top + 5);
        return m_services.PopupMenus().size() == nMenus + 1 &&
               m_services.PopupMenus().back().nChosen == nCommand;
    }

    // "Show CWnd Count" from the context menu of hWnd; -1 when no message box came.
    int ShowCount(HWND hWnd)
    {
        const size_t nBoxes = m_services.MessageBoxes().size();
        if (!ChooseFromContextMenu(hWnd, ID_SHOW_CWND_COUNT) ||
            m_services.MessageBoxes().size() != nBoxes + 1)
            return -1;
        int n = -1;
        std::sscanf(m_services.MessageBoxes().back().strText.c_str(),
                    "Total CWnd Count for CChildView: %d", &n);
        return n;
    }

    CHeadlessServices m_services;
    std::unique_ptr<CControlHostApp> m_pApp;
    CMainFrame* m_pMain = nullptr;
    HWND m_hMain = nullptr;

private:
    std::vector<HWND> m_topLevelBefore;
    std::filesystem::path m_folder;
};
} // namespace shelltest

inline void PrintTo(const CString& str, std::ostream* os)
{
    *os << '"' << str << '"';
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
