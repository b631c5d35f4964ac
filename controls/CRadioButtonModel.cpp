#include "controls/CRadioButtonModel.h"

#include "framework/CControlEvent.h"

namespace
{
// The plain radio style: the window never sets or clears its mark by itself, the model does.
constexpr DWORD kRadioStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON; // 0x50010004
constexpr const char* kCheckedChanged = "RadioButton.CheckedChanged";

CRadioButtonModel* AsRadio(CControlModel* pModel)
{
    if (!pModel || pModel->GetType() != "RadioButton")
        return nullptr;
    return dynamic_cast<CRadioButtonModel*>(pModel);
}
} // namespace

CRadioButtonModel::CRadioButtonModel() : CCheckableModel(TypeNameOf<"RadioButton">(), kRadioStyle)
{
}

void CRadioButtonModel::OnControlEvent(CControlEvent* pEvent)
{
    // Only a radio that has just become checked matters; the event's name is not looked at.
    CRadioButtonModel* pSource = pEvent ? AsRadio(pEvent->GetSource()) : nullptr;
    if (!pSource || !pSource->m_bChecked)
        return;
    if (m_bChecked)
    {
        SetChecked(false);
        RaiseEvent(kCheckedChanged);
    }
    ClearOtherRadios(pSource->GetName());
}

CRadioButtonModel::~CRadioButtonModel() = default;

BOOL CRadioButtonModel::HandleCmdMsg(UINT nId, int nCode, void*, AFX_CMDHANDLERINFO*)
{
    if (!m_bEventsEnabled || !HasLiveWnd() || nId != m_nCtrlId)
        return FALSE;
    if (nCode != BN_CLICKED)
        return FALSE;
    m_pWnd->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    if (m_bChecked)
        return TRUE;
    m_bChecked = true;
    // The managers hear this first and clear the rest of their groups, so the others' lines
    // come before this one's in the event list.
    RaiseEvent(kCheckedChanged);
    ClearOtherRadios(m_strName);
    return TRUE;
}

void CRadioButtonModel::ClearOtherRadios(const CString& strName)
{
    // By index: clearing a radio runs its listeners, which could link further models.
    const CControlModelList& linked = GetLinked();
    for (size_t i = 0; i < linked.size(); ++i)
    {
        CRadioButtonModel* pOther = AsRadio(linked[i]);
        if (!pOther || pOther->GetName() == strName || !pOther->m_bChecked)
            continue;
        pOther->SetChecked(false);
        pOther->RaiseEvent(kCheckedChanged);
    }
}
