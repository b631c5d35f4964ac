#pragma once

#include "platform/core/CWindowSystem.h"

namespace bctest
{
// The rectangle of a window in its parent's client coordinates (on the screen for a top-level
// window); empty for a handle that names no window.
inline RECT RectInParent(HWND hWnd)
{
    const WindowData* w = CWindowSystem::Instance().Find(hWnd);
    return w ? w->rect : RECT{};
}
} // namespace bctest
