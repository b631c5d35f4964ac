/*
 * Binds the WC_DIALOG class name to DefDlgProc and flags the class as a dialog.
 */
#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"
#include "platform/dialogs/DialogApi.h"

void RegisterDialogClass()
{
    WindowClass wc;
    wc.strName = WC_DIALOG;
    wc.pfnProc = &DefDlgProc;
    wc.bIsDialog = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
