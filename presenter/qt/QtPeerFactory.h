#pragma once

#include <memory>

#include "platform/WinDefs.h"
#include "presenter/qt/CQtPeer.h"

// Makes the peer of one window, with its widget placed in pParent (null for a top-level window).
using QtPeerMaker = std::unique_ptr<CQtPeer> (*)(HWND hWnd, QWidget* pParent);

// The maker for a window of the class with the style. Windows whose class has no widget of its
// own yet get a plain widget; two windows with the same maker can share a widget kind, so a
// style change that changes the maker asks for a new peer.
QtPeerMaker QtPeerMakerFor(const char* pszClass, DWORD dwStyle);
