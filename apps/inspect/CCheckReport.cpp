/*
 * Writes the diagnostics of checked files as text lines, a JSON array or a SARIF log. Text goes
 * out as each file is added; for the other two forms the files gather in m_files and nothing is
 * written until Finish() is called. Both writers go through the files in the order they were added
 * and drive a CJsonWriter by hand, so each Begin needs its End and each Key its value. They count
 * columns differently: the JSON array takes nColumn, the SARIF log nCharColumn.
 */
#include "apps/inspect/CCheckReport.h"

#include <cstdio>

#include "apps/session/CJsonWriter.h"
#include "resources/Version.h"

namespace
{

// A kind other than Error comes out as "warning". The words serve both as the JSON severity and as
// the SARIF level.
const char* SeverityOf(const DefinitionDiagnostic& diagnostic)
{
    return diagnostic.kind == EDiagnosticKind::Error ? "error" : "warning";
}

// A path as a URI reference relative to where the inspector runs: unreserved characters and
// '/' as they are, every other byte percent-encoded.
CString PathUri(const CString& strPath)
{
    // The percent sign is itself encoded, so that a name holding one is not read back as an
    // escape: "a b%.txt" becomes "a%20b%25.txt".
    CString strUri;
    for (const char c : strPath)
    {
        // Where char is signed, byte 0xE9 would be negative and print as FFFFFFE9, which the small
        // buffer below would cut to "%FF"; unsigned, it gives "%E9".
        const unsigned char u = static_cast<unsigned char>(c);
        const bool bPlain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
                            (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' ||
                            u == '~' || u == '/';
        if (bPlain)
        {
            strUri.push_back(c);
            continue;
        }
        // Room for the percent sign, two hex digits and the terminating null.
        char szEscape[4];
        std::snprintf(szEscape, sizeof szEscape, "%%%02X", u);
        strUri += szEscape;
    }
    return strUri;
}

// Adds one key with its value to the object that the caller has open, and leaves that object open.
// It serves both a diagnostic's own place and the places of its notes.
void WriteSarifLocation(CJsonWriter& json, const CString& strPath, int nLine, int nColumn,
                        int nEndColumn)
{
    json.Key("physicalLocation");
    json.BeginObject();
    json.Key("artifactLocation");
    json.BeginObject(EJsonLayout::Inline);
    json.Key("uri");
    json.String(PathUri(strPath));
    json.EndObject();
    json.Key("region");
    json.BeginObject(EJsonLayout::Inline);
    json.Key("startLine");
    json.Int(nLine);
    json.Key("startColumn");
    json.Int(nColumn);
    // An end that is not past the start means that none is known: 5 to 9 writes endColumn 9, while
    // 5 to 0 or 5 to 5 leaves the key out.
    if (nEndColumn > nColumn)
    {
        json.Key("endColumn");
        json.Int(nEndColumn);
    }
    json.EndObject();
    json.EndObject();
}

// SARIF wants a message as an object with a text, where the plain JSON form writes the bare
// string.
void WriteMessage(CJsonWriter& json, const CString& strText)
{
    json.Key("message");
    json.BeginObject(EJsonLayout::Inline);
    json.Key("text");
    json.String(strText);
    json.EndObject();
}

} // namespace

// The stream is held by reference and must outlive the report.
CCheckReport::CCheckReport(std::ostream& out, ECheckFormat format) : m_out(out), m_format(format) {}

void CCheckReport::AddFile(const CString& strPath,
                           const std::vector<DefinitionDiagnostic>& diagnostics)
{
    if (m_format == ECheckFormat::Text)
    {
        for (const DefinitionDiagnostic& diagnostic : diagnostics)
            m_out << CDefinitionChecker::FormatDiagnostic(strPath, diagnostic) << '\n';
        return;
    }
    // Path and diagnostics are copied, so the caller may reuse its own before Finish().
    m_files.push_back(FileDiagnostics{strPath, diagnostics});
}

void CCheckReport::Finish()
{
    if (m_format == ECheckFormat::Json)
        WriteJson();
    else if (m_format == ECheckFormat::Sarif)
        WriteSarif();
    // The files are let go once written, so a later Finish() does not repeat them.
    m_files.clear();
}

void CCheckReport::WriteJson()
{
    CJsonWriter json(m_out);
    // The array is written even when there are no diagnostics, so the output is still a JSON
    // document.
    json.BeginArray();
    for (const FileDiagnostics& file : m_files)
    {
        for (const DefinitionDiagnostic& diagnostic : file.diagnostics)
        {
            json.BeginObject();
            json.Key("file");
            json.String(file.strPath);
            json.Key("line");
            json.Int(diagnostic.nLine);
            json.Key("column");
            json.Int(diagnostic.nColumn);
            if (diagnostic.nEndColumn > diagnostic.nColumn)
            {
                json.Key("endColumn");
                json.Int(diagnostic.nEndColumn);
            }
            json.Key("severity");
            json.String(SeverityOf(diagnostic));
            json.Key("code");
            json.String(diagnostic.strCode);
            json.Key("message");
            json.String(diagnostic.strMessage);
            // Unlike endColumn, this key is present even when there is nothing to put in it; the
            // array is then empty.
            json.Key("notes");
            json.BeginArray();
            for (const DiagnosticNote& note : diagnostic.notes)
            {
                json.BeginObject(EJsonLayout::Inline);
                json.Key("file");
                // A note has no path of its own here: it is taken to lie in the same file as its
                // diagnostic.
                json.String(file.strPath);
                json.Key("line");
                json.Int(note.nLine);
                json.Key("column");
                json.Int(note.nColumn);
                json.Key("message");
                json.String(note.strMessage);
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
        }
    }
    json.EndArray();
    json.Finish();
}

void CCheckReport::WriteSarif()
{
    const std::vector<CDefinitionChecker::DiagnosticCode>& codes = CDefinitionChecker::Codes();
    // Finds the position of a code in the table, or -1 when the table does not have it. The
    // position is valid as a ruleIndex only because the rules below are written from the same
    // table in the same order.
    const auto ruleIndex = [&codes](const CString& strCode) -> long long
    {
        for (size_t i = 0; i < codes.size(); ++i)
            if (strCode == codes[i].pszCode)
                return static_cast<long long>(i);
        return -1;
    };

    CJsonWriter json(m_out);
    json.BeginObject();
    json.Key("$schema");
    json.String("https://json.schemastore.org/sarif-2.1.0.json");
    json.Key("version");
    json.String("2.1.0");
    json.Key("runs");
    json.BeginArray();
    json.BeginObject();
    json.Key("tool");
    json.BeginObject();
    json.Key("driver");
    json.BeginObject();
    json.Key("name");
    json.String("brindlecove-inspect");
    json.Key("version");
    json.String(kProductVersion);
    json.Key("rules");
    json.BeginArray();
    // The whole table is listed, whether or not a rule was broken in this run; skipping an entry
    // would shift the indexes of those after it.
    for (const CDefinitionChecker::DiagnosticCode& code : codes)
    {
        json.BeginObject();
        json.Key("id");
        json.String(code.pszCode);
        json.Key("shortDescription");
        json.BeginObject(EJsonLayout::Inline);
        json.Key("text");
        json.String(code.pszSummary);
        json.EndObject();
        json.Key("defaultConfiguration");
        json.BeginObject(EJsonLayout::Inline);
        json.Key("level");
        json.String(code.kind == EDiagnosticKind::Error ? "error" : "warning");
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.EndObject();
    // Columns count characters, a tab as one.
    json.Key("columnKind");
    json.String("unicodeCodePoints");
    json.Key("results");
    json.BeginArray();
    for (const FileDiagnostics& file : m_files)
    {
        for (const DefinitionDiagnostic& diagnostic : file.diagnostics)
        {
            json.BeginObject();
            json.Key("ruleId");
            json.String(diagnostic.strCode);
            const long long nRule = ruleIndex(diagnostic.strCode);
            // A code outside the table keeps its ruleId and goes without an index, as -1 would
            // point at no rule.
            if (nRule >= 0)
            {
                json.Key("ruleIndex");
                json.Int(nRule);
            }
            json.Key("level");
            json.String(SeverityOf(diagnostic));
            WriteMessage(json, diagnostic.strMessage);
            json.Key("locations");
            json.BeginArray();
            json.BeginObject();
            // The character columns are passed to agree with the columnKind declared above;
            // nColumn would not be bound to that unit.
            WriteSarifLocation(json, file.strPath, diagnostic.nLine, diagnostic.nCharColumn,
                               diagnostic.nEndCharColumn);
            json.EndObject();
            json.EndArray();
            if (!diagnostic.notes.empty())
            {
                json.Key("relatedLocations");
                json.BeginArray();
                for (size_t i = 0; i < diagnostic.notes.size(); ++i)
                {
                    const DiagnosticNote& note = diagnostic.notes[i];
                    json.BeginObject();
                    json.Key("id");
                    // The ids start again from 0 in each result, so they tell apart only the notes
                    // of one diagnostic.
                    json.Int(static_cast<long long>(i));
                    // Notes are given a start only; the 0 as end column makes the location leave
                    // endColumn out.
                    WriteSarifLocation(json, file.strPath, note.nLine, note.nCharColumn, 0);
                    WriteMessage(json, note.strMessage);
                    json.EndObject();
                }
                json.EndArray();
            }
            json.EndObject();
        }
    }
    // Closes, in this order, the results, the run, the list of runs and the log.
    json.EndArray();
    json.EndObject();
    json.EndArray();
    json.EndObject();
    json.Finish();
}
