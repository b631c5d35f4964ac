#pragma once

#include <memory>

#include "platform/core/WinDefs.h"
#include "presenter/qt/CQtPeer.h"

// Makes the peer of one window, with its widget placed in pParent (null for a top-level window).
using QtPeerMaker = std::unique_ptr<CQtPeer> (*)(HWND hWnd, QWidget* pParent);

// The maker for a window of the class with the style. Windows whose class has no widget of its
// own get a plain widget that replays their painting; two windows with the same maker can share a
// widget kind, so a style change that changes the maker asks for a new peer.
// A window of the MDI client is a child frame, whatever class it registered for itself.
QtPeerMaker QtPeerMakerFor(const char* pszClass, DWORD dwStyle,
                           const char* pszParentClass = nullptr);

// Called with the main window's widget before it is first shown, so that whatever its children
// will draw on is there from the start (a web engine's surface); nothing unless one is set.
using QtMainWindowPreparer = void (*)(QWidget& window);
void SetQtMainWindowPreparer(QtMainWindowPreparer pfnPreparer);
void PrepareQtMainWindow(QWidget& window);

// Web views are made by the maker set here; without one they get a placeholder that shows the
// address and reports each navigation finished (tests, and builds without a web engine).
void SetQtWebViewMaker(QtPeerMaker pfnMaker);
