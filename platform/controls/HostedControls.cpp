#include "platform/controls/HostedControls.h"

#include <cstring>

#include "platform/controls/StandardClasses.h"

namespace
{
bool g_bContainerEnabled = false;
}

void AfxEnableControlContainer()
{
    g_bContainerEnabled = true;
}

bool IsControlContainerEnabled()
{
    return g_bContainerEnabled;
}

const char* HostedControlClass(const char* pszClassId)
{
    if (!g_bContainerEnabled || !pszClassId)
        return nullptr;
    if (std::strcmp(pszClassId, CLSID_WebBrowser) == 0)
        return WC_WEBVIEW;
    return nullptr;
}
