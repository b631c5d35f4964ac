#pragma once

#include "framework/CControlModel.h"

// "TrackBar": a horizontal slider with tick marks; raises "TrackBar.ValueChanged" at the first
// notification after its position has changed.
class CTrackBarModel : public CControlModel
{
public:
    CTrackBarModel();
    ~CTrackBarModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void SetMinimum(int nMinimum);
    void SetMaximum(int nMaximum);
    void SetValue(int nValue);
    // 0 or less shows no tick marks.
    void SetTickFrequency(int nTickFrequency);
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int GetValue() const { return m_nValue; }
    int GetTickFrequency() const { return m_nTickFrequency; }

protected:
    void PushRangeTicksAndValue();

    int m_nMinimum;
    int m_nMaximum;
    int m_nValue;
    int m_nTickFrequency;
};
