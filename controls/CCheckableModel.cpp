/*
 * Keeps the check mark in the model; SetChecked stores it first because ApplyToWnd, through
 * ApplyMark, sends whatever m_bChecked holds.
 */
#include "controls/CCheckableModel.h"

#include "controls/ModelWindowSteps.h"

CCheckableModel::CCheckableModel(const CControlTypeName& type, DWORD dwStyle)
    : CCaptionModel(type, dwStyle), m_bChecked(false)
{
}

CCheckableModel::~CCheckableModel() = default;

void CCheckableModel::SetChecked(bool bChecked)
{
    m_bChecked = bChecked;
    ApplyToWnd();
}

void CCheckableModel::ApplyMark()
{
    SendCheck(m_pWnd, m_bChecked);
}
