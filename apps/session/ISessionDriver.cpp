/*
 * Runs both initialisers, the application's before the instance's, and gives up at the first
 * failure.
 */
#include "apps/session/ISessionDriver.h"

#include "shell/CControlHostApp.h"
#include "shell/CMainFrame.h"

CMainFrame* ISessionDriver::StartApplication(CControlHostApp& app)
{
    if (!app.InitApplication() || !app.InitInstance())
        return nullptr;
    return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
}
