#pragma once

// The standard control classes that every window system of this kind offers, registered with
// the window system by RegisterControlClasses (RegisterWindowClasses in
// platform/frames/WindowClasses.h registers them with the rest, at start-up).
void RegisterControlClasses();

// One registration function per class family, each in the file of its class procedure.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterTreeViewClass();
void RegisterTrackbarClass();
void RegisterUpDownClass();
void RegisterIpAddressClass();
void RegisterWebViewClass();

// Class names.
inline constexpr const char* WC_BUTTON = "BUTTON";
inline constexpr const char* WC_STATIC = "STATIC";
inline constexpr const char* WC_EDIT = "EDIT";
inline constexpr const char* WC_LISTBOX = "LISTBOX";
inline constexpr const char* WC_COMBOBOX = "COMBOBOX";
inline constexpr const char* WC_TREEVIEW = "SysTreeView32";
inline constexpr const char* WC_TRACKBAR = "msctls_trackbar32";
inline constexpr const char* WC_UPDOWN = "msctls_updown32";
inline constexpr const char* WC_IPADDRESS = "SysIPAddress32";
inline constexpr const char* WC_WEBVIEW = "BrindlecoveWebView";
inline constexpr const char* WC_DIALOG = "#32770";
inline constexpr const char* WC_MDICLIENT = "MDIClient";
inline constexpr const char* WC_TOOLBAR = "ToolbarWindow32";
inline constexpr const char* WC_STATUSBAR = "msctls_statusbar32";
