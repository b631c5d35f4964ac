#include "definitions/DefinitionAttributes.h"

#include <climits>
#include <cstdint>
#include <memory>

#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionFormat.h"
#include "framework/CControlModel.h"
#include "framework/CControlTypeRegistry.h"
#include "platform/core/SplitString.h"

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

// Makes the model of the type and gives it each attribute the format describes for the type, in
// the format's order, and hands the model over. The model is held until it is complete, so
// nothing leaks when a setter fails to allocate.
CControlModel* ReadDescribedControl(CXmlDocument& document, CControlTypeRegistry& registry,
                                    const char* pszType)
{
    const ElementFormat* pFormat = FindElementFormat(pszType);
    std::unique_ptr<CControlModel> pModel(registry.NewModel(pszType));
    if (!pFormat || !pModel)
        return nullptr;
    for (const AttributeFormat& attribute : pFormat->attributes)
    {
        if (!attribute.pfnApply)
            continue;
        const CString strFirst = document.GetAttribute(attribute.pszName);
        const CString strSecond =
            attribute.pszSecond ? document.GetAttribute(attribute.pszSecond) : CString();
        attribute.pfnApply(*pModel, strFirst, strSecond);
    }
    return pModel.release();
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
    // Every control type reads the common attributes first; the button reads nothing else
    // before them.
    for (const AttributeFormat& attribute : FindElementFormat("Button")->attributes)
    {
        if (CompareNames(attribute.pszName, "Text") == 0)
            break;
        attribute.pfnApply(model, document.GetAttribute(attribute.pszName),
                           attribute.pszSecond ? document.GetAttribute(attribute.pszSecond)
                                               : CString());
    }
}

CControlModel* ReadButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "Button");
}

CControlModel* ReadCheckBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "CheckBox");
}

CControlModel* ReadComboBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "ComboBox");
}

CControlModel* ReadGroupBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "GroupBox");
}

CControlModel* ReadIpAddress(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "IpAddress");
}

CControlModel* ReadLabel(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "Label");
}

CControlModel* ReadListBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "ListBox");
}

// "RadioManager" is not read here: linking needs the models read before this one, which only
// the loader has.
CControlModel* ReadRadioButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "RadioButton");
}

CControlModel* ReadSpinButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "SpinButton");
}

CControlModel* ReadTextBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "TextBox");
}

CControlModel* ReadTrackBar(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "TrackBar");
}

CControlModel* ReadWebBrowser(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl(document, registry, "WebBrowser");
}
