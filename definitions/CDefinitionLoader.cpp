#include "definitions/CDefinitionLoader.h"

#include <new>
#include <utility>
#include <vector>

#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionFile.h"
#include "framework/CControlTypeRegistry.h"

CDefinitionLoader::CDefinitionLoader() : m_pRegistry(std::make_unique<CControlTypeRegistry>())
{
    RegisterReader("Button", ReadButton);
    RegisterReader("CheckBox", ReadCheckBox);
    RegisterReader("ComboBox", ReadComboBox);
    RegisterReader("GroupBox", ReadGroupBox);
    RegisterReader("IpAddress", ReadIpAddress);
    RegisterReader("Label", ReadLabel);
    RegisterReader("ListBox", ReadListBox);
    RegisterReader("RadioButton", ReadRadioButton);
    RegisterReader("SpinButton", ReadSpinButton);
    RegisterReader("TextBox", ReadTextBox);
    RegisterReader("TrackBar", ReadTrackBar);
    RegisterReader("WebBrowser", ReadWebBrowser);
}

CDefinitionLoader::~CDefinitionLoader() = default;

bool CDefinitionLoader::RegisterReader(const CString& strElement, ElementReader pfnReader)
{
    if (!pfnReader)
        return false;
    const auto [it, bNew] = m_readers.emplace(strElement, pfnReader);
    if (bNew)
        m_readersByName.emplace(std::string_view(it->first), pfnReader);
    return bNew;
}

bool CDefinitionLoader::Load(const CString& strPath, CControlGroupList& groups,
                             CControlModelList& models)
{
    m_bOutOfMemory = false;
    try
    {
        // The file is read straight into the text the document parses, and kept only there.
        DefinitionFileBytes file;
        CXmlDocumentText text;
        if (!ReadDefinitionFile(strPath, file, text))
            return false;
        CString strConverted;
        bool bConverted = false;
        if (DefinitionTextFromBytes(text, strConverted, bConverted) != EDefinitionText::Accepted)
            return false;
        CXmlDocument document;
        if (bConverted)
            document.Parse(std::move(strConverted));
        else
            document.Parse(std::move(text));
        return ReadDocument(document, groups, models);
    }
    catch (const std::bad_alloc&)
    {
        m_bOutOfMemory = true;
        return false;
    }
}

bool CDefinitionLoader::LoadBytes(CString strBytes, CControlGroupList& groups,
                                  CControlModelList& models)
{
    m_bOutOfMemory = false;
    try
    {
        CString strText;
        if (DefinitionTextFromBytes(std::move(strBytes), strText) != EDefinitionText::Accepted)
            return false;
        CXmlDocument document;
        document.Parse(std::move(strText));
        return ReadDocument(document, groups, models);
    }
    catch (const std::bad_alloc&)
    {
        m_bOutOfMemory = true;
        return false;
    }
}

bool CDefinitionLoader::ReadDocument(CXmlDocument& document, CControlGroupList& groups,
                                     CControlModelList& models)
{
    try
    {
        // A text that does not parse leaves no element, so the root is not found below.
        document.ResetPosition();
        if (!document.FindNextElement("ControlWnd"))
            return false;

        // The radio buttons already in the list count as read before this file's.
        ForgetRadios();
        m_nRadioLinks = 0;
        for (CControlModel* pModel : models)
        {
            if (pModel && pModel->GetType() == "RadioButton")
                RememberRadio(*pModel);
        }

        document.EnterElement();
        ReadGroupList(document, nullptr, groups, models);
        document.LeaveElement();
        ForgetRadios();
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // Everything made before memory ran out is already in the caller's lists, which own it.
        ForgetRadios();
        throw;
    }
}

bool CDefinitionLoader::ReadFileText(const CString& strPath, CString& strText)
{
    DefinitionFileBytes file;
    return ReadDefinitionFile(strPath, file) &&
           DefinitionTextFromBytes(std::move(file.strBytes), strText) == EDefinitionText::Accepted;
}

