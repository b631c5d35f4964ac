#pragma once

#include "platform/core/WinDefs.h"

// The window system's virtual-key code of a Qt key, 0 for a key it has no code for.
UINT VirtualKeyOfQtKey(int nQtKey);
// The Qt key of a virtual-key code, the first the table names; 0 for a code without one.
int QtKeyOfVirtualKey(UINT nVirtKey);
