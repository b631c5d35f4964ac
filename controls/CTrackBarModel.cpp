/*
 * Keeps a slider's range, ticks and position in step with the model. Creation and each apply push
 * the numbers out, while a notification pulls the position back and raises the event only if it
 * differs from the stored value. That stored value is therefore both what is shown and what the
 * next notification is compared with.
 */
#include "controls/CTrackBarModel.h"

#include "platform/controls/CSliderCtrl.h"

namespace
{
// Horizontal, ticks below: WS_CHILD, WS_VISIBLE, WS_TABSTOP, TBS_AUTOTICKS = 0x50010001.
constexpr DWORD kTrackBarStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS;
} // namespace

CTrackBarModel::CTrackBarModel() : CRangeModel(TypeNameOf<"TrackBar">(), 50), m_nTickFrequency(10)
{
}

CTrackBarModel::~CTrackBarModel() = default;

bool CTrackBarModel::CreateWnd(CWnd* pParent, UINT nId)
{
    if (!m_pWnd)
        return false;
    m_nCtrlId = nId;
    const RECT rect = GetModelRect();
    CSliderCtrl* pSlider = dynamic_cast<CSliderCtrl*>(m_pWnd);
    if (!pSlider || !pSlider->Create(kTrackBarStyle, rect, pParent, nId))
        return false;
    SendFont();
    PushRangeTicksAndValue();
    return true;
}

void CTrackBarModel::ApplyToWnd()
{
    if (!HasLiveWnd())
        return;
    ApplyGeometry();
    ApplyEnabled();
    PushRangeTicksAndValue();
    // Ticks are switched by style on the live window: a frequency of 10 removes TBS_NOTICKS, while
    // 0 or -1 adds it.
    if (m_nTickFrequency > 0)
        m_pWnd->ModifyStyle(TBS_NOTICKS, 0, 0);
    else
        m_pWnd->ModifyStyle(0, TBS_NOTICKS, 0);
    ApplyVisibility();
}

BOOL CTrackBarModel::HandleCmdMsg(UINT nId, int, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    // Every notification of the slider is compared, its drawing notifications included, so a
    // new position is reported at the first one after the change, and only once.
    if (static_cast<int>(m_pWnd->SendMessage(TBM_GETPOS)) == m_nValue)
        return TRUE;
    // Stored before the event, so a notification arriving while listeners run finds the values
    // equal. From 50 to 60, the first one stores 60 and raises; the next raises nothing.
    m_nValue = static_cast<int>(m_pWnd->SendMessage(TBM_GETPOS));
    RaiseEvent("TrackBar.ValueChanged");
    return TRUE;
}

void CTrackBarModel::SetTickFrequency(int nTickFrequency)
{
    m_nTickFrequency = nTickFrequency;
    ApplyToWnd();
}

void CTrackBarModel::PushRangeTicksAndValue()
{
    if (CSliderCtrl* pSlider = dynamic_cast<CSliderCtrl*>(m_pWnd))
        pSlider->SetRange(m_nMinimum, m_nMaximum, FALSE);
    m_pWnd->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(m_nTickFrequency), 0);
    // The position goes after the range because the control limits it to the range in force: sent
    // while 0 to 100 still held, 150 would become 100.
    m_pWnd->SendMessage(TBM_SETPOS, TRUE, m_nValue);
}
