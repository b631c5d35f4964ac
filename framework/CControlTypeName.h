#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/core/CString.h"

// The type name of a control model, kept once for every model of that name: a file may hold a
// million controls of a dozen types, and each model would otherwise carry its own copy. It reads
// as the CString it stands for; names are compared by their text, never by where they are kept.
class CControlTypeName
{
public:
    // "Control", the name of a model whose class gives none.
    CControlTypeName();
    CControlTypeName(const char* pszName);
    CControlTypeName(const CString& strName);
    CControlTypeName& operator=(const char* pszName);
    CControlTypeName& operator=(const CString& strName);

    const CString& Get() const { return *m_pName; }
    operator const CString&() const { return *m_pName; }

private:
    // The one copy of the name, made the first time it is asked for and kept for the process.
    static const CString& Intern(std::string_view name);

    const CString* m_pName;
};

// A string literal as a template argument, so that each type name is looked up only once.
template <size_t N>
struct TypeNameLiteral
{
    constexpr TypeNameLiteral(const char (&szName)[N]) { std::copy_n(szName, N, m_szName); }
    char m_szName[N];
};

// The type name of a literal, e.g. TypeNameOf<"Button">(), found once per literal.
template <TypeNameLiteral name>
const CControlTypeName& TypeNameOf()
{
    static const CControlTypeName typeName(name.m_szName);
    return typeName;
}
