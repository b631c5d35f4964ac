#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "definitions/CDefinitionLoader.h"
#include "framework/CControlGroup.h"
#include "framework/CControlModel.h"

namespace loadertest
{

// A file of the given bytes in the test's temporary folder, removed again with this object.
class CTempFile
{
public:
    explicit CTempFile(const std::string& strBytes)
    {
        static int s_nCount = 0;
        m_strPath.Format("%sbc-definition-%d-%d.xml", testing::TempDir().c_str(),
                         static_cast<int>(getpid()), ++s_nCount);
        std::FILE* pFile = std::fopen(m_strPath.c_str(), "wb");
        if (pFile)
        {
            std::fwrite(strBytes.data(), 1, strBytes.size(), pFile);
            std::fclose(pFile);
        }
    }
    ~CTempFile() { std::remove(m_strPath.c_str()); }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    const CString& GetPath() const { return m_strPath; }

private:
    CString m_strPath;
};

// What one Load gave, owned as the control window owns it: the groups go first, then the
// models.
struct CLoaded
{
    CLoaded() = default;
    CLoaded(const CLoaded&) = delete;
    CLoaded& operator=(const CLoaded&) = delete;
    ~CLoaded()
    {
        for (CControlGroup* pGroup : m_groups)
            delete pGroup;
        for (CControlModel* pModel : m_models)
            delete pModel;
    }

    void LoadFile(const CString& strPath)
    {
        CDefinitionLoader loader;
        m_bResult = loader.Load(strPath, m_groups, m_models);
    }

    void LoadText(const std::string& strBytes)
    {
        CTempFile file(strBytes);
        LoadFile(file.GetPath());
    }

    // The first model of that name, cast to the type the test expects; null when there is none
    // or it has another type.
    template <class TModel = CControlModel>
    TModel* Find(const char* pszName) const
    {
        for (CControlModel* pModel : m_models)
            if (pModel && pModel->GetName() == pszName)
                return dynamic_cast<TModel*>(pModel);
        return nullptr;
    }

    CStringList ModelNames() const
    {
        CStringList names;
        for (CControlModel* pModel : m_models)
            names.push_back(pModel->GetName());
        return names;
    }

    bool m_bResult = false;
    CControlGroupList m_groups;
    CControlModelList m_models;
};

inline CStringList GroupNames(const CControlGroupList& groups)
{
    CStringList names;
    for (const CControlGroup* pGroup : groups)
        names.push_back(pGroup->GetName());
    return names;
}

inline CStringList ChildNames(const CControlGroup& group)
{
    CControlGroupList children;
    group.CopyChildren(children);
    return GroupNames(children);
}

inline CStringList MemberNames(const CControlGroup& group)
{
    CControlModelList members;
    group.CopyMembers(members);
    CStringList names;
    for (const CControlModel* pModel : members)
        names.push_back(pModel->GetName());
    return names;
}

// A definition with one group "G" whose controls are the given elements.
inline std::string OneGroup(const std::string& strControls)
{
    return "<ControlWnd><ControlGroups><ControlGroup Name=\"G\"><Controls>" + strControls +
           "</Controls></ControlGroup></ControlGroups></ControlWnd>";
}

} // namespace loadertest
