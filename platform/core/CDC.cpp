/*
 * Turns drawing calls into PaintOp entries, appended in call order to the record CWindowSystem
 * keeps for the device context. Without a record or a rectangle, a call adds nothing.
 */
#include "platform/core/CDC.h"

#include "platform/core/CWindowSystem.h"
#include "platform/core/CWnd.h"

int CDC::ExcludeClipRect(LPCRECT pRect)
{
    std::vector<PaintOp>* record = CWindowSystem::Instance().PaintRecord(m_hDC);
    if (!record || !pRect)
        return 0;
    record->push_back(PaintOp{PaintOp::EKind::ExcludeClipRect, *pRect, 0});
    return 1;
}

void CDC::FillSolidRect(LPCRECT pRect, COLORREF color)
{
    std::vector<PaintOp>* record = CWindowSystem::Instance().PaintRecord(m_hDC);
    if (!record || !pRect)
        return;
    record->push_back(PaintOp{PaintOp::EKind::FillSolidRect, *pRect, color});
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // RECT holds edges, not sizes: x 10 and cx 5 give right 15.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

CPaintDC::CPaintDC(CWnd* pWnd)
    : CDC(pWnd ? CWindowSystem::Instance().PaintingDC(pWnd->m_hWnd) : nullptr)
{
}
