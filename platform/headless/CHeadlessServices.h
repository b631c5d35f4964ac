#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls/WebViewHost.h"
#include "platform/core/IPlatformServices.h"
#include "platform/frames/CMenu.h"

// What the headless services were asked, one record per request.
struct MessageBoxRecord
{
    HWND hOwner = nullptr;
    CString strText;
    CString strCaption;
    UINT nType = 0;
    int nAnswer = 0;
};

struct ModalDialogRecord
{
    HWND hDialog = nullptr;
    CString strCaption;
    // The dialog's EndDialog result when the loop ended; -1 when it did not end.
    int nResult = -1;
};

struct PopupMenuRecord
{
    HMENU hMenu = nullptr;
    UINT nFlags = 0;
    int x = 0;
    int y = 0;
    HWND hOwner = nullptr;
    // The items as the menu showed them (sub-menus have their items in popup).
    struct Item
    {
        MenuItemInfo info;
        std::vector<Item> popup;
    };
    std::vector<Item> items;
    // The scripted answer, and what was chosen: 0 when the answer named no command a person
    // could choose (absent or disabled).
    UINT nAnswer = 0;
    UINT nChosen = 0;
};

struct NavigationRecord
{
    HWND hWebView = nullptr;
    // As requested: "" for the home page. Completions carry the address the engine reports.
    CString strUrl;
};

// How the headless person answers a modal dialog.
enum class EModalAnswer
{
    // Presses OK: the dialog hears IDOK as from its OK button (so OnOK runs).
    Ok,
    // Presses Cancel: IDCANCEL (so OnCancel runs).
    Cancel
};

// The platform's services without a display: every question is answered from a script (or a
// fixed default) and recorded. It installs itself as the window system's services while it
// lives, and puts back the services that were there before when it goes.
class CHeadlessServices : public IPlatformServices
{
public:
    CHeadlessServices();
    ~CHeadlessServices() override;
    CHeadlessServices(const CHeadlessServices&) = delete;
    CHeadlessServices& operator=(const CHeadlessServices&) = delete;

    // Scripted answers, used in order. With none left: the file dialog is cancelled, a message
    // box answers IDOK, a modal dialog is answered with OK, a pop-up menu chooses nothing.
    void QueueFileDialogPath(const CString& strPath);
    void QueueFileDialogCancel();
    void QueueMessageBoxAnswer(int nButton);
    void QueueModalAnswer(EModalAnswer answer);
    // A script runs inside the modal loop with the dialog's handle: it acts as a person would
    // (CInput, PressDialogButton). When it leaves the dialog open, the dialog is cancelled.
    void QueueModalScript(std::function<void(HWND hDialog)> pfnScript);
    void QueuePopupMenuAnswer(UINT nCommand);

    // The address that stands for the home page when a navigation to it completes; the web view
    // host's own home address unless a test chooses another.
    void SetHomeUrl(const CString& strUrl) { m_strHomeUrl = strUrl; }
    const CString& HomeUrl() const { return m_strHomeUrl; }

    // Every font measures so from now on, as on a display whose fonts are drawn larger or
    // smaller than the fixed metrics say.
    void SetFontMetrics(const FontMetrics& metrics) { m_scriptedMetrics = metrics; }

    // How many file dialogs were run, and what the last one asked; earlier requests are not
    // kept, so that a long session does not grow with every file it opens.
    size_t FileDialogCount() const { return m_nFileDialogs; }
    const FileDialogRequest& LastFileDialog() const { return m_lastFileDialog; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<ModalDialogRecord>& ModalDialogs() const { return m_modalDialogs; }
    const std::vector<PopupMenuRecord>& PopupMenus() const { return m_popupMenus; }
    // Every navigation request, in order, and every completed navigation.
    const std::vector<NavigationRecord>& NavigationRequests() const { return m_navigations; }
    const std::vector<NavigationRecord>& CompletedNavigations() const { return m_completed; }
    // The navigations that the next Pump completes: the last request of each web view.
    const std::vector<NavigationRecord>& PendingNavigations() const { return m_pending; }
    void ClearRecords();

    // Drains the posted queue and paints (CWindowSystem::Pump), then completes the pending
    // navigations in the order they were asked for, each reported to its web view as the
    // engine reports it (CInput::NavigationFinished). Returns the completed ones; those that
    // were asked for meanwhile wait for the next Pump.
    std::vector<NavigationRecord> Pump();

    bool RunFileDialog(const FileDialogRequest& request, CString& strPath) override;
    int ShowMessageBox(HWND hOwner, const CString& strText, const CString& strCaption,
                       UINT nType) override;
    void RunModalDialog(HWND hDialog) override;
    UINT TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner) override;
    void RequestNavigation(HWND hWebView, const CString& strUrl) override;
    // The font's own fixed metrics, so that every run lays dialogs out alike.
    FontMetrics MeasureFont(const FontInfo& font) override;

private:
    IPlatformServices* m_pPrevious = nullptr;
    std::deque<std::optional<CString>> m_fileAnswers;
    std::deque<int> m_messageBoxAnswers;
    std::deque<std::function<void(HWND)>> m_modalScripts;
    std::deque<UINT> m_popupAnswers;
    CString m_strHomeUrl = kWebViewHomeUrl;
    std::optional<FontMetrics> m_scriptedMetrics;

    size_t m_nFileDialogs = 0;
    FileDialogRequest m_lastFileDialog;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<ModalDialogRecord> m_modalDialogs;
    std::vector<PopupMenuRecord> m_popupMenus;
    std::vector<NavigationRecord> m_navigations;
    std::vector<NavigationRecord> m_completed;
    std::vector<NavigationRecord> m_pending;
};
