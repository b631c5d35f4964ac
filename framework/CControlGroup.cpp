#include "framework/CControlGroup.h"

CControlGroup::CControlGroup() = default;

CControlGroup::~CControlGroup()
{
    m_members.clear();
    for (CControlGroup* pChild : m_children)
        delete pChild;
    m_children.clear();
}

void CControlGroup::SetName(const CString& strName)
{
    m_strName = strName;
}

void CControlGroup::AddChild(CControlGroup* pChild)
{
    m_children.push_back(pChild);
}

void CControlGroup::AddMember(CControlModel* pModel)
{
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
