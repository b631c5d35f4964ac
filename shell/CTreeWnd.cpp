#include "shell/CTreeWnd.h"

#include <utility>
#include <vector>

#include "platform/core/CDC.h"
#include "shell/FaceFrame.h"
#include "shell/ShellIds.h"

namespace
{
// WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS
constexpr DWORD kTreeStyle = 0x50000027;
constexpr UINT kItemMask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
} // namespace

CTreeWnd::CTreeWnd()
    : m_pTreeCtrl(nullptr), m_hSelectedItem(nullptr), m_hFirstRootItem(nullptr), m_nBorder(10),
      m_pOwner(nullptr)
{
}

CTreeWnd::~CTreeWnd()
{
    delete m_pTreeCtrl;
    m_pTreeCtrl = nullptr;
    m_pOwner = nullptr;
    m_itemToGroup.clear();
}

void CTreeWnd::SetOwner(CWnd* pOwner)
{
    m_pOwner = pOwner;
}

CControlGroup* CTreeWnd::FindGroup(HTREEITEM hItem) const
{
    const auto it = m_itemToGroup.find(hItem);
    return it == m_itemToGroup.end() ? nullptr : it->second;
}

CControlGroup* CTreeWnd::GetSelectedGroup() const
{
    if (!m_hSelectedItem)
        return nullptr;
    return FindGroup(m_hSelectedItem);
}

void CTreeWnd::GetInnerRect(LPRECT pRect) const
{
    RECT client;
    GetClientRect(&client);
    *pRect = FaceFrameInner(client, m_nBorder);
}

int CTreeWnd::OnCreate(LPCREATESTRUCT)
{
    if (!m_pTreeCtrl)
        m_pTreeCtrl = new CTreeCtrl;
    if (!m_pTreeCtrl->Create(kTreeStyle, CRect(0, 0, 0, 0), this, IDC_GROUPTREE))
        return -1;
    // The tree control has no extended style of its own at creation; it gets the same sunken
    // edge as the event list's list box.
    m_pTreeCtrl->ModifyStyleEx(0, WS_EX_CLIENTEDGE, 0);
    return 0;
}

void CTreeWnd::OnSize(UINT, int, int)
{
    Default();
    if (!m_pTreeCtrl || !::IsWindow(m_pTreeCtrl->GetSafeHwnd()))
        return;
    CRect inner;
    GetInnerRect(&inner);
    m_pTreeCtrl->SetWindowPos(nullptr, inner.left, inner.top, inner.Width(), inner.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CTreeWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    PaintFaceFrame(pDC, client, m_nBorder);
    return TRUE;
}

void CTreeWnd::PostNcDestroy()
{
    delete m_pTreeCtrl;
    m_pTreeCtrl = nullptr;
}

void CTreeWnd::InsertGroup(CControlGroup* pGroup)
{
    if (!m_pTreeCtrl || !::IsWindow(m_pTreeCtrl->GetSafeHwnd()))
        return;
    // One redraw for the whole subtree instead of one per item.
    m_pTreeCtrl->SendMessage(WM_SETREDRAW, FALSE, 0);
    InsertGroupItem(TVI_ROOT, pGroup);
    if (m_hFirstRootItem)
    {
        // Selecting notifies at once, so OnSelChanged runs inside this call.
        if (m_pTreeCtrl->GetNextItem(nullptr, TVGN_CARET) != m_hFirstRootItem)
        {
            m_pTreeCtrl->SendMessage(TVM_SELECTITEM, TVGN_CARET,
                                     reinterpret_cast<LPARAM>(m_hFirstRootItem));
            m_hSelectedItem = m_hFirstRootItem;
            m_pTreeCtrl->SendMessage(TVM_ENSUREVISIBLE, 0,
                                     reinterpret_cast<LPARAM>(m_hFirstRootItem));
        }
    }
    m_pTreeCtrl->SendMessage(WM_SETREDRAW, TRUE, 0);
    m_pTreeCtrl->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTreeWnd::InsertGroupItem(HTREEITEM hParent, CControlGroup* pGroup)
{
    // Depth first, each group before its sub-groups and the sub-groups in file order, as a
    // recursive walk would go; the pending work is kept here rather than on the call stack,
    // since groups nest as deep as the file does.
    std::vector<std::pair<HTREEITEM, CControlGroup*>> pending{{hParent, pGroup}};
    while (!pending.empty())
    {
        const auto [hUnder, pNext] = pending.back();
        pending.pop_back();
        if (!pNext)
            continue;
        const HTREEITEM hItem = m_pTreeCtrl->InsertItem(kItemMask, pNext->GetName().c_str(), 0, 0,
                                                        0, 0, 0, hUnder, TVI_LAST);
        if (hUnder == TVI_ROOT && !m_hFirstRootItem)
            m_hFirstRootItem = hItem;
        // Sub-groups of an item that could not be inserted have nowhere to go.
        if (!hItem)
            continue;
        m_itemToGroup[hItem] = pNext;
        CControlGroupList children;
        pNext->CopyChildren(children);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(hItem, *it);
    }
}

BOOL CTreeWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == IDC_GROUPTREE && nCode == MAKELONG(static_cast<WORD>(TVN_SELCHANGED), WM_NOTIFY))
    {
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        OnSelChanged();
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTreeWnd::OnSelChanged()
{
    if (!m_pTreeCtrl)
        return;
    const HTREEITEM hCaret = m_pTreeCtrl->GetNextItem(nullptr, TVGN_CARET);
    if (hCaret == m_hSelectedItem)
        return;
    m_hSelectedItem = hCaret;
    // Posted: the switch runs after the tree's notification has returned.
    if (FindGroup(hCaret) && m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd()))
        ::PostMessage(m_pOwner->GetSafeHwnd(), WM_GROUPCHANGED, 0, 0);
}
