#include "shell/CControlWnd.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "definitions/CDefinitionLoader.h"
#include "framework/CControlEvent.h"
#include "framework/CControlSurface.h"
#include "shell/CListWnd.h"
#include "shell/CTreeWnd.h"
#include "shell/ShellIds.h"

namespace
{
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE;

// The event list's line for one event, as "%04d, %s, %s" writes it: the number with at least
// four digits (the sign among them), then the names up to their first NUL. Put together by
// hand, since it is written for every event a session raises: in the caller's buffer when it
// fits there, else in strLong. Answers the line.
template <size_t N>
const char* EventLine(int nNumber, const char* pszSource, const char* pszEvent, char (&buffer)[N],
                      CString& strLong)
{
    char digits[24];
    char* pDigits = digits;
    if (nNumber < 0)
        *pDigits++ = '-';
    const unsigned long long nMagnitude =
        nNumber < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(nNumber))
                    : static_cast<unsigned long long>(nNumber);
    const char* pDigitsEnd = std::to_chars(pDigits, digits + sizeof digits, nMagnitude).ptr;
    const size_t nDigits = static_cast<size_t>(pDigitsEnd - pDigits);
    const size_t nSign = static_cast<size_t>(pDigits - digits);
    const size_t nZeros = nSign + nDigits < 4 ? 4 - nSign - nDigits : 0;
    const size_t nSource = std::strlen(pszSource);
    const size_t nEvent = std::strlen(pszEvent);
    const size_t nLength = nSign + nZeros + nDigits + 4 + nSource + nEvent;
    char* pOut = buffer;
    if (nLength >= N)
    {
        strLong.assign(nLength, '\0');
        pOut = strLong.data();
    }
    char* p = pOut;
    const auto put = [&p](const char* pText, size_t n)
    {
        std::memcpy(p, pText, n);
        p += n;
    };
    put(digits, nSign);
    std::memset(p, '0', nZeros);
    p += nZeros;
    put(pDigits, nDigits);
    put(", ", 2);
    put(pszSource, nSource);
    put(", ", 2);
    put(pszEvent, nEvent);
    if (pOut == buffer)
        *p = '\0';
    return pOut;
}
} // namespace

CControlWnd::CControlWnd()
    : m_hWndSavedFocus(nullptr), m_pTreeWnd(nullptr), m_nTreeMinSize(50), m_pListWnd(nullptr),
      m_nListMinHeight(50), m_pSurfaceWnd(nullptr)
{
}

CControlWnd::~CControlWnd()
{
    // The windows are gone by now (children first); the surface and its manager have let go of
    // the models' windows, so the models can go last.
    delete m_pTreeWnd;
    m_pTreeWnd = nullptr;
    delete m_pListWnd;
    m_pListWnd = nullptr;
    for (CControlGroup* pGroup : m_groups)
        delete pGroup;
    for (CControlModel* pModel : m_controls)
        delete pModel;
    m_groups.clear();
    m_controls.clear();
}

CControlSurface* CControlWnd::GetSurface() const
{
    // The surface deletes itself when its window goes, so the stored pointer is trusted only
    // while its window, a child of this one, still carries that very object: a destroyed
    // window's handle names nothing ever again.
    if (m_pSurfaceWnd && CWnd::FromHandlePermanent(m_hSurfaceWnd) == m_pSurfaceWnd)
        return m_pSurfaceWnd;
    return nullptr;
}

LRESULT CControlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GROUPCHANGED)
        return OnGroupChanged(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

int CControlWnd::OnCreate(LPCREATESTRUCT)
{
    const CRect empty(0, 0, 0, 0);
    m_pTreeWnd = new CTreeWnd;
    if (!m_pTreeWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, IDC_GROUPTREEWND))
        return -1;
    m_pListWnd = new CListWnd;
    if (!m_pListWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, IDC_EVENTLISTWND))
        return -1;
    // The surface makes its window in its constructor and deletes itself if that window is
    // made and undone, so the pointer is kept only once the window is found among the
    // children. Whether the window came into being does not decide this window's creation.
    CControlSurface* pSurface = new CControlSurface(this);
    m_pSurfaceWnd = nullptr;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        if (auto* pChild = dynamic_cast<CControlSurface*>(CWnd::FromHandlePermanent(h));
            pChild && pChild == pSurface)
        {
            m_pSurfaceWnd = pChild;
            m_hSurfaceWnd = h;
        }
    }
    return 0;
}

