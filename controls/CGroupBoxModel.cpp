#include "controls/CGroupBoxModel.h"

namespace
{
constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX; // 0x50000007
}

CGroupBoxModel::CGroupBoxModel() : CCaptionModel(TypeNameOf<"GroupBox">(), kGroupBoxStyle) {}

CGroupBoxModel::~CGroupBoxModel() = default;

bool CGroupBoxModel::CreateCaptionWnd(CWnd* pParent, const RECT& rect, UINT nId)
{
    if (!CCaptionModel::CreateCaptionWnd(pParent, rect, nId))
        return false;
    // The frame must not paint over the controls that lie inside it.
    m_pWnd->ModifyStyleEx(0, WS_EX_TRANSPARENT, 0);
    return true;
}
