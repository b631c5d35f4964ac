#pragma once

// Controls that are hosted by class ID rather than created from a window class name. Hosting
// has to be switched on once at start-up, as containers of such controls need it: that
// registers the hosting window classes with the window system, which CWnd::CreateControl asks.
inline constexpr const char* CLSID_WebBrowser = "{8856F961-340A-11D0-A96B-00C04FD705A2}";

void AfxEnableControlContainer();
bool IsControlContainerEnabled();
