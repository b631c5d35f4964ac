#include "definitions/DefinitionAttributes.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionFormat.h"
#include "framework/CControlModel.h"
#include "framework/CControlTypeName.h"
#include "framework/CControlTypeRegistry.h"

namespace
{

// What the format says of one control type, prepared once: the names to look up in its start
// tag and, for each attribute the format applies, where its values are among them.
class CDescribedType
{
public:
    // The registry's model of the type is looked at once, so that the models it makes later
    // are given their values without checking each setter's class again.
    CDescribedType(const char* pszType, const CControlTypeRegistry& registry)
        : m_strType(pszType), m_pFormat(FindElementFormat(pszType)),
          m_names(m_pFormat ? AppliedNames(*m_pFormat) : std::vector<const char*>())
    {
        if (!m_pFormat)
            return;
        // Every registry has the same factory for a type its constructor registers, so the one
        // found here serves the registries of later loads too.
        m_pfnModel = registry.FindModelFactory(m_strType);
        const std::unique_ptr<CControlModel> pSample(m_pfnModel ? m_pfnModel() : nullptr);
        if (pSample)
            m_pSampleType = &typeid(*pSample);
        for (const AttributeFormat& attribute : m_pFormat->attributes)
        {
            if (!attribute.apply)
                continue;
            const int nFirst = m_names.Find(attribute.pszName, std::strlen(attribute.pszName));
            const int nSecond = attribute.pszSecond ? m_names.Find(attribute.pszSecond,
                                                                   std::strlen(attribute.pszSecond))
                                                    : -1;
            m_steps.push_back(Step{attribute.apply, nFirst, nSecond,
                                   pSample && attribute.apply.pfnTakes(*pSample)});
        }
    }

    // Makes the model of the type and gives it each attribute the format describes for the
    // type, in the format's order, and hands the model over. The model is held until it is
    // complete, so nothing leaks when a setter fails to allocate.
    CControlModel* Read(const CXmlDocument& document, const CControlTypeRegistry& registry) const
    {
        std::unique_ptr<CControlModel> pModel(m_pfnModel ? m_pfnModel()
                                                         : registry.NewModel(m_strType));
        if (!m_pFormat || !pModel)
            return nullptr;
        // A model of the class seen at first takes exactly the attributes its sample took.
        const bool bKnown = m_pSampleType && typeid(*pModel) == *m_pSampleType;
        CXmlDocument::AttributeValue values[kMaxNames];
        document.FindAttributes(m_names, values);
        // A decoded value lives here while it is applied; the texts without entities are read
        // where they stand.
        CString strFirst;
        CString strSecond;
        for (const Step& step : m_steps)
        {
            if (bKnown && !step.bTakes)
                continue;
            const std::string_view first =
                step.nFirst >= 0 ? document.AttributeText(values[step.nFirst], strFirst)
                                 : std::string_view();
            const std::string_view second =
                step.nSecond >= 0 ? document.AttributeText(values[step.nSecond], strSecond)
                                  : std::string_view();
            if (bKnown)
                step.apply.pfnKnown(*pModel, first, second);
            else
                step.apply(*pModel, first, second);
        }
        return pModel.release();
    }

private:
    static constexpr size_t kMaxNames = 64;

    struct Step
    {
        AttributeApply apply;
        int nFirst; // among the names; -1: not looked up
        int nSecond;
        bool bTakes; // the sample model has the property
    };

    static std::vector<const char*> AppliedNames(const ElementFormat& format)
    {
        std::vector<const char*> names;
        for (const AttributeFormat& attribute : format.attributes)
        {
            if (!attribute.apply)
                continue;
            names.push_back(attribute.pszName);
            if (attribute.pszSecond)
                names.push_back(attribute.pszSecond);
        }
        return names;
    }

    const CString m_strType;
    const ElementFormat* const m_pFormat;
    const CXmlDocument::CAttributeNames m_names;
    ModelFactory m_pfnModel = nullptr;
    const std::type_info* m_pSampleType = nullptr; // null: no sample
    std::vector<Step> m_steps;
};

// The reader of one type, its description made the first time a file holds the type.
template <TypeNameLiteral name>
CControlModel* ReadDescribedControl(CXmlDocument& document, CControlTypeRegistry& registry)
{
    static const CDescribedType type(name.m_szName, registry);
    return type.Read(document, registry);
}

} // namespace

void ReadCommonAttributes(const CXmlDocument& document, CControlModel& model)
{
    // Every control type reads the common attributes first; the button reads nothing else
    // before them.
    for (const AttributeFormat& attribute : FindElementFormat("Button")->attributes)
    {
        if (CompareNames(attribute.pszName, "Text") == 0)
            break;
        const CString strSecond =
            attribute.pszSecond ? document.GetAttribute(attribute.pszSecond) : CString();
        attribute.apply(model, document.GetAttribute(attribute.pszName), strSecond);
    }
}

CControlModel* ReadButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"Button">(document, registry);
}

CControlModel* ReadCheckBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"CheckBox">(document, registry);
}

CControlModel* ReadComboBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"ComboBox">(document, registry);
}

CControlModel* ReadGroupBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"GroupBox">(document, registry);
}

CControlModel* ReadIpAddress(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"IpAddress">(document, registry);
}

CControlModel* ReadLabel(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"Label">(document, registry);
}

CControlModel* ReadListBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"ListBox">(document, registry);
}

// "RadioManager" is not read here: linking needs the models read before this one, which only
// the loader has.
CControlModel* ReadRadioButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"RadioButton">(document, registry);
}

CControlModel* ReadSpinButton(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"SpinButton">(document, registry);
}

CControlModel* ReadTextBox(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"TextBox">(document, registry);
}

CControlModel* ReadTrackBar(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"TrackBar">(document, registry);
}

CControlModel* ReadWebBrowser(CXmlDocument& document, CControlTypeRegistry& registry)
{
    return ReadDescribedControl<"WebBrowser">(document, registry);
}
