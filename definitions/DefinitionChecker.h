#pragma once

#include <unordered_map>
#include <vector>

#include "definitions/DefinitionFile.h"
#include "definitions/DefinitionStartTag.h"
#include "platform/core/CString.h"

class CXmlDocument;

enum class EDiagnosticKind
{
    Warning,
    Error
};

// A remark attached to a diagnostic, at a place of its own: where an element that a parse error
// concerns was opened, for example.
struct DiagnosticNote
{
    int nOffset = 0;
    int nLine = 1;
    int nColumn = 1;
    int nCharColumn = 1;
    CString strMessage;
};

struct DefinitionDiagnostic
{
    EDiagnosticKind kind = EDiagnosticKind::Warning;
    // Short and stable, for filtering: "unknown-attribute", "parse-error", ...
    CString strCode;
    // Byte offset of the place concerned in the text that was read (after any UTF-16
    // conversion), and its 1-based line and column. Columns count as GNU tools count them:
    // characters (a UTF-8 sequence is one), with a tab advancing to the next of the columns 1,
    // 9, 17, ... nCharColumn counts a tab as one character, as code points are counted.
    int nOffset = 0;
    int nLine = 1;
    int nColumn = 1;
    int nCharColumn = 1;
    // The column just past the name or value concerned, on the same line; 0 when unknown.
    int nEndColumn = 0;
    int nEndCharColumn = 0;
    CString strMessage;
    std::vector<DiagnosticNote> notes;
};

// Checks a control-definition file the way the definition loader reads it. An error is what
// makes loading fail (the file cannot be read, its text is turned away or does not parse, its
// root is not "ControlWnd"); a warning is something the loader passes over without a word that
// the file's author most likely meant to be read: an element or attribute it never looks at, a
// value it reads differently from how it is written, a group or control that never shows.
class CDefinitionChecker
{
public:
    // A text longer than nMaxTextBytes (after any UTF-16 conversion) is turned away, as the
    // loader turns it away; the document cannot index more than kMaxDefinitionBytes.
    explicit CDefinitionChecker(size_t nMaxTextBytes = kMaxDefinitionBytes);
    ~CDefinitionChecker();
    CDefinitionChecker(const CDefinitionChecker&) = delete;
    CDefinitionChecker& operator=(const CDefinitionChecker&) = delete;

    // Reads the file as the loader does, then checks its text. False when it has an error. The
    // diagnostics of an earlier check are dropped.
    bool CheckFile(const CString& strPath);
    // The same for a file that was read already (standard input, a pipe); the bytes are taken
    // over.
    bool CheckFileBytes(DefinitionFileBytes&& file);
    // Checks a text as the loader would parse it; false when it has an error.
    bool CheckText(const CString& strText);

    // In the order of their places in the text.
    const std::vector<DefinitionDiagnostic>& GetDiagnostics() const { return m_diagnostics; }
    bool HasErrors() const;
    // The '<' of each control element that the loader makes a model of, in loading order.
    const std::vector<int>& GetReadControlOffsets() const { return m_readControls; }

    // "PATH:LINE:COL: error: MESSAGE" or "PATH:LINE:COL: warning: MESSAGE [CODE]", then a line
    // "PATH:LINE:COL: note: MESSAGE" for each note.
    static CString FormatDiagnostic(const CString& strPath, const DefinitionDiagnostic& diagnostic);

    // Every code a diagnostic may carry, in a stable order, with its kind and what it stands
    // for; "out-of-memory" is the inspector's own, for a file it could not check.
    struct DiagnosticCode
    {
        const char* pszCode;
        EDiagnosticKind kind;
        const char* pszSummary;
    };
    static const std::vector<DiagnosticCode>& Codes();
    static const DiagnosticCode* FindCode(const CString& strCode);
    // "; did you mean "X"?" for the name among the candidates that the name is a slip of (the
    // same in another letter case, or about one edit in three characters away); else empty.
    static CString SuggestionFor(const CString& strName,
                                 const std::vector<const char*>& candidates);

private:
    // A value as the reader's attribute lookup finds it.
    struct ReaderValue
    {
        const char* pszName; // a name of the format's own, which lives as long as the program
        CString strValue;
        int nOffset = -1; // FindAttributeOffset
    };

