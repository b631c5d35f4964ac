#pragma once

#include <string>

class QObject;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// What a page shown in a web view may do beyond showing itself: nothing that reaches outside
// the view. A definition file names any address, so the page is outside input. Every scheme
// the engine shows stays open, but the engine keeps no profile on disk, writes no downloads,
// grants no permission (camera, microphone, location, notifications, mouse lock, screen
// capture, clipboard, full screen, protocol handlers, file system access) and opens no new
// window.

// The one profile of every web view: off the record, its downloads cancelled. Made at the first
// call, once a QApplication exists, and kept until it ends.
QWebEngineProfile& GuardedWebEngineProfile();

// A page of that profile that refuses every request of the kinds above.
QWebEnginePage* NewGuardedWebEnginePage(QObject* pParent);

// The view shows the engine's own context menu (back, forward, reload, copy, select all) when
// the page asks for it, by the right button or the keys that ask for it, without the entries
// that would store something (save the page, download a link, an image or a medium) or open a
// window (the page's source, the inspector, a link in a new tab or window, which the page
// refuses anyway).
void UseGuardedContextMenu(QWebEngineView& view);

// The engine's sandbox stays on unless the program runs as root, where Chromium cannot start
// it: the Chromium flags to use, given the ones in the environment (a --no-sandbox there is
// dropped for anyone else), and whether the sandbox must be switched off.
struct WebEngineSandbox
{
    std::string strChromiumFlags;
    bool bDisable = false;
};
WebEngineSandbox DecideWebEngineSandbox(bool bRoot, const std::string& strFlags);

// Before the QApplication is made: the sandbox decided for this process and written to the
// environment the engine reads, and the OpenGL context sharing the engine needs.
void PrepareQtWebEngine();
