#include "platform/frames/WindowClasses.h"

// Every test program starts as a program does: with the window classes registered before its
// first window is made. Part of the test support linked into every test program.
namespace
{
[[maybe_unused]] const bool g_bWindowClassesRegistered = (RegisterWindowClasses(), true);
} // namespace
