#include "definitions/DefinitionAttributes.h"

#include <climits>
#include <cstdint>
#include <memory>

#include "controls/CButtonModel.h"
#include "controls/CCheckBoxModel.h"
#include "controls/CComboBoxModel.h"
#include "controls/CGroupBoxModel.h"
#include "controls/CIpAddressModel.h"
#include "controls/CLabelModel.h"
#include "controls/CListBoxModel.h"
#include "controls/CRadioButtonModel.h"
#include "controls/CSpinButtonModel.h"
#include "controls/CTextBoxModel.h"
#include "controls/CTrackBarModel.h"
#include "controls/CWebBrowserModel.h"
#include "definitions/CXmlDocument.h"
#include "definitions/SplitString.h"
#include "framework/CControlModel.h"
#include "framework/CControlTypeRegistry.h"

namespace
{

// The white space atoi skips in the C locale.
bool IsIntegerSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int ApplyIntegerRule(const CString& strValue)
{
    size_t i = 0;
    while (i < strValue.size() && IsIntegerSpace(strValue[i]))
        ++i;
    bool bNegative = false;
    if (i < strValue.size() && (strValue[i] == '+' || strValue[i] == '-'))
    {
        bNegative = strValue[i] == '-';
        ++i;
    }
    // The magnitude is gathered in 64 bits and stops at the limit of its sign, so that a long
    // run of digits saturates instead of overflowing.
    const int64_t nLimit = bNegative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t nMagnitude = 0;
    for (; i < strValue.size() && strValue[i] >= '0' && strValue[i] <= '9'; ++i)
    {
        nMagnitude = nMagnitude * 10 + (strValue[i] - '0');
        if (nMagnitude >= nLimit)
        {
            nMagnitude = nLimit;
            break;
        }
    }
    return static_cast<int>(bNegative ? -nMagnitude : nMagnitude);
}

// Makes the model of the type, fills in the common attributes and then the type's own, and
// hands the model over. The model is held until it is complete, so nothing leaks when a setter
// fails to allocate.
template <class TModel, class TReadOwn>
CControlModel* ReadControl(CXmlDocument& document, CControlTypeRegistry& registry,
                           const char* pszType, TReadOwn readOwn)
{
    std::unique_ptr<CControlModel> pModel(registry.NewModel(pszType));
    auto* pTyped = dynamic_cast<TModel*>(pModel.get());
    if (!pTyped)
        return nullptr;
    ReadCommonAttributes(document, *pTyped);
    readOwn(document, *pTyped);
    return pModel.release();
}

template <class TModel>
void ReadText(const CXmlDocument& document, TModel& model)
{
    model.SetText(document.GetAttribute("Text"));
}

template <class TModel>
void ReadTextAndChecked(const CXmlDocument& document, TModel& model)
{
    model.SetText(document.GetAttribute("Text"));
    if (const auto bChecked = ParseBool(document.GetAttribute("Checked")))
        model.SetChecked(*bChecked);
}

// Items come first, so that an index into the file's own items is in range when it is set.
template <class TModel>
void ReadItemsAndSelection(const CXmlDocument& document, TModel& model)
{
    CStringList items;
    if (ParseItems(document.GetAttribute("Items"), items))
        model.AddItems(items);
    if (const auto nIndex = ParseInt(document.GetAttribute("SelectedIndex")))
        model.SetSelectedIndex(*nIndex);
}

template <class TModel>
void ReadRange(const CXmlDocument& document, TModel& model)
{
    if (const auto nMinimum = ParseInt(document.GetAttribute("Minimum")))
        model.SetMinimum(*nMinimum);
    if (const auto nMaximum = ParseInt(document.GetAttribute("Maximum")))
        model.SetMaximum(*nMaximum);
}

} // namespace

std::optional<bool> ParseBool(const CString& strValue)
{
    if (strValue.IsEmpty())
        return std::nullopt;
    return CompareNamesNoCase(strValue, "true") == 0;
}

std::optional<int> ParseInt(const CString& strValue)
{
    if (strValue.IsEmpty())
        return std::nullopt;
    return ApplyIntegerRule(strValue);
}

