#pragma once

#include "platform/core/WinDefs.h"

enum class EKeyboardPart
{
    Main,
    Keypad,
};

// The window system's virtual-key code of a Qt key, 0 for a key it has no code for. On the
// keypad, plus, minus and star have codes of their own.
UINT VirtualKeyOfQtKey(int nQtKey, EKeyboardPart part = EKeyboardPart::Main);
// The Qt key of a virtual-key code, the first the table names; 0 for a code without one.
int QtKeyOfVirtualKey(UINT nVirtKey);
