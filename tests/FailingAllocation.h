#pragma once

// Makes one chosen allocation fail, for tests of what code does when memory runs out. It
// replaces the global allocation functions, so it is included by exactly one source file of a
// test executable.

#include <atomic>
#include <cstdlib>
#include <new>

namespace testalloc
{

// Allocations left before the one that fails; 0 when no failure is planned.
inline std::atomic<long> g_nAllocationsToFailure{0};

inline void* Allocate(std::size_t nBytes)
{
    // Counted down only while above 0, so that threads allocating at once fail exactly one
    // allocation and leave the count at 0, where the test reads that the failure happened.
    long nLeft = g_nAllocationsToFailure.load();
    while (nLeft > 0 && !g_nAllocationsToFailure.compare_exchange_weak(nLeft, nLeft - 1))
    {
    }
    if (nLeft == 1)
        throw std::bad_alloc();
    if (void* p = std::malloc(nBytes ? nBytes : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace testalloc

// The whole family is replaced, so that every block is freed the way it was allocated.
void* operator new(std::size_t nBytes)
{
    return testalloc::Allocate(nBytes);
}
void* operator new[](std::size_t nBytes)
{
    return testalloc::Allocate(nBytes);
}
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept
{
    try
    {
        return testalloc::Allocate(nBytes);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](std::size_t nBytes, const std::nothrow_t& tag) noexcept
{
    return operator new(nBytes, tag);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
