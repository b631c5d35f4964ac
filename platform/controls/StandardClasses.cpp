/*
 * Registers the window classes of the standard controls with the window system, then names the C++
 * wrapper types whose messages those classes answer. Each class family supplies its own
 * registration function, and this is the one place that calls them together.
 */
#include "platform/controls/StandardClasses.h"

#include "platform/controls/CButton.h"
#include "platform/controls/CComboBox.h"
#include "platform/controls/CEdit.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CListBox.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/CStatic.h"
#include "platform/controls/CTreeCtrl.h"
#include "platform/core/CWindowSystem.h"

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
    // The web view is the one class registered here that has no wrapper type in the list below.
    RegisterWebViewClass();
    // The wrappers only send their window messages: what their windows are sent goes to the
    // classes above at once.
    CWindowSystem& system = CWindowSystem::Instance();
    // A control type added to this list needs its class registered above, as its window's messages
    // are handled by that class.
    system.RegisterPlainObjectType<CButton>();
    system.RegisterPlainObjectType<CStatic>();
    system.RegisterPlainObjectType<CEdit>();
    system.RegisterPlainObjectType<CListBox>();
    system.RegisterPlainObjectType<CComboBox>();
    system.RegisterPlainObjectType<CTreeCtrl>();
    system.RegisterPlainObjectType<CSliderCtrl>();
    system.RegisterPlainObjectType<CSpinButtonCtrl>();
    system.RegisterPlainObjectType<CIPAddressCtrl>();
}
