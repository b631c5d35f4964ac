#pragma once

#include "controls/CRangeModel.h"

// "TrackBar": a horizontal slider with tick marks; raises "TrackBar.ValueChanged" at the first
// notification after its position has changed.
class CTrackBarModel : public CRangeModel
{
public:
    CTrackBarModel();
    ~CTrackBarModel() override;
    bool CreateWnd(CWnd* pParent, UINT nId) override;
    void ApplyToWnd() override;
    BOOL HandleCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // 0 or less shows no tick marks.
    void SetTickFrequency(int nTickFrequency);
    int GetTickFrequency() const { return m_nTickFrequency; }

protected:
    void PushRangeTicksAndValue();

    int m_nTickFrequency;
};
