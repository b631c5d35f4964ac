#include "platform/frames/WindowClasses.h"

#include "platform/controls/StandardClasses.h"
#include "platform/core/CWindowSystem.h"
#include "platform/dialogs/DialogApi.h"
#include "platform/frames/CFrameWnd.h"

// Frames, the MDI client and the control bars keep their state in their window objects; their
// windows need nothing beyond the default procedure.
void RegisterFrameClasses()
{
    for (const char* pszName : {kFrameWndClass, WC_MDICLIENT, WC_TOOLBAR, WC_STATUSBAR})
    {
        WindowClass wc;
        wc.strName = pszName;
        wc.pfnProc = &::DefWindowProc;
        wc.nClassStyle = CS_HREDRAW | CS_VREDRAW;
        CWindowSystem::Instance().RegisterClass(wc);
    }
}

void RegisterWindowClasses()
{
    RegisterControlClasses();
    RegisterDialogClass();
    RegisterFrameClasses();
}
