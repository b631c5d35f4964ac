/*
 * Stands in for the display by taking answers from queues that a test fills beforehand, and
 * records what was asked. File dialogs, message boxes, modal dialogs and pop-up menus each have
 * their own queue, used first in, first out, with a fixed default once it is empty. Navigations
 * are different: RequestNavigation only notes them, and Pump completes them later. The constructor
 * and destructor swap this object in and out as the window system's services.
 */
#include "platform/headless/CHeadlessServices.h"

#include <algorithm>

#include "platform/core/CInput.h"
#include "platform/core/CWindowSystem.h"
#include "platform/core/WinApi.h"
#include "platform/dialogs/DialogApi.h"

namespace
{
std::vector<PopupMenuRecord::Item> SnapshotMenu(HMENU hMenu, int nDepth = 0)
{
    std::vector<PopupMenuRecord::Item> items;
    // Depths 0 to 32 are read and anything deeper comes out empty, so a menu that contains itself
    // cannot recurse for ever.
    if (nDepth > 32)
        return items;
    for (MenuItemInfo& info : GetMenuItems(hMenu))
    {
        PopupMenuRecord::Item item;
        if (info.hSubMenu)
            item.popup = SnapshotMenu(info.hSubMenu, nDepth + 1);
        item.info = std::move(info);
        items.push_back(std::move(item));
    }
    return items;
}

// A person presses the dialog's button; one that is there but cannot be pressed leaves the
// dialog open.
void Answer(HWND hDialog, EModalAnswer answer)
{
    PressDialogButton(hDialog, answer == EModalAnswer::Ok ? IDOK : IDCANCEL);
}
} // namespace

CHeadlessServices::CHeadlessServices()
{
    CWindowSystem& system = CWindowSystem::Instance();
    m_pPrevious = system.Services();
    system.SetServices(this);
}

CHeadlessServices::~CHeadlessServices()
{
    CWindowSystem& system = CWindowSystem::Instance();
    // If other services were installed in the meantime, they stay in place.
    if (system.Services() == this)
        system.SetServices(m_pPrevious);
}

void CHeadlessServices::QueueFileDialogPath(const CString& strPath)
{
    m_fileAnswers.emplace_back(strPath);
}

void CHeadlessServices::QueueFileDialogCancel()
{
    // An empty optional means cancel, which keeps it apart from a queued path that happens to be
    // an empty string.
    m_fileAnswers.emplace_back(std::nullopt);
}

void CHeadlessServices::QueueMessageBoxAnswer(int nButton)
{
    m_messageBoxAnswers.push_back(nButton);
}

void CHeadlessServices::QueueModalAnswer(EModalAnswer answer)
{
    m_modalScripts.emplace_back([answer](HWND hDialog) { Answer(hDialog, answer); });
}

void CHeadlessServices::QueueModalScript(std::function<void(HWND)> pfnScript)
{
    m_modalScripts.push_back(std::move(pfnScript));
}

void CHeadlessServices::QueuePopupMenuAnswer(UINT nCommand)
{
    m_popupAnswers.push_back(nCommand);
}

void CHeadlessServices::ClearRecords()
{
    // Only the records go. Queued answers, pending navigations, the home address and scripted font
    // metrics stay in force.
    m_nFileDialogs = 0;
    m_lastFileDialog = FileDialogRequest();
    m_messageBoxes.clear();
    m_modalDialogs.clear();
    m_popupMenus.clear();
    m_navigations.clear();
    m_completed.clear();
}

std::vector<NavigationRecord> CHeadlessServices::Pump()
{
    // Messages are handled first, so a navigation they request is still completed by this same
    // call.
    CWindowSystem::Instance().Pump();
    std::vector<NavigationRecord> batch;
    // The batch is taken out before any completion is reported. A web view that asks for another
    // page in response adds to the emptied m_pending, which neither disturbs the loop nor gets
    // completed in this round.
    batch.swap(m_pending);
    std::vector<NavigationRecord> done;
    for (const NavigationRecord& request : batch)
    {
        const CString strUrl = request.strUrl.IsEmpty() ? m_strHomeUrl : request.strUrl;
        // A completion that the web view does not accept is neither returned nor recorded, and it
        // is not tried again.
        if (CInput::NavigationFinished(request.hWebView, strUrl))
        {
            done.push_back(NavigationRecord{request.hWebView, strUrl});
            m_completed.push_back(done.back());
        }
    }
    return done;
}

