#pragma once

#include <ostream>
#include <vector>

#include "definitions/DefinitionChecker.h"
#include "platform/core/CString.h"

enum class ECheckFormat
{
    // PATH:LINE:COL: error|warning|note: MESSAGE, as compilers print them.
    Text,
    // One JSON array of diagnostics: file, line, column, end column where known, severity,
    // code, message and notes.
    Json,
    // A SARIF 2.1.0 log, for code-scanning dashboards.
    Sarif
};

// What "check" reports: the diagnostics of each file, in the form asked for. Text is written as
// each file is added; the JSON forms are written whole at the end.
class CCheckReport
{
public:
    CCheckReport(std::ostream& out, ECheckFormat format);

    void AddFile(const CString& strPath, const std::vector<DefinitionDiagnostic>& diagnostics);
    void Finish();

private:
    struct FileDiagnostics
    {
        CString strPath;
        std::vector<DefinitionDiagnostic> diagnostics;
    };

    void WriteJson();
    void WriteSarif();

    std::ostream& m_out;
    ECheckFormat m_format;
    std::vector<FileDiagnostics> m_files;
};
