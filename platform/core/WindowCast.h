#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/core/CWnd.h"

// dynamic_cast<T*>(pWnd), with the answer for the object's dynamic type remembered: code that
// asks again and again about objects of one class (a click asks for its child frame's main
// frame and the frame's active child) pays for the search through the class tree once, and
// then for reading the object's type. The key is the type the object has at the time of the
// call, so an object in its constructor or destructor is answered as dynamic_cast answers it.
template <class T>
T* WindowCast(CWnd* pWnd)
{
    static_assert(std::is_base_of_v<CWnd, T> && !std::is_same_v<CWnd, T>);
    if (!pWnd)
        return nullptr;
    thread_local const std::type_info* pLastType = nullptr;
    thread_local bool bLastIsKind = false;
    const std::type_info* pType = &typeid(*pWnd);
    if (pType != pLastType)
    {
        bLastIsKind = dynamic_cast<T*>(pWnd) != nullptr;
        pLastType = pType;
    }
    return bLastIsKind ? static_cast<T*>(pWnd) : nullptr;
}
