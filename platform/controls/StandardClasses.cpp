#include "platform/controls/StandardClasses.h"

void RegisterControlClasses()
{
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
}
