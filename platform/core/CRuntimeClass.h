#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/core/CWnd.h"

// Run-time class information: the class's name and, for a dynamically creatable class, a way
// to make a new object of it on the heap without naming the class at the call site. The frame
// classes use it to create the program's child frames.
class CRuntimeClass
{
public:
    using PFNCREATE = CCmdTarget* (*)();

    const char* m_lpszClassName = nullptr;
    PFNCREATE m_pfnCreateObject = nullptr;

    bool IsDynamicallyCreatable() const { return m_pfnCreateObject != nullptr; }
    // A new object made with new, or null when the class cannot be made that way.
    CCmdTarget* CreateObject() const;

    // The information of class T. T is dynamically creatable when it can be made with no
    // arguments.
    template <typename T>
    static const CRuntimeClass* Of();

private:
    static const char* NameOf(const std::type_info& type);

    template <typename T>
    static CCmdTarget* Make()
    {
        return new T;
    }
};

template <typename T>
const CRuntimeClass* CRuntimeClass::Of()
{
    static_assert(std::is_base_of_v<CCmdTarget, T>, "run-time classes are command targets");
    static const CRuntimeClass info = []
    {
        CRuntimeClass rc;
        rc.m_lpszClassName = NameOf(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            rc.m_pfnCreateObject = &Make<T>;
        return rc;
    }();
    return &info;
}

#define RUNTIME_CLASS(class_name) (CRuntimeClass::Of<class_name>())