std::optional<std::pair<int, int>> ParseIntPair(const CString& strFirst, const CString& strSecond)
{
    if (strFirst.IsEmpty() || strSecond.IsEmpty())
        return std::nullopt;
    return std::make_pair(ApplyIntegerRule(strFirst), ApplyIntegerRule(strSecond));
}

bool ParseItems(const CString& strValue, CStringList& items)
{
    if (strValue.IsEmpty())
        return false;
    SplitString(strValue, "|", items);
    return true;
}

void ReadCommonAttributes(const CXmlDocument& document, CControlModel& model)
{
    model.SetName(document.GetAttribute("Name"));
    if (const auto bVisible = ParseBool(document.GetAttribute("Visible")))
        model.SetVisible(*bVisible);
    if (const auto bEnabled = ParseBool(document.GetAttribute("Enabled")))
        model.SetEnabled(*bEnabled);
    if (const auto bReadOnly = ParseBool(document.GetAttribute("ReadOnly")))
        model.SetReadOnly(*bReadOnly);
    if (const auto location =
            ParseIntPair(document.GetAttribute("LocationX"), document.GetAttribute("LocationY")))
        model.SetLocation(POINT{location->first, location->second});
    if (const auto size =
            ParseIntPair(document.GetAttribute("SizeWidth"), document.GetAttribute("SizeHeight")))
        model.SetSize(SIZE{size->first, size->second});
}

CControlModel* ReadButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CButtonModel>(document, registry, "Button", ReadText<CButtonModel>);
}

CControlModel* ReadCheckBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CCheckBoxModel>(document, registry, "CheckBox",
                                       ReadTextAndChecked<CCheckBoxModel>);
}

CControlModel* ReadComboBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CComboBoxModel>(document, registry, "ComboBox",
                                       ReadItemsAndSelection<CComboBoxModel>);
}

CControlModel* ReadGroupBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CGroupBoxModel>(document, registry, "GroupBox", ReadText<CGroupBoxModel>);
}

CControlModel* ReadIpAddress(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CIpAddressModel>(document, registry, "IpAddress",
                                        [](const CXmlDocument& doc, CIpAddressModel& model)
                                        { model.SetIp(doc.GetAttribute("IP")); });
}

CControlModel* ReadLabel(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CLabelModel>(document, registry, "Label", ReadText<CLabelModel>);
}

CControlModel* ReadListBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CListBoxModel>(document, registry, "ListBox",
                                      ReadItemsAndSelection<CListBoxModel>);
}

// "RadioManager" is not read here: linking needs the models read before this one, which only
// the loader has.
CControlModel* ReadRadioButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CRadioButtonModel>(document, registry, "RadioButton",
                                          ReadTextAndChecked<CRadioButtonModel>);
}

CControlModel* ReadSpinButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CSpinButtonModel>(document, registry, "SpinButton",
                                         [](const CXmlDocument& doc, CSpinButtonModel& model)
                                         {
                                             ReadRange(doc, model);
                                             if (const auto nValue =
                                                     ParseInt(doc.GetAttribute("Value")))
                                                 model.SetValue(*nValue);
                                         });
}

CControlModel* ReadTextBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CTextBoxModel>(document, registry, "TextBox", ReadText<CTextBoxModel>);
}

CControlModel* ReadTrackBar(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CTrackBarModel>(
        document, registry, "TrackBar",
        [](const CXmlDocument& doc, CTrackBarModel& model)
        {
            ReadRange(doc, model);
            if (const auto nTickFrequency = ParseInt(doc.GetAttribute("TickFrequency")))
                model.SetTickFrequency(*nTickFrequency);
            if (const auto nValue = ParseInt(doc.GetAttribute("Value")))
                model.SetValue(*nValue);
        });
}

CControlModel* ReadWebBrowser(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadControl<CWebBrowserModel>(document, registry, "WebBrowser",
                                         [](const CXmlDocument& doc, CWebBrowserModel& model)
                                         { model.SetUrl(doc.GetAttribute("Url")); });
}
