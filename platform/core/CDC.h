#pragma once

#include "platform/core/WinDefs.h"

class CWnd;

// A device context that records what is drawn, for the presenter to replay. Outside a paint
// pass it records nothing.
class CDC
{
public:
    CDC() = default;
    explicit CDC(HDC hDC) : m_hDC(hDC) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    int ExcludeClipRect(LPCRECT pRect);
    void FillSolidRect(LPCRECT pRect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
};

// The device context of the paint pass for a window (CPaintDC on the stack in OnPaint).
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
};
