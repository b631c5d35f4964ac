/*
 * Parses the command line of the inspect tool and carries out its check, dump and run commands,
 * returning the exit status. Run guards RunCommand, which first parses the program's own options,
 * then the command's, and passes the operands on to Check, Dump or RunScript. Check makes one
 * round or hands the round to a watcher; Dump loads a file and prints it, or has the checker
 * explain why it does not load; RunScript plays a script on the headless driver. Results go to the
 * output stream and usage errors to the error stream. Running out of memory is caught for each
 * file where possible, and around the whole command otherwise.
 */
#include "apps/inspect/CInspectCommand.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include "apps/common/CCommandLine.h"
#include "apps/inspect/CCheckReport.h"
#include "apps/inspect/CCheckWatcher.h"
#include "apps/inspect/CDefinitionDump.h"
#include "apps/inspect/CHeadlessSessionDriver.h"
#include "apps/session/CScriptParser.h"
#include "apps/session/CScriptRunner.h"
#include "definitions/CDefinitionLoader.h"
#include "definitions/DefinitionChecker.h"
#include "definitions/DefinitionFile.h"
#include "framework/CControlGroup.h"
#include "framework/CControlModel.h"
#include "resources/Version.h"

namespace
{

const char kProgram[] = "brindlecove-inspect";

// After the path, when a file cannot be checked or dumped for want of memory.
const char kOutOfMemory[] = ":1:1: error: out of memory\n";

// The loader's results belong to the caller.
struct LoadedDefinition
{
    // Both lists own what they point to, and the destructor deletes each of them, also when an
    // exception passes through.
    CControlGroupList groups;
    CControlModelList models;

    LoadedDefinition() = default;
    // A copy would hold the same pointers, and they would then be deleted twice.
    LoadedDefinition(const LoadedDefinition&) = delete;
    LoadedDefinition& operator=(const LoadedDefinition&) = delete;
    ~LoadedDefinition()
    {
        for (CControlGroup* pGroup : groups)
            delete pGroup;
        for (CControlModel* pModel : models)
            delete pModel;
    }
};

// "-" names standard input. Every input is read once, whatever kind of file it is, so that a
// pipe or FIFO gives its bytes to the one reading that needs them.
bool ReadOperand(const CString& strPath, DefinitionFileBytes& file)
{
    // Standard input cannot be opened by a path, so it is read from its descriptor. Both callers
    // pass the file on to the checker or the loader without testing the result.
    if (strPath == "-")
        return ReadDefinitionDescriptor(STDIN_FILENO, file);
    return ReadDefinitionFile(strPath, file);
}

// How a file is named in a diagnostic.
const char* ShownPath(const CString& strPath)
{
    // The pointer may lead into strPath, so it is good only as long as that string is alive and
    // unchanged.
    return strPath == "-" ? "<stdin>" : strPath.c_str();
}

} // namespace

