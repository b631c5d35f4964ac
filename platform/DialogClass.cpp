/*
 * Registers the dialog class with the window system, with DefDlgProc handling its messages.
 */
#include "platform/CWindowSystem.h"
#include "platform/DialogManager.h"
#include "platform/StandardClasses.h"

void RegisterDialogClass()
{
    WindowClass wc;
    wc.strName = WC_DIALOG;
    wc.pfnProc = &DefDlgProc;
    wc.bIsDialog = true;
    CWindowSystem::Instance().RegisterClass(wc);
}