    struct Element
    {
        CString strName;
        int nOffset = 0;
        std::vector<int> children;
        std::vector<StartTagAttribute> attributes;
        std::vector<ReaderValue> values;
    };

    // A control read so far, for the radio manager and repeated-name checks.
    struct ReadControl
    {
        CString strType;
        CString strName;
        int nElement = 0;
    };

    // The controls read so far under one name, as indexes into m_controls in reading order.
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct NamedControls
    {
        std::vector<size_t> radios;
        size_t nFirstOther = kNone; // the first control of another type
    };

    // A "RadioManager" that names no radio button read before it.
    struct OpenRadioManager
    {
        CString strManager;
        int nValueOffset = 0;
        size_t nReadIndex = 0;
    };

    // What is left to check, kept on a list of its own rather than on the call stack, as groups
    // nest as deep as the file does. Taken last first, so that a group's child groups are done
    // before its controls, in the order the loader reads them.
    struct Task
    {
        enum class EKind
        {
            GroupList,
            Group,
            Controls
        };
        EKind kind = EKind::Group;
        int nElement = 0;
        int nGroup = 0; // the group whose controls these are
    };

    void Reset(const CString& strText);
    void BuildTree(CXmlDocument& document, const CString& strText);
    void AddElement(const CXmlDocument& document, const CString& strText, int nParent);
    void CheckStructure();
    void CheckGroupList(int nList, std::vector<Task>& work);
    void CheckGroup(int nGroup, std::vector<Task>& work);
    void CheckControls(int nControls, int nGroup);
    void CheckControl(int nElement);
    void CheckAttributes(int nElement, const char* const* ppszRead, size_t nRead);
    void CheckValues(int nElement);
    void CheckInteger(const Element& element, const char* pszName);
    void CheckPair(const Element& element, const char* pszFirst, const char* pszSecond,
                   const char* pszWhat);
    void CheckRadioManagers();
    void CheckRange(const Element& element);
    void CheckGeometry(const Element& element);
    void CheckReferences(const Element& element);
    // Notes for a parse error: the element it concerns and where that element was opened.
    void AddParseNotes(const CString& strText, int nErrorOffset, const CString& strError);
    void WarnUnreadChild(int nChild, const CString& strWhere, const char* const* ppszExpected,
                         size_t nExpected);

    const ReaderValue* FindValue(const Element& element, const char* pszName) const;
    CString ValueOf(const Element& element, const char* pszName) const;
    // The name of the attribute whose value the reader reads, else the value itself.
    int AttributeOffset(const Element& element, const char* pszName) const;
    int LineOf(int nOffset) const;
    // "LINE:COL" of a place, counted on demand.
    CString PlaceOf(int nOffset) const;
    // Lines and columns of every diagnostic, in one pass over the text; sorts them by place.
    void PlaceDiagnostics(const CString& strText);
    void PlaceNote(const CString& strText, DiagnosticNote& note) const;

    void Add(EDiagnosticKind kind, const char* pszCode, int nOffset, const CString& strMessage);
    void Warn(const char* pszCode, int nOffset, const char* pszFormat, ...)
        __attribute__((format(printf, 4, 5)));
    void Fail(const char* pszCode, int nOffset, const char* pszFormat, ...)
        __attribute__((format(printf, 4, 5)));
    // Adds a note to the diagnostic added last.
    void Note(int nOffset, const CString& strMessage);

    size_t m_nMaxTextBytes;
    const CString* m_pText = nullptr; // the text being checked, during CheckText
    std::vector<int> m_lineStarts;
    std::vector<Element> m_elements; // m_elements[0] is the root
    std::vector<ReadControl> m_controls;
    std::unordered_map<CString, NamedControls, std::hash<std::string>> m_controlsByName;
    std::vector<int> m_readControls;
    std::vector<OpenRadioManager> m_openManagers;
    long m_nRadioLinks = 0; // the links the loader makes, counted past its limit
    std::vector<DefinitionDiagnostic> m_diagnostics;
};
