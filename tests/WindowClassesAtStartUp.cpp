#include "platform/frames/WindowClasses.h"

// Every test program starts as a program does: with the window classes registered before its
// first window is made. Linked into each test program on its own, so it always runs.
namespace
{
[[maybe_unused]] const bool g_bWindowClassesRegistered = (RegisterWindowClasses(), true);
} // namespace
