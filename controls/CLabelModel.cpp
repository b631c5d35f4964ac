/*
 * Makes the static text window for a caption model whose base class gets the style chosen here;
 * without a CStatic in m_pWnd, creation returns false.
 */
#include "controls/CLabelModel.h"

#include "platform/controls/CStatic.h"

namespace
{
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT; // 0x50000000
}

CLabelModel::CLabelModel() : CCaptionModel(TypeNameOf<"Label">(), kLabelStyle) {}

CLabelModel::~CLabelModel() = default;

bool CLabelModel::CreateCaptionWnd(CWnd* pParent, const RECT& rect, UINT nId)
{
    CStatic* pStatic = dynamic_cast<CStatic*>(m_pWnd);
    return pStatic && pStatic->Create(nullptr, m_dwStyle, rect, pParent, nId);
}