void CDefinitionLoader::ReadGroupList(CXmlDocument& document, CControlGroup* pParent,
                                      CControlGroupList& groups, CControlModelList& models)
{
    if (!document.FindNextElement("ControlGroups") || !document.EnterElement())
        return;

    // The controls of a group are read after its child groups, from where the walk left the
    // group: after its "ControlGroups" child when it has one, else from its first child.
    const auto readGroupControls = [&](CControlGroup& group)
    {
        document.EnterElement();
        ReadControls(document, group, models);
        document.LeaveElement();
    };

    // Groups may nest as deep as the document does, so the lists being read are kept here
    // rather than on the call stack: the walk is the depth-first one of reading each group's
    // child list before its controls, without recursion. Each entry is the parent of one list.
    std::vector<CControlGroup*> openLists{pParent};
    while (!openLists.empty())
    {
        if (CControlGroup* pGroup = ReadGroup(document, openLists.back(), groups))
        {
            document.EnterElement();
            if (document.FindNextElement("ControlGroups") && document.EnterElement())
            {
                openLists.push_back(pGroup);
                continue;
            }
            document.LeaveElement();
            readGroupControls(*pGroup);
            continue;
        }

        // The list ended: step out of it, and then out of the group that holds it, whose
        // controls come next.
        document.LeaveElement();
        CControlGroup* pFinished = openLists.back();
        openLists.pop_back();
        if (openLists.empty())
            break;
        document.LeaveElement();
        readGroupControls(*pFinished);
    }
}

CControlGroup* CDefinitionLoader::ReadGroup(CXmlDocument& document, CControlGroup* pParent,
                                            CControlGroupList& groups)
{
    if (!document.FindNextElement("ControlGroup"))
        return nullptr;
    const CString strName = document.GetAttribute("Name");
    if (strName.IsEmpty())
        return nullptr;

    auto pGroup = std::make_unique<CControlGroup>();
    pGroup->SetName(strName);
    if (pParent)
        pParent->AddChild(pGroup.get());
    else
        groups.push_back(pGroup.get());
    return pGroup.release();
}

void CDefinitionLoader::ReadControls(CXmlDocument& document, CControlGroup& group,
                                     CControlModelList& models)
{
    if (!document.FindNextElement("Controls") || !document.EnterElement())
        return;

    while (document.FindNextElement(nullptr))
    {
        const std::string_view strType = document.GetElementNameView();
        if (strType.empty())
            continue;
        const auto it = m_readersByName.find(strType);
        if (it == m_readersByName.end())
            continue;
        std::unique_ptr<CControlModel> pModel(it->second(document, *m_pRegistry));
        if (!pModel)
            continue;

        // The list takes the model before it is linked, so that a manager never holds a model
        // that nobody owns.
        CControlModel& model = *pModel;
        models.push_back(&model);
        pModel.release();
        LinkRadioManager(document, model);
        group.AddMember(&model);
        // The walk only goes on from here: nothing before this control is read again.
        document.ReleaseTextBefore(document.GetElementOffset());
    }
    document.LeaveElement();
}

void CDefinitionLoader::LinkRadioManager(const CXmlDocument& document, CControlModel& model)
{
    if (model.GetType() != "RadioButton")
        return;
    // The name is read as GetAttribute reads it, in one look at the tag that keeps no names.
    static const CXmlDocument::CAttributeNames kManager({"RadioManager"});
    CXmlDocument::AttributeValue value;
    document.FindAttributes(kManager, &value);
    CString strDecoded;
    const std::string_view strManager = document.AttributeText(value, strDecoded);
    if (!strManager.empty())
    {
        // Only radio buttons read before this one can manage it; it never manages itself,
        // since it joins the index only after its own links are made.
        const auto it = m_radiosByName.find(strManager);
        if (it != m_radiosByName.end())
        {
            for (int nRadio = it->second.m_nFirst; nRadio >= 0; nRadio = m_radios[nRadio].m_nNext)
            {
                if (m_nRadioLinks >= kMaxRadioLinks)
                    break;
                m_radios[nRadio].m_pModel->LinkControl(&model);
                ++m_nRadioLinks;
            }
        }
    }
    RememberRadio(model);
}

void CDefinitionLoader::RememberRadio(CControlModel& model)
{
    const int nRadio = static_cast<int>(m_radios.size());
    m_radios.push_back(Radio{&model, -1});
    const auto [it, bNew] = m_radiosByName.try_emplace(model.GetName(), RadioName{nRadio, nRadio});
    if (!bNew)
    {
        m_radios[static_cast<size_t>(it->second.m_nLast)].m_nNext = nRadio;
        it->second.m_nLast = nRadio;
    }
}

void CDefinitionLoader::ForgetRadios()
{
    m_radios.clear();
    m_radiosByName.clear();
}
