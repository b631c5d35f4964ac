/*
 * Works out the client area less a border and fills that border as four strips in the button face
 * colour, after taking the inside out of the clip.
 */
#include "shell/FaceFrame.h"

#include "platform/core/CDC.h"
#include "platform/core/WinApi.h"

RECT FaceFrameInner(const RECT& client, int nBorder)
{
    RECT inner;
    ::SetRect(&inner, client.left + nBorder, client.top + nBorder, client.right - nBorder,
              client.bottom - nBorder);
    return inner;
}

void PaintFaceFrame(CDC* pDC, const RECT& client, int nBorder)
{
    RECT inner = FaceFrameInner(client, nBorder);
    pDC->ExcludeClipRect(&inner);
    // The inside is already clipped out here, so even a zero border keeps later drawing through
    // pDC off the control.
    if (nBorder <= 0)
        return;
    const int cx = client.right - client.left;
    const int cy = client.bottom - client.top;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    pDC->FillSolidRect(0, 0, cx, nBorder, face);
    pDC->FillSolidRect(0, 0, nBorder, cy, face);
    pDC->FillSolidRect(0, cy - nBorder, cx, nBorder, face);
    pDC->FillSolidRect(cx - nBorder, 0, nBorder, cy, face);
}
