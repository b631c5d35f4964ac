#include "platform/controls/StandardClasses.h"

void RegisterStandardClasses()
{
    static bool bDone = false;
    if (bDone)
        return;
    bDone = true;
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterTreeViewClass();
    RegisterTrackbarClass();
    RegisterUpDownClass();
    RegisterIpAddressClass();
    RegisterWebViewClass();
    RegisterDialogClass();
    RegisterFrameClasses();
}
