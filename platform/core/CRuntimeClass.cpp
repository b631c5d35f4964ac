/*
 * Makes objects through a class's stored creation function and supplies readable class names,
 * demangled on first request and then cached by mangled name.
 */
#include "platform/core/CRuntimeClass.h"

#include "platform/core/CNeverDestroyed.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

CCmdTarget* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const char* CRuntimeClass::NameOf(const std::type_info& type)
{
    // The information of a class lives as long as the program.
    static CNeverDestroyed<std::map<std::string, std::string>> names;
    auto it = names->find(type.name());
    if (it != names->end())
        return it->second.c_str();
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Map nodes stay put as others are added, so pointers returned earlier remain valid.
    return names->emplace(type.name(), name).first->second.c_str();
}
