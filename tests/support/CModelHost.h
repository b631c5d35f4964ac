#pragma once

// Stands in for the control surface: commands and notifications of its children go to the
// models, as the control manager routes them, and each is written down with the model's answer.

#include <vector>

#include "framework/CControlModel.h"
#include "tests/support/CRecordingParent.h"

namespace bctest
{
class CModelHost : public CRecordingParent
{
public:
    BOOL CreateTop()
    {
        return CRecordingParent::CreateTop({40, 30, 640, 430}, kDefaultWndClass, "host");
    }

    std::vector<CControlModel*> m_models;

protected:
    BOOL Route(UINT nID, int nCode, void* pExtra) override
    {
        for (CControlModel* pModel : m_models)
        {
            if (pModel->GetCtrlId() == nID)
                return pModel->HandleCmdMsg(nID, nCode, pExtra, nullptr);
        }
        return FALSE;
    }
};
} // namespace bctest
