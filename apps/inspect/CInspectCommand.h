#pragma once

#include <ostream>
#include <set>
#include <vector>

#include "apps/inspect/CCheckReport.h"
#include "platform/core/CString.h"

// The inspector's command line: "check FILE...", "dump FILE [--json]" and "run SCRIPT". Each
// command reports on the output stream; usage errors go to the error stream with the usage
// text.
class CInspectCommand
{
public:
    // Exit statuses.
    static constexpr int kStatusOk = 0;
    static constexpr int kStatusFailed = 1; // a file has an error, an expectation failed
    static constexpr int kStatusUsage = 2;  // also: a script action that cannot be carried out

    CInspectCommand(std::ostream& out, std::ostream& err);

    // The arguments after the program name.
    int Run(const std::vector<CString>& args);

    // What --help prints: for the program, and for one command (empty for no such command).
    static const char* UsageText();
    static CString CommandHelpText(const CString& strCommand);

private:
    int RunCommand(const std::vector<CString>& args);
    // What check's options ask for.
    struct CheckOptions
    {
        ECheckFormat format = ECheckFormat::Text;
        // Warnings beyond this many fail the run; negative: warnings never fail it.
        long long nMaxWarnings = -1;
        std::set<CString> disabled; // the codes of warnings left out
        bool bWatch = false;        // check again whenever a file is saved
        // One option as the command line reader gives it (its long name, or "Wno-" with the
        // code as value); false, with the usage problem, for a bad value.
        bool Take(const CString& strName, const CString& strValue, CString& strProblem);
    };

    int Check(const std::vector<CString>& operands, const CheckOptions& options);
    int CheckOnce(const std::vector<CString>& operands, const CheckOptions& options);
    enum class EDumpForm
    {
        Text,
        Json,
        CompactJson
    };
    int Dump(const std::vector<CString>& operands, EDumpForm form);
    int RunScript(const std::vector<CString>& operands, bool bJson);
    int UsageError(const CString& strProblem);

    std::ostream& m_out;
    std::ostream& m_err;
    // The command being run, once it is known: usage errors point to its help.
    CString m_strCommand;
};
