#pragma once

#include <vector>

#include "framework/CControlModel.h"
#include "platform/core/CString.h"

class CControlGroup;
using CControlGroupList = std::vector<CControlGroup*>;

// One named group of a definition file: its child groups (owned) and its member controls (not
// owned: the control window's list of all models owns them), both in file order.
class CControlGroup
{
public:
    CControlGroup();
    // Deletes the child groups, and with them the whole subtree; never the member models.
    ~CControlGroup();
    CControlGroup(const CControlGroup&) = delete;
    CControlGroup& operator=(const CControlGroup&) = delete;

    void SetName(const CString& strName);
    const CString& GetName() const { return m_strName; }

    // The group takes ownership of pChild.
    void AddChild(CControlGroup* pChild);
    void AddMember(CControlModel* pModel);

    // Make the caller's list an element-by-element copy of the children or members, in order;
    // what it held before is overwritten. The copy owns nothing.
    void CopyChildren(CControlGroupList& children) const;
    void CopyMembers(CControlModelList& members) const;

private:
    CString m_strName;
    CControlGroupList m_children; // owned
    CControlModelList m_members;  // not owned
};