bool CHeadlessServices::RunFileDialog(const FileDialogRequest& request, CString& strPath)
{
    ++m_nFileDialogs;
    m_lastFileDialog = request;
    // strPath is left untouched on a cancel, whether scripted or by default.
    if (m_fileAnswers.empty())
        return false;
    std::optional<CString> answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    if (!answer)
        return false;
    strPath = *answer;
    return true;
}

int CHeadlessServices::ShowMessageBox(HWND hOwner, const CString& strText,
                                      const CString& strCaption, UINT nType)
{
    int nAnswer = IDOK;
    if (!m_messageBoxAnswers.empty())
    {
        nAnswer = m_messageBoxAnswers.front();
        m_messageBoxAnswers.pop_front();
    }
    m_messageBoxes.push_back(MessageBoxRecord{hOwner, strText, strCaption, nType, nAnswer});
    return nAnswer;
}

void CHeadlessServices::RunModalDialog(HWND hDialog)
{
    const size_t nRecord = m_modalDialogs.size();
    // The record is made before the script runs, so an outer dialog comes before those opened
    // inside it. Its result stays -1 until the end.
    m_modalDialogs.push_back(ModalDialogRecord{hDialog, GetWindowText(hDialog), -1});
    std::function<void(HWND)> pfnScript;
    if (!m_modalScripts.empty())
    {
        // The script leaves the queue before it runs, so a dialog opened from within it takes the
        // next entry and not the same one again.
        pfnScript = std::move(m_modalScripts.front());
        m_modalScripts.pop_front();
    }
    if (pfnScript)
        pfnScript(hDialog);
    else
        Answer(hDialog, EModalAnswer::Ok);
    // A dialog that is still open is closed as a person closes it, so the loop always ends.
    if (IsWindow(hDialog) && !IsDialogEnded(hDialog))
        SendMessage(hDialog, WM_CLOSE, 0, 0);
    // The script may have run further modal dialogs, so the record is found by its place.
    m_modalDialogs[nRecord].nResult = GetDialogResult(hDialog);
}

UINT CHeadlessServices::TrackPopupMenu(HMENU hMenu, UINT nFlags, int x, int y, HWND hOwner)
{
    PopupMenuRecord record;
    record.hMenu = hMenu;
    record.nFlags = nFlags;
    record.x = x;
    record.y = y;
    record.hOwner = hOwner;
    // The items are copied now because the owner may change or destroy the menu after it was
    // shown.
    record.items = SnapshotMenu(hMenu);
    if (!m_popupAnswers.empty())
    {
        record.nAnswer = m_popupAnswers.front();
        m_popupAnswers.pop_front();
    }
    // The raw answer is kept beside the outcome: if command 5 is queued but disabled in the menu,
    // nAnswer is 5 and nChosen is 0.
    record.nChosen = IsMenuCommandChoosable(hMenu, record.nAnswer) ? record.nAnswer : 0;
    m_popupMenus.push_back(std::move(record));
    return m_popupMenus.back().nChosen;
}

FontMetrics CHeadlessServices::MeasureFont(const FontInfo& font)
{
    // Scripted metrics apply to every font alike, whatever its own size.
    if (m_scriptedMetrics)
        return *m_scriptedMetrics;
    return FontMetrics{font.nAveCharWidth, font.nHeight};
}

void CHeadlessServices::RequestNavigation(HWND hWebView, const CString& strUrl)
{
    // This list keeps replaced requests too, unlike m_pending.
    m_navigations.push_back(NavigationRecord{hWebView, strUrl});
    // A new request replaces the one still pending for the same web view.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                   [hWebView](const NavigationRecord& r)
                                   { return r.hWebView == hWebView; }),
                    m_pending.end());
    // The new request goes to the end of the line. If view A asks for x, view B for y and then A
    // for z, the next Pump completes y for B first and z for A after it, and x never.
    m_pending.push_back(NavigationRecord{hWebView, strUrl});
}
