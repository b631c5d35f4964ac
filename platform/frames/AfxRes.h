#pragma once

// Command and string numbers that the frame classes and the application object act on. The
// values are the ones this kind of platform has always used, so that menus, accelerators and
// toolbars written for it keep their meaning.

#include "platform/core/WinDefs.h"

// File commands.
constexpr UINT ID_FILE_NEW = 0xE100;   // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;  // 57601
constexpr UINT ID_FILE_CLOSE = 0xE102; // 57602
constexpr UINT ID_FILE_PRINT = 0xE107; // 57607

// Edit commands.
constexpr UINT ID_EDIT_COPY = 0xE122;  // 57634
constexpr UINT ID_EDIT_CUT = 0xE123;   // 57635
constexpr UINT ID_EDIT_PASTE = 0xE125; // 57637
constexpr UINT ID_EDIT_UNDO = 0xE12B;  // 57643

// Window commands of a multiple-document frame.
constexpr UINT ID_WINDOW_ARRANGE = 0xE131;   // 57649
constexpr UINT ID_WINDOW_CASCADE = 0xE132;   // 57650
constexpr UINT ID_WINDOW_TILE_HORZ = 0xE133; // 57651
constexpr UINT ID_WINDOW_TILE_VERT = 0xE134; // 57652

// Application commands.
constexpr UINT ID_APP_ABOUT = 0xE140; // 57664
constexpr UINT ID_APP_EXIT = 0xE141;  // 57665

// Pane switching.
constexpr UINT ID_NEXT_PANE = 0xE150; // 57680
constexpr UINT ID_PREV_PANE = 0xE151; // 57681

// Control-bar toggles: the same numbers as the bars' window IDs.
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;       // 59392
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR; // 59393

// Status-bar indicators.
constexpr UINT ID_INDICATOR_EXT = 0xE700;  // 59136
constexpr UINT ID_INDICATOR_CAPS = 0xE701; // 59137
constexpr UINT ID_INDICATOR_NUM = 0xE702;  // 59138
constexpr UINT ID_INDICATOR_SCRL = 0xE703; // 59139
constexpr UINT ID_INDICATOR_OVR = 0xE704;  // 59140
constexpr UINT ID_INDICATOR_REC = 0xE705;  // 59141

// Strings.
constexpr UINT AFX_IDS_APP_TITLE = 0xE000;   // 57344
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001; // 57345

// The commands of the "Window" menu's list of open child frames: the first child, the second...
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
