#pragma once

#include "platform/core/CFont.h"
#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

// What needs a person or an engine. The presenter implements it with real dialogs, menus and a
// web engine; the headless driver answers from a script and records what was asked.
struct FileDialogRequest
{
    bool bOpen = true;
    CString strDefaultExt;
    CString strFileName;
    DWORD dwFlags = 0;
    CString strFilter;
    HWND hOwner = nullptr;
};

class IPlatformServices
{
public:
    virtual ~IPlatformServices() = default;

    // Returns true with the chosen full path, false when the person cancelled.
    virtual bool RunFileDialog(const FileDialogRequest& request, CString& strPath) = 0;

    // Returns the button the person pressed (IDOK, ...).
    virtual int ShowMessageBox(HWND hOwner, const CString& strText, const CString& strCaption,
                               UINT nType) = 0;

    // Runs the modal dialog window until EndDialog is called for it (or the person closes it).
    virtual void RunModalDialog(HWND hDialog) = 0;

    // Shows the pop-up menu and returns the chosen command, 0 when none was chosen.
    virtual UINT TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner) = 0;

    // A web view window asks for a navigation (an address, or "" for the home page).
    virtual void RequestNavigation(HWND hWebView, const CString& strUrl) = 0;

    // The font as it is drawn where the person sees it: a dialog made with it is laid out in
    // units of these metrics, so that its text fits the controls sized for it.
    virtual FontMetrics MeasureFont(const FontInfo& font) = 0;
};
