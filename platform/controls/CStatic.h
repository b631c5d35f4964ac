/*
 * Creates a static control; the default ID suits labels that are never looked up by ID.
 */
#pragma once

#include "platform/core/CWnd.h"
#include "platform/controls/StandardClasses.h"

class CStatic : public CWnd
{
public:
    BOOL Create(LPCTSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF)
    {
        return CWnd::Create(WC_STATIC, pszText, dwStyle, rect, pParentWnd, nID);
    }
};
