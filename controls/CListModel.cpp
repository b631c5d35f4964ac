#include "controls/CListModel.h"

CListModel::CListModel(const CControlTypeName& type, const ListMessages& messages,
                       int nSelChangeCode, const char* pszEvent)
    : CControlModel(type), m_nSelectedIndex(-1), m_messages(messages),
      m_nSelChangeCode(nSelChangeCode), m_pszEvent(pszEvent)
{
}

CListModel::~CListModel() = default;

void CListModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    Fill();
    ApplyVisibility();
}

BOOL CListModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId || nCode != m_nSelChangeCode)
        return FALSE;
    if (TakeSelection(m_pWnd, m_messages, m_nSelectedIndex))
        RaiseEvent(m_pszEvent);
    return TRUE;
}

void CListModel::AddItem(const CString& strItem)
{
    m_items.push_back(strItem);
    ApplyToWnd();
}

void CListModel::AddItems(const CStringList& items)
{
    // One allocation for the whole list. It also keeps the model's own list, when that is what is
    // given, from moving while it is read: it is walked to its first end only.
    m_items.reserve(m_items.size() + items.size());
    const size_t nCount = items.size();
    for (size_t i = 0; i < nCount; ++i)
        AddItem(items[i]);
    ApplyToWnd();
}

void CListModel::AddItems(CStringList&& items)
{
    if (!m_items.empty() || HasLiveWnd() || &items == &m_items)
    {
        AddItems(static_cast<const CStringList&>(items));
        return;
    }
    m_items = std::move(items);
    ApplyToWnd();
}

void CListModel::SetSelectedIndex(int nIndex)
{
    if (!IsSelectableIndex(nIndex, m_items))
        return;
    m_nSelectedIndex = nIndex;
    ApplyToWnd();
}

void CListModel::Fill()
{
    if (HasLiveWnd())
        FillList(m_pWnd, m_items, m_nSelectedIndex, m_messages);
}
