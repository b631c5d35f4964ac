#pragma once

#include "framework/CControlModel.h"

// What the range types share: a minimum, a maximum and a value, stored as given (the minimum
// may exceed the maximum, the value may lie outside) and applied at once.
class CRangeModel : public CControlModel
{
public:
    ~CRangeModel() override;

    void SetMinimum(int nMinimum);
    void SetMaximum(int nMaximum);
    void SetValue(int nValue);
    int GetMinimum() const { return m_nMinimum; }
    int GetMaximum() const { return m_nMaximum; }
    int GetValue() const { return m_nValue; }

protected:
    // The range 0 to 100 and the type's own starting value.
    CRangeModel(const CControlTypeName& type, int nValue);

    int m_nMinimum;
    int m_nMaximum;
    int m_nValue;
};
