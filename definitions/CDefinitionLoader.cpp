#include "definitions/CDefinitionLoader.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "definitions/CDefinitionLoaderThreads.h"
#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionFile.h"
#include "framework/CControlTypeRegistry.h"

#include <sys/stat.h>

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
    m_bConstructed = true;
}

CDefinitionLoader::~CDefinitionLoader() = default;

bool CDefinitionLoader::RegisterReader(const CString& strElement, ElementReader pfnReader)
{
    if (!pfnReader)
        return false;
    const auto [it, bNew] = m_readers.emplace(strElement, pfnReader);
    if (bNew && m_bConstructed)
        m_bOwnReadersOnly = false;
    if (bNew && m_readers.size() <= kReaderSlots / 2)
    {
        const std::string_view strName(it->first);
        size_t nSlot = ReaderSlotOf(strName);
        while (m_readerSlots[nSlot].pfnReader)
            nSlot = (nSlot + 1) % kReaderSlots;
        m_readerSlots[nSlot] = ReaderSlot{strName, pfnReader};
    }
    return bNew;
}

size_t CDefinitionLoader::ReaderSlotOf(std::string_view strName)
{
    if (strName.empty())
        return 0;
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(strName[i]); };
    const uint32_t nKey = static_cast<uint32_t>(strName.size()) ^ byteAt(0) << 8 ^
                          byteAt(strName.size() - 1) << 16 ^ byteAt(strName.size() / 2) << 24;
    return (nKey * 0x9E3779B1u) >> 26;
}

ElementReader CDefinitionLoader::FindReader(std::string_view strName) const
{
    if (m_readers.size() > kReaderSlots / 2)
    {
        const auto it = m_readers.find(strName);
        return it == m_readers.end() ? nullptr : it->second;
    }
    for (size_t nSlot = ReaderSlotOf(strName); m_readerSlots[nSlot].pfnReader;
         nSlot = (nSlot + 1) % kReaderSlots)
    {
        if (m_readerSlots[nSlot].strName == strName)
            return m_readerSlots[nSlot].pfnReader;
    }
    return nullptr;
}