void CControlWnd::OnSize(UINT, int, int)
{
    Default();
    CRect client;
    GetClientRect(&client);
    const int cx = client.Width();
    const int cy = client.Height();
    const int nLeftWidth = cx / 4 + m_nTreeMinSize;
    const int nTreeHeight =
        std::max(static_cast<int>(2 * static_cast<std::int64_t>(cy) / 3), m_nTreeMinSize);
    if (m_pTreeWnd && ::IsWindow(m_pTreeWnd->GetSafeHwnd()))
        m_pTreeWnd->SetWindowPos(nullptr, 0, 0, nLeftWidth, nTreeHeight, kPlaceFlags);
    // Not clamped to the client area: a very low pane lets the list reach below it.
    const int nListHeight = std::max(cy - nTreeHeight, m_nListMinHeight);
    if (m_pListWnd && ::IsWindow(m_pListWnd->GetSafeHwnd()))
        m_pListWnd->SetWindowPos(nullptr, 0, nTreeHeight, nLeftWidth, nListHeight, kPlaceFlags);
    if (CControlSurface* pSurface = GetSurface())
        pSurface->SetWindowPos(nullptr, nLeftWidth, 0, cx - nLeftWidth, cy, kPlaceFlags);
}

int CControlWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    // Activating may do anything to the frame; this object is touched only while its window
    // still stands.
    const HWND hSelf = m_hWnd;
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (::IsWindow(hSelf))
        SetFocus();
    return nResult;
}

void CControlWnd::OnSetFocus(CWnd*)
{
    Default();
    // The surface is a dialog: it hands the focus on to one of its controls.
    if (CControlSurface* pSurface = GetSurface())
        pSurface->SetFocus();
}

void CControlWnd::PostNcDestroy()
{
    delete this;
}

LRESULT CControlWnd::OnGroupChanged(WPARAM, LPARAM)
{
    SwitchGroup();
    return 0;
}

void CControlWnd::LoadDefinition(const CString& strPath)
{
    CDefinitionLoader loader;
    // A file that cannot be read or parsed leaves the lists as they were; nothing is reported.
    loader.Load(strPath, m_groups, m_controls);
    if (m_pTreeWnd)
    {
        // The owner is not set yet, so the tree's first selection posts nothing.
        for (CControlGroup* pGroup : m_groups)
            m_pTreeWnd->InsertGroup(pGroup);
    }
    // Last in every listener list, after the radio managers the loader linked: lines of the
    // events they raise in turn come before the line of the event that caused them.
    for (CControlModel* pModel : m_controls)
    {
        if (pModel)
            pModel->AddListener(this);
    }
    if (m_pTreeWnd)
        m_pTreeWnd->SetOwner(this);
    SwitchGroup();
}

void CControlWnd::ClearEventList()
{
    if (m_pListWnd && ::IsWindow(m_pListWnd->GetSafeHwnd()))
        m_pListWnd->ResetContent();
}

void CControlWnd::SaveFocus()
{
    m_hWndSavedFocus = ::GetFocus();
}

void CControlWnd::RestoreFocus()
{
    if (m_hWndSavedFocus != ::GetFocus() && ::IsWindow(m_hWndSavedFocus))
        ::SetFocus(m_hWndSavedFocus);
}

void CControlWnd::SwitchGroup()
{
    SaveFocus();
    CControlSurface* pSurface = GetSurface();
    if (pSurface)
        pSurface->DeactivateAll();
    if (CControlGroup* pGroup = m_pTreeWnd ? m_pTreeWnd->GetSelectedGroup() : nullptr)
    {
        // Direct members only: the models of sub-groups show when those are selected.
        CControlModelList members;
        pGroup->CopyMembers(members);
        if (!members.empty() && pSurface)
            pSurface->ActivateGroup(members);
    }
    RestoreFocus();
}

void CControlWnd::OnControlEvent(CControlEvent* pEvent)
{
    if (!pEvent || !m_pListWnd || !::IsWindow(m_pListWnd->GetSafeHwnd()))
        return;
    const int nNumber = m_pListWnd->GetCount() + 1;
    const CControlModel* pSource = pEvent->GetSource();
    const CString& strEvent = pEvent->GetName();
    char buffer[128];
    CString strLong;
    m_pListWnd->AddLine(EventLine(nNumber, pSource ? pSource->GetName().c_str() : "",
                                  strEvent.c_str(), buffer, strLong));
}
