#pragma once

#include "platform/core/WinDefs.h"

// The window IDs inside one child frame and the private message of the group tree.

// Children of the child view and of the control window.
constexpr UINT IDC_GROUPTREEWND = 1000;
constexpr UINT IDC_EVENTLISTWND = 1001;
constexpr UINT IDC_CONTROLWND = 1002;
// The controls inside the two left panes.
constexpr UINT IDC_GROUPTREE = 500;
constexpr UINT IDC_EVENTLIST = 501;

// Posted by the group tree to its owner after the person selected another group; both
// parameters are 0. The owner asks the tree which group is selected when it handles it.
constexpr UINT WM_GROUPCHANGED = WM_USER + 0x100;
