/*
 * Keeps a control's properties and carries them over to whatever window is attached. A setter
 * stores its value first and then calls the derived class's ApplyToWnd, which can draw on the
 * steps here for geometry, enabled state, visibility and font; without a live window these steps
 * do nothing. Events run the other way: RaiseEvent builds the record and FireEvent hands it to the
 * listeners, linked models among them. Listeners and links share one side record, made on first
 * need.
 */
#include "framework/CControlModel.h"

#include <algorithm>
#include <cstdint>

#include "framework/CControlEvent.h"
#include "platform/core/CFont.h"

CControlModel::CControlModel() : CControlModel(TypeNameOf<"Control">()) {}

CControlModel::CControlModel(const CControlTypeName& type)
    : m_strType(type), m_bVisible(true), m_bEnabled(true), m_bReadOnly(false),
      m_bEventsEnabled(true), m_nLocationX(0), m_nLocationY(0), m_nSizeWidth(0), m_nSizeHeight(0),
      m_nCtrlId(0), m_pWnd(nullptr), m_pFont(nullptr)
{
}

void CControlModel::OnControlEvent(CControlEvent*) {}

CControlModel::~CControlModel()
{
    // The window, the font and the listeners belong to others; only the references go.
    m_pWnd = nullptr;
    m_pFont = nullptr;
}

const CControlListenerList& CControlModel::GetListeners() const
{
    // Reading must not create the side record, so a model without one answers with a shared empty
    // list.
    static const CControlListenerList kNone;
    return m_pLinks ? m_pLinks->listeners : kNone;
}

const CControlModelList& CControlModel::GetLinked() const
{
    static const CControlModelList kNone;
    return m_pLinks ? m_pLinks->linked : kNone;
}

CControlModel::Links& CControlModel::TheLinks()
{
    if (!m_pLinks)
        m_pLinks = std::make_unique<Links>();
    return *m_pLinks;
}

void CControlModel::SetName(std::string_view strName)
{
    m_strName.assign(strName);
}

void CControlModel::SetVisible(bool bVisible)
{
    m_bVisible = bVisible;
    ApplyToWnd();
}

void CControlModel::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    ApplyToWnd();
}

void CControlModel::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    ApplyToWnd();
}

void CControlModel::SetLocation(const POINT& location)
{
    // Both coordinates are stored before the single apply, so the window never moves to a
    // half-updated place.
    m_nLocationX = location.x;
    m_nLocationY = location.y;
    ApplyToWnd();
}

void CControlModel::SetSize(const SIZE& size)
{
    m_nSizeWidth = size.cx;
    m_nSizeHeight = size.cy;
    ApplyToWnd();
}

RECT CControlModel::GetModelRect() const
{
    // A file may give any 32-bit location and size; the far edge is kept inside the range.
    const auto edge = [](LONG nStart, LONG nExtent)
    {
        // Summed in 64 bits: a start of 2147483647 with an extent of 10 gives 2147483657, which is
        // clamped to 2147483647 instead of overflowing.
        const int64_t nEdge = static_cast<int64_t>(nStart) + nExtent;
        return static_cast<LONG>(std::clamp<int64_t>(nEdge, INT32_MIN, INT32_MAX));
    };
    return RECT{m_nLocationX, m_nLocationY, edge(m_nLocationX, m_nSizeWidth),
                edge(m_nLocationY, m_nSizeHeight)};
}

bool CControlModel::WndGeometryDiffers() const
{
    if (!HasLiveWnd())
        return false;
    CRect wndRect;
    ::GetWindowRect(m_pWnd->GetSafeHwnd(), &wndRect);
    const CRect modelRect = GetModelRect();
    if (modelRect.Width() != wndRect.Width() || modelRect.Height() != wndRect.Height())
        return true;
    CWnd* pParent = CWnd::FromHandle(::GetParent(m_pWnd->GetSafeHwnd()));
    if (pParent)
    {
        // GetWindowRect reports screen coordinates, while the model's location counts from the
        // parent's client area. With that area starting at (300, 200), a window at (310, 220)
        // compares as (10, 20).
        pParent->ScreenToClient(&wndRect);
        return wndRect.left != m_nLocationX || wndRect.top != m_nLocationY;
    }
    return false;
}

