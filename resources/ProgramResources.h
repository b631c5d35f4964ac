#pragma once

#include "platform/core/WinDefs.h"
#include "resources/Version.h"

// The program's resource numbers.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_BRINDLECOVETYPE = 129;
constexpr UINT IDD_CONTROL_SURFACE = 130;
constexpr UINT IDR_CONTEXT_MENU = 131;
constexpr UINT ID_SHOW_CWND_COUNT = 32771;
constexpr UINT ID_CLEAR_EVENT_LIST = 32772;
constexpr UINT IDC_ABOUT_ICON = 0xFFFF;

// Registers the menus, accelerators, toolbar, icon, dialog templates and strings with the
// window system's resource tables, and where their images are. Safe to call more than once.
void RegisterProgramResources();