bool CDefinitionLoader::Load(const CString& strPath, CControlGroupList& groups,
                             CControlModelList& models)
{
    m_bOutOfMemory = false;
    try
    {
        // The file is read straight into the text the document parses, and kept only there.
        // The threads that read a large file's controls wake while the file is read and
        // parsed; its size on disk tells whether it may be one.
        struct stat status;
        if (m_bOwnReadersOnly && ::stat(strPath.c_str(), &status) == 0 &&
            status.st_size >= static_cast<off_t>(kShareOutBytes))
            CDefinitionLoaderThreads::Shared().Prepare();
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
        if (m_bOwnReadersOnly && strBytes.size() >= kShareOutBytes)
            CDefinitionLoaderThreads::Shared().Prepare();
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
        // A large file's controls are gathered by the walk and read after it on several
        // threads; a small one is read as the walk meets each control.
        std::vector<PendingControl> pending;
        const bool bShareOut = m_bOwnReadersOnly && document.GetElementCount() >= kShareOutFrom &&
                               CDefinitionLoaderThreads::Shared().GetTaskLimit() > 1;
        if (bShareOut)
        {
            pending.reserve(static_cast<size_t>(document.GetElementCount()));
            models.reserve(models.size() + static_cast<size_t>(document.GetElementCount()));
        }
        m_pPending = bShareOut ? &pending : nullptr;
        ReadGroupList(document, nullptr, groups, models);
        m_pPending = nullptr;
        document.LeaveElement();
        if (bShareOut)
            ReadPendingControls(document, pending, models);
        ForgetRadios();
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // Everything made before memory ran out is already in the caller's lists, which own it.
        m_pPending = nullptr;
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

std::unique_ptr<CControlModel> CDefinitionLoader::ReadControl(CXmlDocument& document) const
{
    const std::string_view strType = document.GetElementNameView();
    const ElementReader pfnReader = strType.empty() ? nullptr : FindReader(strType);
    return std::unique_ptr<CControlModel>(pfnReader ? pfnReader(document, *m_pRegistry) : nullptr);
}

void CDefinitionLoader::ReadControls(CXmlDocument& document, CControlGroup& group,
                                     CControlModelList& models)
{
    if (!document.FindNextElement("Controls") || !document.EnterElement())
        return;

    while (document.FindNextElement(nullptr))
    {
        if (m_pPending)
        {
            // Read after the walk, element name and all, on the loader threads.
            m_pPending->push_back(PendingControl{document.GetElementMark(), &group});
            continue;
        }
        std::unique_ptr<CControlModel> pModel = ReadControl(document);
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

void CDefinitionLoader::ReadPendingControls(CXmlDocument& document,
                                            const std::vector<PendingControl>& pending,
                                            CControlModelList& models)
{
    CDefinitionLoaderThreads& threads = CDefinitionLoaderThreads::Shared();
    // Each thread reads with a document of its own that shares the parse; the first is the
    // loading thread's, which also reads the radio managers' names as it hands models over.
    std::vector<std::unique_ptr<CXmlDocument>> readers;
    for (size_t i = 0; i < threads.GetTaskLimit(); ++i)
    {
        readers.push_back(std::make_unique<CXmlDocument>());
        readers.back()->ShareParse(document);
    }

    // What was made of one control, and whether it is a radio button (with where its manager's
    // name stands), so that handing it over touches the model only when it is one.
    enum : int
    {
        kUnread,
        kRead,
        kOutOfMemory
    };
    struct MadeControl
    {
        std::unique_ptr<CControlModel> pModel;
        CXmlDocument::AttributeValue manager;
        bool bRadio = false;
        std::atomic<int> nState{kUnread};
    };
    std::vector<MadeControl> made(pending.size());

    // The controls are read in runs, taken in order by whichever thread is free; a thread
    // finishes every run it takes, so that all the controls before the first one that could
    // not be read are read.
    // Shorter runs for fewer controls, so that the last run to end, which the hand-over waits
    // for, is short beside the whole.
    const size_t nRunControls =
        std::clamp<size_t>(pending.size() / (readers.size() * 8), kMinRunControls, kRunControls);
    const size_t nRuns = (pending.size() + nRunControls - 1) / nRunControls;
    std::atomic<size_t> nNextRun{0};
    std::atomic<bool> bStop{false};
    const auto readRun = [&](CXmlDocument& reader, size_t nRun)
    {
        const size_t nEnd = std::min(pending.size(), (nRun + 1) * nRunControls);
        for (size_t i = nRun * nRunControls; i < nEnd; ++i)
        {
            MadeControl& control = made[i];
            try
            {
                reader.StandOnElement(pending[i].nMark);
                control.pModel = ReadControl(reader);
                control.bRadio =
                    control.pModel && FindRadioManager(reader, *control.pModel, control.manager);
                control.nState.store(kRead, std::memory_order_release);
            }
            catch (const std::bad_alloc&)
            {
                control.nState.store(kOutOfMemory, std::memory_order_release);
                bStop = true;
                return;
            }
        }
    };
    const auto takeRun = [&](CXmlDocument& reader)
    {
        // Looked at before it is taken, so that a thread waiting for the last runs does not
        // keep writing where the others take theirs.
        if (bStop.load() || nNextRun.load(std::memory_order_relaxed) >= nRuns)
            return false;
        const size_t nRun = nNextRun++;
        if (nRun >= nRuns)
            return false;
        readRun(reader, nRun);
        return true;
    };

    // The loading thread hands the models over in the walk's order as they are read, and reads
    // runs itself while the next one is not: what a load reading each control where the walk
    // met it would have made, up to the first that could not be read.
    const auto handOverAll = [&]
    {
        CXmlDocument& reader = *readers.front();
        unsigned nWaits = 0;
        for (size_t i = 0; i < made.size();)
        {
            MadeControl& control = made[i];
            const int nState = control.nState.load(std::memory_order_acquire);
            if (nState == kUnread)
            {
                // Read by another thread meanwhile.
                if (!takeRun(reader) && ++nWaits % 1024 == 0)
                    std::this_thread::yield();
                continue;
            }
            if (nState == kOutOfMemory)
                throw std::bad_alloc();
            if (control.pModel)
            {
                CControlModel& model = *control.pModel;
                models.push_back(&model);
                control.pModel.release();
                if (control.bRadio)
                    LinkRadio(reader, model, control.manager);
                pending[i].pGroup->AddMember(&model);
            }
            ++i;
            // Nothing before the next control is read again.
            if (i % kReleaseControls == 0 && i < made.size() &&
                document.StandOnElement(pending[i].nMark))
                document.ReleaseTextBefore(document.GetElementOffset());
        }
    };
    const auto handOver = [&]
    {
        try
        {
            handOverAll();
        }
        catch (...)
        {
            // The other threads take no further run.
            bStop = true;
            throw;
        }
    };
    threads.RunBeside(
        readers.size() - 1,
        [&](size_t nTask)
        {
            while (takeRun(*readers[nTask + 1]))
            {
            }
        },
        handOver);
}

void CDefinitionLoader::LinkRadioManager(const CXmlDocument& document, CControlModel& model)
{
    CXmlDocument::AttributeValue manager;
    if (FindRadioManager(document, model, manager))
        LinkRadio(document, model, manager);
}

bool CDefinitionLoader::FindRadioManager(const CXmlDocument& document, const CControlModel& model,
                                         CXmlDocument::AttributeValue& manager)
{
    if (model.GetType() != "RadioButton")
        return false;
    // The name is read as GetAttribute reads it, in one look at the tag that keeps no names.
    static const CXmlDocument::CAttributeNames kManager({"RadioManager"});
    document.FindAttributes(kManager, &manager);
    return true;
}

void CDefinitionLoader::LinkRadio(const CXmlDocument& document, CControlModel& model,
                                  const CXmlDocument::AttributeValue& manager)
{
    CString strDecoded;
    const std::string_view strManager = document.AttributeText(manager, strDecoded);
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
