#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinDefs.h"

class CDC;

// A font: a face and a size. Its metrics are fixed per face and size, so that dialog units and
// text extents come out the same in every run.
struct FontInfo
{
    CString strFace;
    int nPointSizeTenths = 0;
    int nAveCharWidth = 0;
    int nHeight = 0;
};

// What a font measures in pixels where it is shown: the average width of a character and the
// height of a line. Dialog units are made of them.
struct FontMetrics
{
    int nAveCharWidth = 0;
    int nHeight = 0;
};

class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();

protected:
    // A wrapper made by FromHandle does not own its handle.
    bool m_bTemporary = false;
};

class CFont : public CGdiObject
{
public:
    BOOL CreatePointFont(int nPointSize, LPCTSTR pszFaceName, CDC* pDC = nullptr);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);
    // The face and metrics of a font handle; null when the handle names no live font.
    static const FontInfo* Info(HFONT hFont);
};
