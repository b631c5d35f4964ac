#pragma once

#include <map>

#include "platform/core/CString.h"

class CControlModel;

// One event of a control model: who raised it and its name ("Button.Click"). It is made on the
// raising handler's stack and lives for one synchronous delivery.
class CControlEvent
{
public:
    CControlEvent(CControlModel* pSource, const CString& strName);

    CControlModel* GetSource() const { return m_pSource; }
    const CString& GetName() const { return m_strName; }

private:
    CControlModel* m_pSource; // not owned
    CString m_strName;
    // Named arguments; no event of this system carries any, but the record keeps the place.
    std::map<CString, CString> m_args;
};
