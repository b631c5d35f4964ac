/*
 * Writes group files and drives the program through a session driver. Opening a file starts the
 * application only while no main frame is held, and keeps the frame for later calls. The tree and
 * its groups are looked up afresh on each call, so they follow whichever child frame is active.
 * Selecting a group or searching for a button needs a successful open first.
 */
#include "bench/BenchSession.h"

#include <cstdio>

#include "platform/controls/CTreeCtrl.h"
#include "shell/CChildFrame.h"
#include "shell/CChildView.h"
#include "shell/CControlWnd.h"
#include "shell/CMainFrame.h"
#include "shell/CTreeWnd.h"

std::string WriteGroupsFile(const std::string& strDirectory,
                            const std::vector<std::pair<std::string, int>>& groups)
{
    // The groups form the name, so files of different sizes can share a folder: A with 10 and B
    // with 20 give groups-A10-B20.xml.
    std::string strPath = strDirectory + "/groups";
    for (const auto& [strName, nButtons] : groups)
        strPath += "-" + strName + std::to_string(nButtons);
    strPath += ".xml";
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return std::string();
    std::fprintf(pFile, "<ControlWnd>\n  <ControlGroups>\n");
    for (const auto& [strName, nButtons] : groups)
    {
        std::fprintf(pFile, "    <ControlGroup Name=\"%s\">\n      <Controls>\n", strName.c_str());
        // Ten buttons a row, 88 apart across and 30 down: button 23 lands in column 3 of row 2, at
        // X 272 and Y 68.
        for (int i = 0; i < nButtons; ++i)
            std::fprintf(pFile,
                         "        <Button Name=\"%s%d\" Text=\"%s %d\" LocationX=\"%d\" "
                         "LocationY=\"%d\" SizeWidth=\"80\" SizeHeight=\"24\"/>\n",
                         strName.c_str(), i, strName.c_str(), i, 8 + (i % 10) * 88,
                         8 + (i / 10) * 30);
        std::fprintf(pFile, "      </Controls>\n    </ControlGroup>\n");
    }
    std::fprintf(pFile, "  </ControlGroups>\n</ControlWnd>\n");
    // Buffered data may be written only on closing, so a failed close counts as a failed write.
    return std::fclose(pFile) == 0 ? strPath : std::string();
}

bool CBenchSession::Open(const std::string& strPath)
{
    if (!m_pMainFrame)
        m_pMainFrame = m_driver.Start();
    return m_pMainFrame && m_driver.OpenFile(strPath.c_str()) && Tree();
}

CTreeCtrl* CBenchSession::Tree() const
{
    auto* pChild =
        m_pMainFrame ? dynamic_cast<CChildFrame*>(m_pMainFrame->MDIGetActive()) : nullptr;
    CControlWnd* pControlWnd = pChild ? pChild->GetView()->GetControlWnd() : nullptr;
    return pControlWnd && pControlWnd->GetTreeWnd() ? pControlWnd->GetTreeWnd()->GetTreeCtrl()
                                                    : nullptr;
}

std::vector<HTREEITEM> CBenchSession::Groups() const
{
    std::vector<HTREEITEM> items;
    CTreeCtrl* pTree = Tree();
    for (HTREEITEM h = pTree ? pTree->GetRootItem() : nullptr; h; h = pTree->GetNextSiblingItem(h))
        items.push_back(h);
    return items;
}

void CBenchSession::Select(HTREEITEM hItem)
{
    m_driver.SelectTreeItem(Tree()->GetSafeHwnd(), hItem);
}

HWND CBenchSession::Button(const char* pszCaption) const
{
    // Walks the window tree with an explicit stack; a hidden window with the caption does not
    // match, but its children are still searched.
    std::vector<HWND> stack{m_pMainFrame->GetSafeHwnd()};
    while (!stack.empty())
    {
        const HWND h = stack.back();
        stack.pop_back();
        if (::GetWindowText(h) == pszCaption && ::IsWindowVisible(h))
            return h;
        for (HWND hChild = ::GetWindow(h, GW_CHILD); hChild;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            stack.push_back(hChild);
    }
    return nullptr;
}

const char* CBenchSession::OpenAndVisitBoth(const std::string& strPath,
                                            std::vector<HTREEITEM>& groups)
{
    if (!Open(strPath) || Groups().size() != 2)
        return "the file did not open";
    groups = Groups();
    Select(groups[1]);
    // Both captions are tested, as finding B alone would also succeed if A's buttons had stayed on
    // screen.
    const bool bShowsB = Button("B 0") && !Button("A 0");
    Select(groups[0]);
    if (!bShowsB || !Button("A 0") || Button("B 0"))
        return "selecting a group does not switch";
    return nullptr;
}

size_t CBenchSession::WindowCount() const
{
    size_t nCount = 0;
    std::vector<HWND> stack{m_pMainFrame ? m_pMainFrame->GetSafeHwnd() : nullptr};
    while (!stack.empty())
    {
        const HWND h = stack.back();
        stack.pop_back();
        // Without a main frame the stack starts with a null handle, skipped here, so the count is
        // 0.
        if (!h)
            continue;
        ++nCount;
        for (HWND hChild = ::GetWindow(h, GW_CHILD); hChild;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            stack.push_back(hChild);
    }
    return nCount;
}
