#pragma once

#include "platform/core/WinDefs.h"

class CDC;

// The frame in the face colour that the event list and the group tree draw round their control:
// nBorder pixels on every side of the client area, inside which the control paints itself.

// The client area less the frame.
RECT FaceFrameInner(const RECT& client, int nBorder);

// Fills the frame and keeps the inside (which the control paints) out of the clip, so that the
// control's area is never painted over.
void PaintFaceFrame(CDC* pDC, const RECT& client, int nBorder);
