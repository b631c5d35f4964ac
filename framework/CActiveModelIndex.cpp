#include "framework/CActiveModelIndex.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "framework/CControlModel.h"

namespace
{
constexpr size_t kSmallestTable = 16;
} // namespace

size_t CActiveModelIndex::HashOf(const CString& strName)
{
    return std::hash<std::string_view>()(std::string_view(strName));
}

size_t CActiveModelIndex::NameSlotOf(const CString& strName, size_t nHash) const
{
    const size_t nMask = m_names.size() - 1;
    for (size_t i = nHash & nMask;; i = (i + 1) & nMask)
    {
        const NameSlot& slot = m_names[i];
        if (!slot.pModel || (slot.nHash == nHash && slot.pModel->GetName() == strName))
            return i;
    }
}

size_t CActiveModelIndex::IdSlotOf(UINT nId) const
{
    // IDs are handed out one after the other, so they fill neighbouring slots and never collide.
    const size_t nMask = m_ids.size() - 1;
    for (size_t i = nId & nMask;; i = (i + 1) & nMask)
    {
        const IdSlot& slot = m_ids[i];
        if (!slot.pModel || slot.nId == nId)
            return i;
    }
}

void CActiveModelIndex::Reserve(size_t nModels)
{
    Grow(nModels);
}

void CActiveModelIndex::Grow(size_t nEntries)
{
    // At most half of the slots in use, so that a probe ends soon.
    if (nEntries * 2 <= m_names.size())
        return;
    size_t nSize = kSmallestTable;
    while (nSize < nEntries * 2)
        nSize *= 2;
    std::vector<NameSlot> names(nSize);
    std::vector<IdSlot> ids(nSize);
    std::swap(names, m_names);
    std::swap(ids, m_ids);
    for (const NameSlot& slot : names)
    {
        if (slot.pModel)
            m_names[NameSlotOf(slot.pModel->GetName(), slot.nHash)] = slot;
    }
    for (const IdSlot& slot : ids)
    {
        if (slot.pModel)
            m_ids[IdSlotOf(slot.nId)] = slot;
    }
}

void CActiveModelIndex::SetName(CControlModel* pModel)
{
    Grow(m_nNames + 1);
    const size_t nHash = HashOf(pModel->GetName());
    NameSlot& slot = m_names[NameSlotOf(pModel->GetName(), nHash)];
    if (!slot.pModel)
        ++m_nNames;
    slot = NameSlot{nHash, pModel};
}

void CActiveModelIndex::SetId(UINT nId, CControlModel* pModel)
{
    Grow(m_nIds + 1);
    IdSlot& slot = m_ids[IdSlotOf(nId)];
    if (!slot.pModel)
        ++m_nIds;
    slot = IdSlot{nId, pModel};
}

CControlModel* CActiveModelIndex::FindName(const CString& strName) const
{
    if (m_names.empty())
        return nullptr;
    return m_names[NameSlotOf(strName, HashOf(strName))].pModel;
}

void CActiveModelIndex::PrefetchName(const CString& strName) const
{
    if (!m_names.empty())
        __builtin_prefetch(&m_names[HashOf(strName) & (m_names.size() - 1)]);
}

CControlModel* CActiveModelIndex::FindId(UINT nId) const
{
    if (m_ids.empty())
        return nullptr;
    return m_ids[IdSlotOf(nId)].pModel;
}

void CActiveModelIndex::Clear()
{
    // Tables much larger than what they held (a large group gave way to small ones) are let go,
    // so that emptying costs what was in them rather than the largest group ever shown.
    if ((m_nNames + m_nIds) * 4 < m_names.size())
    {
        m_names = std::vector<NameSlot>();
        m_ids = std::vector<IdSlot>();
    }
    else
    {
        std::fill(m_names.begin(), m_names.end(), NameSlot{});
        std::fill(m_ids.begin(), m_ids.end(), IdSlot{});
    }
    m_nNames = 0;
    m_nIds = 0;
}
