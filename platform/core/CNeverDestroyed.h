#pragma once

#include <new>
#include <utility>

// An object that lives for the whole run: made where the holder is made (a function's static,
// so on first use) and never destroyed. Window objects, menus and fonts that outlive static
// destruction can still ask such an object about their handles. It is not a leak: the object
// lives in the holder's own storage.
template <class T>
class CNeverDestroyed
{
public:
    template <class... TArgs>
    explicit CNeverDestroyed(TArgs&&... args)
    {
        ::new (static_cast<void*>(m_storage)) T(std::forward<TArgs>(args)...);
    }
    CNeverDestroyed(const CNeverDestroyed&) = delete;
    CNeverDestroyed& operator=(const CNeverDestroyed&) = delete;

    T& operator*() { return *Get(); }
    T* operator->() { return Get(); }
    T* Get() { return std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};
