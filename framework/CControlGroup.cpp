#include "framework/CControlGroup.h"

#include <new>
#include <utility>
#include <vector>

CControlGroup::CControlGroup() = default;

CControlGroup::~CControlGroup()
{
    m_members.clear();
    // The whole subtree goes with its root. Each group is emptied of its children before it is
    // deleted, so deleting stays flat however deep the groups of a file are nested.
    // The list of children becomes the list of groups left to delete, taken last first; only
    // growing it may need memory, and when none is left the group is deleted with its own
    // subtree instead, which deletes in the same way.
    std::vector<CControlGroup*> pending = std::move(m_children);
    m_children.clear();
    while (!pending.empty())
    {
        CControlGroup* pGroup = pending.back();
        pending.pop_back();
        if (!pGroup)
            continue;
        try
        {
            pending.insert(pending.end(), pGroup->m_children.begin(), pGroup->m_children.end());
            pGroup->m_children.clear();
        }
        catch (const std::bad_alloc&)
        {
        }
        delete pGroup;
    }
}

void CControlGroup::SetName(const CString& strName)
{
    m_strName = strName;
}

void CControlGroup::AddChild(CControlGroup* pChild)
{
    // Room for a few at once, as for the members below.
    if (m_children.capacity() == 0)
        m_children.reserve(4);
    m_children.push_back(pChild);
}

void CControlGroup::AddMember(CControlModel* pModel)
{
    // A group of a file holds a handful of controls or more: room for a dozen or so at once spares
    // the reallocations of growing one by one, on the thread that hands a load's models over.
    if (m_members.capacity() == 0)
        m_members.reserve(16);
    m_members.push_back(pModel);
}

void CControlGroup::CopyChildren(CControlGroupList& children) const
{
    // Assignment overwrites in place, drops surplus entries and appends missing ones; a group's
    // own list copied onto itself stays as it is.
    if (&children != &m_children)
        children = m_children;
}

void CControlGroup::CopyMembers(CControlModelList& members) const
{
    if (&members != &m_members)
        members = m_members;
}
