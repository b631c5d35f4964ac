/*
 * Holds who raised an event together with the event's name string.
 */
#include "framework/CControlEvent.h"

CControlEvent::CControlEvent(CControlModel* pSource, const CString& strName)
    : m_pSource(pSource), m_strName(strName)
{
}
