/*
 * Makes the window object and the model of a control from its type name. The constructor fills one
 * map from name to a pair of factory functions, and every lookup goes through it: NewWnd calls the
 * first of the pair, NewModel the second by way of FindModelFactory. The registry keeps no pointer
 * to what the factories return.
 */
#include "framework/CControlTypeRegistry.h"

#include "controls/CButtonModel.h"
#include "controls/CCheckBoxModel.h"
#include "controls/CComboBoxModel.h"
#include "controls/CGroupBoxModel.h"
#include "controls/CIpAddressModel.h"
#include "controls/CLabelModel.h"
#include "controls/CListBoxModel.h"
#include "controls/CRadioButtonModel.h"
#include "controls/CSpinButtonModel.h"
#include "controls/CTextBoxEdit.h"
#include "controls/CTextBoxModel.h"
#include "controls/CTrackBarModel.h"
#include "controls/CWebBrowser2.h"
#include "controls/CWebBrowserModel.h"
#include "platform/controls/CButton.h"
#include "platform/controls/CComboBox.h"
#include "platform/controls/CIPAddressCtrl.h"
#include "platform/controls/CListBox.h"
#include "platform/controls/CSliderCtrl.h"
#include "platform/controls/CSpinButtonCtrl.h"
#include "platform/controls/CStatic.h"

namespace
{
// Each instantiation is a plain function whose address fits WndFactory, so T must derive from CWnd
// and be default-constructible.
template <typename T>
CWnd* MakeWnd()
{
    return new T;
}

template <typename T>
CControlModel* MakeModel()
{
    return new T;
}
} // namespace

CControlTypeRegistry::CControlTypeRegistry()
{
    // Button, CheckBox, GroupBox and RadioButton all get a CButton, so the window's class alone
    // does not tell the type; their model factories differ.
    Register("Button", &MakeWnd<CButton>, &MakeModel<CButtonModel>);
    Register("CheckBox", &MakeWnd<CButton>, &MakeModel<CCheckBoxModel>);
    Register("ComboBox", &MakeWnd<CComboBox>, &MakeModel<CComboBoxModel>);
    Register("GroupBox", &MakeWnd<CButton>, &MakeModel<CGroupBoxModel>);
    Register("IpAddress", &MakeWnd<CIPAddressCtrl>, &MakeModel<CIpAddressModel>);
    Register("Label", &MakeWnd<CStatic>, &MakeModel<CLabelModel>);
    Register("ListBox", &MakeWnd<CListBox>, &MakeModel<CListBoxModel>);
    Register("RadioButton", &MakeWnd<CButton>, &MakeModel<CRadioButtonModel>);
    Register("SpinButton", &MakeWnd<CSpinButtonCtrl>, &MakeModel<CSpinButtonModel>);
    Register("TextBox", &MakeWnd<CTextBoxEdit>, &MakeModel<CTextBoxModel>);
    Register("TrackBar", &MakeWnd<CSliderCtrl>, &MakeModel<CTrackBarModel>);
    // The one window factory here that is not a MakeWnd instantiation.
    Register("WebBrowser", &CWebBrowser2::CreateObject, &MakeModel<CWebBrowserModel>);
}

CControlTypeRegistry::~CControlTypeRegistry() = default;

bool CControlTypeRegistry::Register(const CString& strType, WndFactory pfnWnd,
                                    ModelFactory pfnModel)
{
    // emplace leaves an existing entry untouched: a second "Button" returns false and the CButton
    // pair stays. Null factories are stored as given.
    return m_entries.emplace(strType, std::make_pair(pfnWnd, pfnModel)).second;
}

CWnd* CControlTypeRegistry::NewWnd(const CString& strType) const
{
    const auto it = m_entries.find(strType);
    // A name may be registered with a null window factory, which must not be called.
    if (it == m_entries.end() || !it->second.first)
        return nullptr;
    return it->second.first();
}

CControlModel* CControlTypeRegistry::NewModel(const CString& strType) const
{
    const ModelFactory pfnModel = FindModelFactory(strType);
    // Null covers both an unknown name and one registered without a model factory.
    return pfnModel ? pfnModel() : nullptr;
}

ModelFactory CControlTypeRegistry::FindModelFactory(const CString& strType) const
{
    const auto it = m_entries.find(strType);
    return it == m_entries.end() ? nullptr : it->second.second;
}