CInspectCommand::CInspectCommand(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

const char* CInspectCommand::UsageText()
{
    return "Usage: brindlecove-inspect COMMAND [OPTION]... [ARGUMENT]...\n"
           "Check Brindlecove control-definition files and run scripted sessions on the\n"
           "program without a display.\n"
           "\n"
           "Commands:\n"
           "  check  report the errors and warnings of each definition file\n"
           "  dump   print the groups and controls that the loader reads from a file\n"
           "  run    run a scripted session on the program without a display\n"
           "\n"
           "Options:\n"
           "  -h, --help     display this help and exit\n"
           "      --version  output version information and exit\n"
           "\n"
           "'brindlecove-inspect COMMAND --help' describes a command and its options.\n"
           "A FILE of - is standard input; pipes and FIFOs are read once, to their end.\n"
           "\n"
           "Exit status:\n"
           " 0  no file has an error and a session ran to its end\n"
           " 1  a file has an error, or an expectation of a session failed\n"
           " 2  a usage error, or a script that does not parse or an action that cannot be\n"
           "    carried out\n";
}

// An empty text means that there is no such command, and RunCommand relies on this to tell known
// commands from unknown ones. A new command needs its text here, its options in CommandOptions and
// its branch in RunCommand.
CString CInspectCommand::CommandHelpText(const CString& strCommand)
{
    if (strCommand == "check")
        return "Usage: brindlecove-inspect check [OPTION]... FILE...\n"
               "Load each definition FILE as the program does and report what makes it fail\n"
               "(errors) and what the loader passes over (warnings), as\n"
               "PATH:LINE:COL: error|warning: MESSAGE [CODE], with note: lines after a parse\n"
               "error. Lines and columns count from 1; a column counts characters, and a tab\n"
               "moves it to the next of 1, 9, 17... The status is 1 when a file has an error.\n"
               "\n"
               "Options:\n"
               "      --format=FORMAT     text (the default), json (one JSON array) or sarif\n"
               "                          (a SARIF 2.1.0 log)\n"
               "      --werror            fail (status 1) when there are warnings\n"
               "      --max-warnings=N    fail when there are more than N warnings\n"
               "      -Wno-CODE           leave out the warnings of CODE\n"
               "      --watch             check again each time a file is saved (written in\n"
               "                          place, renamed over, deleted and made again), say\n"
               "                          PATH: clean for a file without diagnostics, end each\n"
               "                          round with a line that says when it ran, clear the\n"
               "                          screen between rounds on a terminal; Ctrl+C or\n"
               "                          SIGTERM ends it with status 0\n"
               "  -h, --help              display this help and exit\n";
    if (strCommand == "dump")
        return "Usage: brindlecove-inspect dump [OPTION]... FILE\n"
               "Print the groups and controls that the loader reads from FILE, as text or as\n"
               "JSON. Past 32 levels the indentation stops growing and a group's depth stands\n"
               "before it in brackets.\n"
               "\n"
               "Options:\n"
               "      --json     write JSON instead of text\n"
               "      --compact  with --json: on one line\n"
               "  -h, --help     display this help and exit\n";
    if (strCommand == "run")
    {
        // The lists of actions and key names come from the runner and the parser themselves, so
        // this help follows when a verb or a key is added there.
        CString strHelp =
            "Usage: brindlecove-inspect run [OPTION]... SCRIPT\n"
            "Run the session in SCRIPT on the program without a display: one action\n"
            "a line, as a person would take it, with the event list, window counts\n"
            "and message boxes printed. Paths in the script are taken from its\n"
            "folder. The status is 1 when an expectation fails, 2 when the script\n"
            "does not parse or an action cannot be carried out.\n"
            "\n"
            "Options:\n"
            "      --json     print the output as JSON lines\n"
            "  -h, --help     display this help and exit\n"
            "\n"
            "Actions (a word in double quotes may hold blanks; # starts a comment):\n";
        for (const CString& strUsage : CScriptRunner::VerbUsages())
            strHelp += "  " + strUsage + "\n";
        strHelp += "\nKEY is one character or one of:";
        for (const CString& strKey : CScriptParser::KeyNames())
            strHelp += " " + strKey;
        return strHelp + "\n";
    }
    return CString();
}

// Returns the usage status, so that a caller can report and leave in one statement. A missing
// operand of dump gives "brindlecove-inspect dump: dump needs exactly one FILE", then a line that
// points to "brindlecove-inspect dump --help".
int CInspectCommand::UsageError(const CString& strProblem)
{
    // One line, and where the help is: the command's own once the command is known.
    const CString strWho =
        m_strCommand.IsEmpty() ? CString(kProgram) : CString(kProgram) + " " + m_strCommand;
    m_err << strWho << ": " << strProblem << "\nTry '" << strWho
          << " --help' for more information.\n";
    return kStatusUsage;
}

int CInspectCommand::Run(const std::vector<CString>& args)
{
    // Commands that handle bad_alloc for their own files do not reach this handler with it, unless
    // memory runs out again while they report it.
    try
    {
        return RunCommand(args);
    }
    catch (const std::bad_alloc&)
    {
        // Each command reports its own files; this is memory running out around them.
        m_err << kProgram << ": out of memory\n";
        return kStatusFailed;
    }
}

namespace
{

// The program's own options stand before the command word; the rest is the command's.
CCommandLine ProgramCommandLine()
{
    CCommandLine line(kProgram);
    // Parsing stops at the command word, so that the --help in "check --help" is left for the
    // command's own parse and does not print the general help.
    line.Add({"help", 'h', "", "display this help and exit"})
        .Add({"version", 0, "", "output version information and exit"})
        .StopAtFirstOperand();
    return line;
}

// The help texts are written out in full (their descriptions wrap), so the options here carry
// no help lines of their own.
CCommandLine CommandOptions(const CString& strCommand)
{
    // The names added here are the ones that RunCommand and CheckOptions::Take compare with. An
    // option added here and handled in neither place would fall through to the last case of Take
    // and be looked up as a warning code.
    CCommandLine line(CString(kProgram) + " " + strCommand);
    line.Add({"help", 'h', "", ""});
    if (strCommand == "check")
        line.Add({"format", 0, "FORMAT", ""})
            .Add({"werror", 0, "", ""})
            .Add({"max-warnings", 0, "N", ""})
            .Add({"Wno-", 0, "CODE", "", true})
            .Add({"watch", 0, "", ""});
    else if (strCommand == "dump")
        line.Add({"json", 0, "", ""}).Add({"compact", 0, "", ""});
    else if (strCommand == "run")
        line.Add({"json", 0, "", ""});
    return line;
}

} // namespace

// Works in two passes: the first decides whether the program's own options or a command word lead,
// the second parses everything after the command word. Each problem ends in UsageError, and no
// command starts before all of its options are accepted.
int CInspectCommand::RunCommand(const std::vector<CString>& args)
{
    if (args.empty())
        return UsageError("no command given");
    // Only the first argument can be the program's option: it decides alone.
    const std::vector<std::string> words(args.begin(), args.end());
    const CCommandLine::Parsed program = ProgramCommandLine().Parse(words);
    // Tested before the parse error, so a leading --help or --version is honoured whatever follows
    // it.
    if (!program.options.empty())
    {
        if (program.options.front().first == "help")
            m_out << UsageText();
        else
            m_out << VersionLine(kProgram, "Brindlecove", kProductVersion);
        return kStatusOk;
    }
    if (!program.strError.empty())
        return UsageError("unrecognized option '" + program.strArgument + "'");
    // "--" is not taken for the end of the program's options: no command has been named yet.
    if (program.operands.size() != args.size())
        return UsageError("unrecognized option '" + args.front() + "'");
    // All the arguments were operands to the first parse, so the first one is a command word and
    // not an option.
    const CString& strCommand = args.front();
    // The plain word works like --help, though it is not a command with a help text of its own.
    if (strCommand == "help")
    {
        m_out << UsageText();
        return kStatusOk;
    }
    if (CommandHelpText(strCommand).IsEmpty())
        return UsageError("unknown command '" + strCommand + "'");
    // Set only once the command is known. Usage errors before this point to the general help,
    // those after it to the command's.
    m_strCommand = strCommand;

    // Options are taken in the order given, so that the first problem is the one reported and
    // a --help before it still prints the help.
    const CCommandLine::Parsed parsed =
        CommandOptions(strCommand).Parse(std::vector<std::string>(words.begin() + 1, words.end()));
    bool bJson = false;
    bool bCompact = false;
    CheckOptions checkOptions;
    // The options parsed before a problem are acted on before that problem is looked at below.
    // With "check --format=xml --bogus" it is the format that is reported, not the unknown option.
    for (const auto& [strName, strValue] : parsed.options)
    {
        CString strProblem;
        if (strName == "help")
        {
            m_out << CommandHelpText(strCommand);
            return kStatusOk;
        }
        // Only dump and run declare json, and only dump declares compact, so what reaches Take is
        // always an option of check.
        if (strName == "json")
            bJson = true;
        else if (strName == "compact")
            bCompact = true;
        else if (!checkOptions.Take(strName, strValue, strProblem))
            return UsageError(strProblem);
    }
    // A missing value is told apart first, so that it gets its own wording and not that of an
    // unknown option.
    if (parsed.problem == CCommandLine::EProblem::ValueMissing)
        return UsageError("option \"" + parsed.strArgument + "\" needs a value");
    // For check, "--colour=red" is reported as "--colour". Without an equals sign find gives npos,
    // and substr then keeps the whole argument.
    if (!parsed.strError.empty())
    {
        // check names the option without the value written into it.
        const CString strShown = strCommand == "check"
                                     ? parsed.strArgument.substr(0, parsed.strArgument.find('='))
                                     : parsed.strArgument;
        return UsageError("unknown option \"" + strShown + "\" for " + strCommand);
    }
    const std::vector<CString> operands(parsed.operands.begin(), parsed.operands.end());

    if (strCommand == "check")
    {
        if (operands.empty())
            return UsageError("check needs at least one FILE");
        return Check(operands, checkOptions);
    }
    if (strCommand == "dump")
    {
        if (operands.size() != 1)
            return UsageError("dump needs exactly one FILE");
        // Tested after all options are read, so --compact may stand before --json.
        if (bCompact && !bJson)
            return UsageError("--compact goes with --json");
        return Dump(operands, !bJson     ? EDumpForm::Text
                              : bCompact ? EDumpForm::CompactJson
                                         : EDumpForm::Json);
    }
    if (strCommand == "run")
    {
        if (operands.size() != 1)
            return UsageError("run needs exactly one SCRIPT");
        return RunScript(operands, bJson);
    }
    // Reached only by a command that has a help text but no branch above.
    return UsageError("unknown command '" + strCommand + "'");
}

// Without --watch the status is that of the single round. With it the status tells only whether
// the watching itself worked, since the result of each round is dropped: stopping with Ctrl+C
// gives success even when the last round found errors.
int CInspectCommand::Check(const std::vector<CString>& operands, const CheckOptions& options)
{
    if (!options.bWatch)
        return CheckOnce(operands, options);
    // Standard input is used up by the first round, so a second one would have nothing to check.
    for (const CString& strPath : operands)
        if (strPath == "-")
            return UsageError("--watch needs files, not standard input");

    // The screen is cleared between rounds only on a terminal that can clear; piped output
    // keeps every round. JSON and SARIF output holds the documents only.
    const char* pszTerm = std::getenv("TERM");
    // The address is compared because isatty speaks for the real standard output only. A command
    // that writes to another stream never clears the screen, even when it is started from a
    // terminal. An unset TERM does not count against clearing.
    const bool bTerminal = &m_out == &std::cout && ::isatty(STDOUT_FILENO) == 1 &&
                           !(pszTerm && std::strcmp(pszTerm, "dumb") == 0);
    // In the JSON and SARIF formats the line that ends a round goes to the error stream, so that a
    // reader of the output meets nothing but documents.
    CCheckWatcher watcher(
        operands, m_out, options.format == ECheckFormat::Text ? m_out : m_err, m_err,
        bTerminal ? CCheckWatcher::EScreen::ClearBetweenRounds : CCheckWatcher::EScreen::Keep);
    // The lambda borrows operands and options, which is enough because Run returns before they go
    // out of scope.
    return watcher.Run([&] { CheckOnce(operands, options); }) ? kStatusOk : kStatusFailed;
}

// Each call has a report, a count and a status of its own, so nothing carries over from one watch
// round to the next. A file that fails does not stop the others from being checked.
int CInspectCommand::CheckOnce(const std::vector<CString>& operands, const CheckOptions& options)
{
    int nStatus = kStatusOk;
    long long nWarnings = 0;
    CCheckReport report(m_out, options.format);
    for (const CString& strPath : operands)
    {
        // The try stands inside the loop, so what one file took is released before its failure is
        // reported and before the next file is read.
        try
        {
            DefinitionFileBytes file;
            ReadOperand(strPath, file);
            CDefinitionChecker checker;
            // The bytes are moved into the checker, so file must not be used after this. The
            // status comes from the checker's answer and not from the list shown, which may have
            // been shortened.
            if (!checker.CheckFileBytes(std::move(file)))
                nStatus = kStatusFailed;
            std::vector<DefinitionDiagnostic> shown;
            for (const DefinitionDiagnostic& diagnostic : checker.GetDiagnostics())
            {
                // A warning turned off is neither shown nor counted, so it does not use up the
                // limit on warnings. Errors are never left out here, whatever their code.
                if (diagnostic.kind == EDiagnosticKind::Warning &&
                    options.disabled.count(diagnostic.strCode) != 0)
                    continue;
                if (diagnostic.kind == EDiagnosticKind::Warning)
                    ++nWarnings;
                shown.push_back(diagnostic);
            }
            // Only when watching, because a silent round would look the same as one that has not
            // run. The other formats take no extra lines, as their output has to stay a document.
            if (options.bWatch && shown.empty() && options.format == ECheckFormat::Text)
                m_out << ShownPath(strPath) << ": clean\n";
            report.AddFile(ShownPath(strPath), shown);
        }
        catch (const std::bad_alloc&)
        {
            nStatus = kStatusFailed;
            if (options.format == ECheckFormat::Text)
            {
                // Written in pieces: nothing may be allocated here.
                m_out << ShownPath(strPath) << kOutOfMemory;
                continue;
            }
            // A JSON or SARIF document has no place for a loose line, so the failure goes in as a
            // diagnostic. If memory runs out again here, the exception leaves this handler and is
            // caught in Run.
            DefinitionDiagnostic diagnostic;
            diagnostic.kind = EDiagnosticKind::Error;
            diagnostic.strCode = "out-of-memory";
            diagnostic.strMessage = "out of memory";
            report.AddFile(ShownPath(strPath), {diagnostic});
        }
    }
    // Called once after the last file, also when some of them failed, since the output formats
    // cover all files together.
    report.Finish();
    // A negative limit means none. The limit is the number still allowed, over all files together:
    // with 3, three warnings pass and a fourth fails. The message is skipped when a file has
    // already failed the run.
    if (nStatus == kStatusOk && options.nMaxWarnings >= 0 && nWarnings > options.nMaxWarnings)
    {
        m_err << kProgram << ": " << nWarnings << (nWarnings == 1 ? " warning" : " warnings")
              << ", more than the " << options.nMaxWarnings << " allowed\n";
        nStatus = kStatusFailed;
    }
    return nStatus;
}

// Takes one option at a time and returns false with strProblem filled when its value is not
// acceptable. Options that set the same field override each other in the order given, so "--werror
// --max-warnings=5" allows five warnings and the opposite order allows none.
bool CInspectCommand::CheckOptions::Take(const CString& strName, const CString& strValue,
                                         CString& strProblem)
{
    if (strName == "format")
    {
        if (strValue == "text")
            format = ECheckFormat::Text;
        else if (strValue == "json")
            format = ECheckFormat::Json;
        else if (strValue == "sarif")
            format = ECheckFormat::Sarif;
        else
        {
            strProblem = "unknown format \"" + strValue + "\" (text, json or sarif)";
            return false;
        }
        return true;
    }
    if (strName == "watch")
    {
        bWatch = true;
        return true;
    }
    if (strName == "werror")
    {
        // Failing on any warning is the same as allowing none, so no flag of its own is needed.
        nMaxWarnings = 0;
        return true;
    }
    if (strName == "max-warnings")
    {
        // errno is cleared first because strtoll sets it on overflow but does not reset it on
        // success. Each test refuses a different input: the empty string, which strtoll reads as 0
        // with nothing left over; "5x", where pEnd stops at the x; "-1"; and a number too large
        // for long long.
        char* pEnd = nullptr;
        errno = 0;
        const long long nValue = std::strtoll(strValue.c_str(), &pEnd, 10);
        if (strValue.empty() || *pEnd != '\0' || nValue < 0 || errno != 0)
        {
            strProblem = "--max-warnings needs a count of 0 or more, not \"" + strValue + "\"";
            return false;
        }
        nMaxWarnings = nValue;
        return true;
    }
    // "Wno-": the value is the code.
    const CDefinitionChecker::DiagnosticCode* pCode = CDefinitionChecker::FindCode(strValue);
    // The code of an error is refused like an unknown one, so errors cannot be turned off. The
    // suggestion is drawn from warning codes only, so it does not lead to a code that would be
    // refused in turn.
    if (!pCode || pCode->kind != EDiagnosticKind::Warning)
    {
        std::vector<const char*> warnings;
        for (const CDefinitionChecker::DiagnosticCode& code : CDefinitionChecker::Codes())
            if (code.kind == EDiagnosticKind::Warning)
                warnings.push_back(code.pszCode);
        strProblem = "no warning has the code \"" + strValue + "\"" +
                     CDefinitionChecker::SuggestionFor(strValue, warnings);
        return false;
    }
    // Codes collect over repeated options, and naming the same one twice changes nothing.
    disabled.insert(strValue);
    return true;
}

// Succeeds when the file loads, even if the checker would have warnings for it, since the checker
// is run only for a file that does not load.
int CInspectCommand::Dump(const std::vector<CString>& operands, EDumpForm form)
{
    const CString& strPath = operands.front();
    try
    {
        DefinitionFileBytes file;
        // The bytes are kept for both the loader and the checker, because standard input or a pipe
        // could not be read a second time.
        ReadOperand(strPath, file);
        bool bOutOfMemory = false;
        {
            // The loader takes a copy, so that the checker can still say why a file that does
            // not load is turned away; what the loader made is gone before the checker runs.
            LoadedDefinition loaded;
            CDefinitionLoader loader;
            if (loader.LoadBytes(file.strBytes, loaded.groups, loaded.models))
            {
                // The bytes are no longer needed once the load has succeeded, so they are given up
                // before the output is written.
                file.strBytes = CString();
                CDefinitionDump dump(m_out);
                if (form == EDumpForm::Text)
                    dump.WriteText(loaded.groups);
                else
                    dump.WriteJson(loaded.groups, form == EDumpForm::CompactJson
                                                      ? EJsonStyle::Compact
                                                      : EJsonStyle::Indented);
                return kStatusOk;
            }
            // Asked for here because the loader ends with this block, together with anything it
            // had built before failing.
            bOutOfMemory = loader.RanOutOfMemory();
        }
        // Want of memory says nothing about the contents of the file, so it is reported as such
        // and the checker is not run.
        if (bOutOfMemory)
        {
            // Written from the path and a constant, so no message has to be built while memory is
            // short.
            m_err << ShownPath(strPath) << kOutOfMemory;
            return kStatusFailed;
        }

        // The checker says why; the output stream holds nothing, so no half document is read.
        CDefinitionChecker checker;
        // The result is not needed, as the file is already known not to load; only the diagnostics
        // are used.
        checker.CheckFileBytes(std::move(file));
        bool bReported = false;
        for (const DefinitionDiagnostic& diagnostic : checker.GetDiagnostics())
        {
            if (diagnostic.kind != EDiagnosticKind::Error)
                continue;
            m_err << CDefinitionChecker::FormatDiagnostic(ShownPath(strPath), diagnostic) << '\n';
            bReported = true;
        }
        // Makes sure that a failed dump always gives a reason, even when the loader turns down a
        // file in which the checker finds no error.
        if (!bReported)
            m_err << ShownPath(strPath) << ":1:1: error: the file does not load\n";
        return kStatusFailed;
    }
    catch (const std::bad_alloc&)
    {
        m_err << ShownPath(strPath) << kOutOfMemory;
        return kStatusFailed;
    }
}

// A session that could not be run to its end gives the usage status, even if expectations had
// failed before that. Failed expectations count only for a session that ran through.
int CInspectCommand::RunScript(const std::vector<CString>& operands, bool bJson)
{
    // Declared before the runner, which refers to it, so that it is destroyed after it. Its
    // destructor stops the application on every way out.
    CHeadlessSessionDriver driver;
    CScriptRunner runner(m_out, driver);
    runner.SetJson(bJson);
    if (!runner.RunFile(operands.front()))
        return kStatusUsage;
    return runner.GetFailedExpectations() > 0 ? kStatusFailed : kStatusOk;
}
