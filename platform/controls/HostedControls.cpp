/*
 * Ties the browser's class ID to the web view window class and remembers that this was asked for.
 */
#include "platform/controls/HostedControls.h"

#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"

namespace
{
// Nothing sets it back to false.
bool g_bContainerEnabled = false;
}

void AfxEnableControlContainer()
{
    g_bContainerEnabled = true;
    CWindowSystem::Instance().RegisterHostedClass(CLSID_WebBrowser, WC_WEBVIEW);
}

bool IsControlContainerEnabled()
{
    return g_bContainerEnabled;
}
