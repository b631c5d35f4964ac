#include "framework/CControlTypeName.h"

#include <mutex>
#include <unordered_set>

CControlTypeName::CControlTypeName() : m_pName(&TypeNameOf<"Control">().Get()) {}

CControlTypeName::CControlTypeName(const char* pszName)
    : m_pName(&Intern(pszName ? std::string_view(pszName) : std::string_view()))
{
}

CControlTypeName::CControlTypeName(const CString& strName) : m_pName(&Intern(strName)) {}

CControlTypeName& CControlTypeName::operator=(const char* pszName)
{
    m_pName = &Intern(pszName ? std::string_view(pszName) : std::string_view());
    return *this;
}

CControlTypeName& CControlTypeName::operator=(const CString& strName)
{
    m_pName = &Intern(strName);
    return *this;
}

const CString& CControlTypeName::Intern(std::string_view name)
{
    struct Table
    {
        std::mutex mutex;
        // Nodes stay where they are as the set grows, so the names handed out stay valid.
        std::unordered_set<CString, std::hash<std::string>> names;
    };
    // Never destroyed: a model destroyed late in the process's exit still reads its name.
    static Table* pTable = new Table;
    const std::lock_guard<std::mutex> lock(pTable->mutex);
    return *pTable->names.emplace(name).first;
}
