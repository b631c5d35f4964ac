/*
 * Each setter stores its number unchecked and then calls ApplyToWnd, so a derived type must read
 * the members there to show the change.
 */
#include "controls/CRangeModel.h"

CRangeModel::CRangeModel(const CControlTypeName& type, int nValue)
    : CControlModel(type), m_nMinimum(0), m_nMaximum(100), m_nValue(nValue)
{
}

CRangeModel::~CRangeModel() = default;

void CRangeModel::SetMinimum(int nMinimum)
{
    m_nMinimum = nMinimum;
    ApplyToWnd();
}

void CRangeModel::SetMaximum(int nMaximum)
{
    m_nMaximum = nMaximum;
    ApplyToWnd();
}

void CRangeModel::SetValue(int nValue)
{
    m_nValue = nValue;
    ApplyToWnd();
}
