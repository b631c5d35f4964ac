#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "definitions/CXmlDocument.h"
#include "definitions/DefinitionAttributes.h"
#include "framework/CControlGroup.h"
#include "framework/CControlModel.h"
#include "platform/core/CString.h"

class CControlTypeRegistry;

// Reads a control-definition file into control groups and control models. One loader serves one
// Load; what it reads belongs to the caller's lists, and the loader keeps nothing.
class CDefinitionLoader
{
public:
    // Makes the loader's own type registry and registers the reader of each of the twelve
    // control types under its type name.
    CDefinitionLoader();

    // The most radio links one load makes. Every radio button that names a manager is linked
    // to each earlier radio button of that name, so n radio buttons of one name that name
    // themselves would make n(n-1)/2 links: a small file could take the machine's memory. Real
    // files make a few dozen; past this many, a load makes no further link.
    static constexpr long kMaxRadioLinks = 100000;
    // A document of this many elements or more has its controls read on several threads.
    static constexpr int kShareOutFrom = 1024;
    // Texts of this many bytes or more may hold that many.
    static constexpr size_t kShareOutBytes = 32 << 10;
    ~CDefinitionLoader();
    CDefinitionLoader(const CDefinitionLoader&) = delete;
    CDefinitionLoader& operator=(const CDefinitionLoader&) = delete;

    // False, keeping the first reader, when the element name has one already (or the reader is
    // null).
    bool RegisterReader(const CString& strElement, ElementReader pfnReader);

    // Appends the file's top-level groups to groups and every model to models; neither list is
    // emptied. True when the file's root element is "ControlWnd". When the file cannot be read
    // or its root is another element, both lists are left as they were. Memory running out
    // part-way gives false too; what was read by then stays in the lists, which own it.
    bool Load(const CString& strPath, CControlGroupList& groups, CControlModelList& models);
    // The same for the bytes of a file that was read already (standard input, a pipe).
    bool LoadBytes(CString strBytes, CControlGroupList& groups, CControlModelList& models);
    // The last Load or LoadBytes gave false because memory ran out.
    bool RanOutOfMemory() const { return m_bOutOfMemory; }

protected:
    // The file's text in the narrow encoding (UTF-8). A file that starts with the UTF-16
    // little-endian byte-order mark is converted up to its first zero character; any other file
    // is taken byte for byte up to its first zero byte. False when the file cannot be opened or
    // read, is too long for the document's 32-bit offsets (as a file or as converted text), or
    // holds zero bytes early (the text is shorter than half the bytes read minus 20), as a UTF-16
    // file without its mark does. A regular file is read as long as it was when opened; a pipe
    // or FIFO is read to its end.
    static bool ReadFileText(const CString& strPath, CString& strText);

private:
    // The groups and models of a parsed document; false when its root is not "ControlWnd".
    bool ReadDocument(CXmlDocument& document, CControlGroupList& groups, CControlModelList& models);
    void ReadGroupList(CXmlDocument& document, CControlGroup* pParent, CControlGroupList& groups,
                       CControlModelList& models);
    // The next named group of the list the walk stands in, made and attached to its parent (or
    // to groups at the top level) before anything inside it is read. Null when the list has no
    // further group or the next one has no name, which ends the list.
    CControlGroup* ReadGroup(CXmlDocument& document, CControlGroup* pParent,
                             CControlGroupList& groups);
    void ReadControls(CXmlDocument& document, CControlGroup& group, CControlModelList& models);
    // The model of the control element the walk stands on, by the reader of its name; null
    // for an element no reader takes, or one its reader makes nothing of.
    std::unique_ptr<CControlModel> ReadControl(CXmlDocument& document) const;
    // The most and the fewest controls a thread reads at one go, and the loading thread's steps
    // in giving the text back behind the hand-over.
    static constexpr size_t kRunControls = 64;
    static constexpr size_t kMinRunControls = 16;
    static constexpr size_t kReleaseControls = 64;
    // A control element the walk met, to be read into a model once the walk is over.
    struct PendingControl
    {
        int nMark; // the element, as the document marks it
        CControlGroup* pGroup;
    };
    // Reads the controls the walk gathered, a share of each batch on each of the loader
    // threads, and hands the models over in the walk's order, as ReadControls would have.
    void ReadPendingControls(CXmlDocument& document, const std::vector<PendingControl>& pending,
                             CControlModelList& models);
    // Links the model, when it is a radio button with a "RadioManager", to every radio button
    // of that exact name read before it, in the order they were read; then records it as a
    // radio button that later ones may name. No link is made once the load has made
    // kMaxRadioLinks.
    void LinkRadioManager(const CXmlDocument& document, CControlModel& model);
    // Whether the model is a radio button, and where its "RadioManager" value stands.
    static bool FindRadioManager(const CXmlDocument& document, const CControlModel& model,
                                 CXmlDocument::AttributeValue& manager);
    // The links of a radio button whose manager's name stands there.
    void LinkRadio(const CXmlDocument& document, CControlModel& model,
                   const CXmlDocument::AttributeValue& manager);

    std::unique_ptr<CControlTypeRegistry> m_pRegistry;
    std::map<CString, ElementReader, std::less<>> m_readers; // exact, case-sensitive keys
    // The same readers by a view of their map keys in a small open table, for the lookup of
    // every control element; a loader with more readers than half its slots uses the map.
    struct ReaderSlot
    {
        std::string_view strName;
        ElementReader pfnReader = nullptr;
    };
    static constexpr size_t kReaderSlots = 64;
    static size_t ReaderSlotOf(std::string_view strName);
    ElementReader FindReader(std::string_view strName) const;
    std::array<ReaderSlot, kReaderSlots> m_readerSlots{};
    void RememberRadio(CControlModel& model);
    void ForgetRadios();

    // The radio buttons read so far by name, in list order, so that linking a manager does not
    // search every earlier model (files with many radio buttons would take quadratic time).
    // Each name leads to its first and last radio button; each radio button to the next one of
    // its name. The names are the models' own, which do not change while a file is read.
    struct Radio
    {
        CControlModel* m_pModel;
        int m_nNext; // -1: the last of its name
    };
    struct RadioName
    {
        int m_nFirst;
        int m_nLast;
    };
    std::vector<Radio> m_radios;
    std::unordered_map<std::string_view, RadioName> m_radiosByName;
    bool m_bOutOfMemory = false;
    // Only the readers of the twelve types, which read nothing but the attributes of the
    // element they are given, so that they may read on other threads.
    bool m_bOwnReadersOnly = true;
    bool m_bConstructed = false;
    // Where the walk gathers control elements, when it does.
    std::vector<PendingControl>* m_pPending = nullptr;
    long m_nRadioLinks = 0; // made by this load
};