void CControlModel::AttachWnd(CWnd* pWnd)
{
    m_pWnd = pWnd;
    // A window from the pool brings the ID it was created with. A window object without a platform
    // window leaves 0, which the control manager does not index.
    m_nCtrlId = 0;
    if (pWnd && ::IsWindow(pWnd->GetSafeHwnd()))
        m_nCtrlId = static_cast<UINT>(pWnd->GetDlgCtrlID());
}

void CControlModel::DetachWnd()
{
    m_pWnd = nullptr;
    m_nCtrlId = 0;
}

void CControlModel::AttachFont(CFont* pFont)
{
    m_pFont = pFont;
}

void CControlModel::AddListener(IControlListener* pListener)
{
    // A null listener could only fail at the next event; it is never stored.
    if (!pListener)
        return;
    CControlListenerList& listeners = TheLinks().listeners;
    if (std::find(listeners.begin(), listeners.end(), pListener) != listeners.end())
        return;
    listeners.push_back(pListener);
}

void CControlModel::LinkControl(CControlModel* pOther)
{
    if (!pOther)
        return;
    Links& links = TheLinks();
    // The set refuses a model that is already linked, so the list keeps link order without
    // duplicates.
    if (!links.linkedIndex.insert(pOther).second)
        return;
    links.linked.push_back(pOther);
    pOther->AddListener(this);
}

void CControlModel::FireEvent(CControlEvent* pEvent)
{
    if (!m_bEventsEnabled || !m_pLinks)
        return;
    // By index: a listener runs nested deliveries and may register further listeners, which
    // must not invalidate the walk.
    const CControlListenerList& listeners = m_pLinks->listeners;
    // The size is read anew each round: if the first of two listeners registers a third, that one
    // still hears this event.
    for (size_t i = 0; i < listeners.size(); ++i)
        listeners[i]->OnControlEvent(pEvent);
}

bool CControlModel::IsLiveWnd() const
{
    // Needs a non-null m_pWnd, which HasLiveWnd checks first.
    return ::IsWindow(m_pWnd->GetSafeHwnd());
}

void CControlModel::ApplyGeometry()
{
    if (!WndGeometryDiffers())
        return;
    const CRect rect = GetModelRect();
    // SWP_NOZORDER keeps the stacking that the control manager gave the window on activation.
    m_pWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void CControlModel::ApplyEnabled()
{
    if (!HasLiveWnd())
        return;
    // The state is read from the window itself, since a pooled window may still carry that of its
    // previous model.
    const bool bDisabled = (m_pWnd->GetStyle() & WS_DISABLED) != 0;
    if (bDisabled && m_bEnabled)
        m_pWnd->EnableWindow(TRUE);
    else if (!bDisabled && !m_bEnabled)
        m_pWnd->EnableWindow(FALSE);
}

void CControlModel::ApplyVisibility()
{
    if (!HasLiveWnd())
        return;
    if (m_bVisible)
    {
        ShowIfHidden(m_pWnd);
        return;
    }
    if (GetType() == "WebBrowser")
    {
        // The parked window stays visible by style, so ShowIfHidden will not bring it back;
        // ApplyGeometry does, once it finds the rectangle differs.
        ParkOffScreen(m_pWnd);
        return;
    }
    // A hidden push button must not keep the default-button frame the dialog may have given it.
    if (GetType() == "Button")
        m_pWnd->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    HideIfVisible(m_pWnd);
}

void CControlModel::SendFont()
{
    if (!HasLiveWnd())
        return;
    const HGDIOBJ hFont = m_pFont ? m_pFont->GetSafeHandle() : nullptr;
    m_pWnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), 0);
}

void CControlModel::RaiseEvent(const CString& strName)
{
    CControlEvent event(this, strName);
    FireEvent(&event);
}

void ShowIfHidden(CWnd* pWnd)
{
    // Tests the window's own style bit; IsWindowVisible would also answer no while a parent is
    // hidden.
    if (pWnd && !(pWnd->GetStyle() & WS_VISIBLE))
        pWnd->ShowWindow(SW_SHOW);
}

void HideIfVisible(CWnd* pWnd)
{
    if (pWnd && (pWnd->GetStyle() & WS_VISIBLE))
        pWnd->ShowWindow(SW_HIDE);
}

void ParkOffScreen(CWnd* pWnd)
{
    if (pWnd && (pWnd->GetStyle() & WS_VISIBLE))
        pWnd->MoveWindow(-100, -100, 10, 10, TRUE);
}
