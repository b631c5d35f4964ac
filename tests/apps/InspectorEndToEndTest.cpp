// The built inspector, run as a CI script runs it: a command line in the fixtures' folder, its
// standard output compared with an expected file, its exit status, and nothing on its error
// stream unless the case expects it (a sanitizer's report would land there).

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "apps/inspect/CInspectCommand.h"
#include "apps/session/CScriptRunner.h"
#include "tests/apps/ProgramRun.h"

namespace
{

// Relative names in args, such as ab.xml, are left as they are for the started program to resolve,
// whereas the tests read fixtures and expected files through BC_TEST_DATA_DIR. The third argument
// is an empty list of environment pairs, and pStdin is handed on unchanged, so the string it
// points to must live until the call returns.
RunResult RunInspector(const std::vector<std::string>& args, const std::string* pStdin = nullptr)
{
    return RunProgram(BC_INSPECT_EXECUTABLE, args, {}, pStdin);
}

// One row of a table: a command line and all that is checked about its run. A row that stops after
// nStatus leaves pszErrorStart null and so demands an empty error stream.
struct EndToEndCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique within its
    // table and made of letters, digits or underscores.
    const char* pszName;
    // The words after the program's name, one to an element. PrintTo puts the program's name in
    // front when it prints them.
    std::vector<std::string> args;
    // The file under data/expected/ that stdout must equal; null: stdout stays empty.
    const char* pszExpected;
    int nStatus;
    // What stderr must begin with; null: stderr stays empty.
    const char* pszErrorStart = nullptr;
};

// Named in failure messages by its command line.
void PrintTo(const EndToEndCase& c, std::ostream* os)
{
    *os << "brindlecove-inspect";
    // Words are joined by single spaces without quotes: {"check", "ab.xml"} is shown as
    // brindlecove-inspect check ab.xml. An argument that itself held a space would look like two.
    for (const std::string& strArg : c.args)
        *os << ' ' << strArg;
}

// Holds no state. It ties the parameter type to one test body, which the Check, Dump, Run and
// CommandLine tables below all go through.
class InspectorEndToEndTest : public testing::TestWithParam<EndToEndCase>
{
};

// Runs the row's command once and compares both streams and the status. These comparisons are
// EXPECTs, so one run reports every difference instead of stopping at the first.
TEST_P(InspectorEndToEndTest, PrintsTheExpectedOutputAndStatus)
{
    const EndToEndCase& c = GetParam();
    const RunResult result = RunInspector(c.args);
    // A null pszExpected turns into an empty string, so the comparison below also covers the rows
    // whose standard output must stay empty.
    const std::string strExpected =
        c.pszExpected ? ReadWhole(std::string(BC_TEST_DATA_DIR) + "/expected/" + c.pszExpected)
                      : std::string();
    // A named expected file has to hold something. Otherwise an inspector that printed nothing
    // would match an empty text and pass. A row that wants no output says so with null, not with
    // an empty file.
    if (c.pszExpected)
    {
        ASSERT_FALSE(strExpected.empty()) << "no expected output " << c.pszExpected;
    }
    EXPECT_EQ(result.strOut, strExpected);
    EXPECT_EQ(result.nStatus, c.nStatus);
    // rfind with position 0 can only match at the very start, so it returns 0 for a prefix and
    // npos otherwise. What follows the prefix is not compared: a row may end in the middle of a
    // message.
    if (c.pszErrorStart)
        EXPECT_EQ(result.strErr.rfind(c.pszErrorStart, 0), 0u) << result.strErr;
    else
        EXPECT_EQ(result.strErr, "");
}

// The statuses come from the command's own class, so the tables follow its numbers. Warnings alone
// leave a check at kOk as long as no limit is exceeded.
constexpr int kOk = CInspectCommand::kStatusOk;
// Expected for files with errors, for more warnings than allowed and for sessions whose
// expectations fail.
constexpr int kFailed = CInspectCommand::kStatusFailed;
// Expected for command lines that are refused, and also for sessions that cannot be read or that
// end in a script error.
constexpr int kUsage = CInspectCommand::kStatusUsage;

// Several rows hang on warnings.xml giving exactly 13 warnings. --werror allows 0, and 13 is more,
// so the run fails; --max-warnings=13 passes because the limit itself is still allowed; with 12
// allowed the run passes only because -Wno-lost-group takes at least one out of the count. A
// change to that fixture touches these rows, the message with the 13 and the expected files.
const EndToEndCase kCheckCases[] = {
    {"CleanFilesSayNothing",
     {"check", "no-controls.xml", "ab.xml", "counts.xml", "radios.xml", "events.xml", "focus.xml",
      "all-types.xml"},
     nullptr,
     kOk},
    {"WarningsKeepTheStatus", {"check", "warnings.xml"}, "check-warnings.out", kOk},
    {"AnErrorInOneFileFailsTheRun",
     {"check", "broken.xml", "wrong-root.xml", "utf16-nobom.xml", "utf16.xml", "missing.xml",
      "no-controls.xml"},
     "check-errors.out",
     kFailed},
    {"MistakesAnAuthorMakes", {"check", "mistakes.xml"}, "check-mistakes.out", kOk},
    {"DiagnosticsAsJson",
     {"check", "--format=json", "broken.xml", "mistakes.xml"},
     "check-json.json",
     kFailed},
    {"DiagnosticsAsSarif",
     {"check", "--format", "sarif", "broken.xml", "mistakes.xml"},
     "check-sarif.json",
     kFailed},
    {"WerrorFailsOnWarnings",
     {"check", "--werror", "warnings.xml"},
     "check-warnings.out",
     kFailed,
     "brindlecove-inspect: 13 warnings, more than the 0 allowed\n"},
    {"MaxWarningsAllowsSoMany",
     {"check", "--max-warnings=13", "warnings.xml"},
     "check-warnings.out",
     kOk},
    {"WnoLeavesOutACode",
     {"check", "--max-warnings=12", "-Wno-lost-group", "warnings.xml"},
     "check-warnings-without-lost-group.out",
     kOk},
    {"ErrorsFailWhateverWarningsAreAllowed",
     {"check", "--max-warnings=100", "broken.xml"},
     "check-broken.out",
     kFailed},
    {"WnoOfAnUnknownCode",
     {"check", "-Wno-bogus", "warnings.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: no warning has the code \"bogus\"\n"},
    {"WnoOfAMisspeltCode",
     {"check", "-Wno-unkown-attribute", "warnings.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: no warning has the code \"unkown-attribute\"; did you mean "
     "\"unknown-attribute\"?\n"},
    {"WnoOfAnErrorCode",
     {"check", "-Wno-parse-error", "broken.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: no warning has the code \"parse-error\""},
    {"UnknownFormat",
     {"check", "--format=yaml", "warnings.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: unknown format \"yaml\" (text, json or sarif)"},
    {"MaxWarningsWithoutACount",
     {"check", "--max-warnings=many", "warnings.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: --max-warnings needs a count of 0 or more, not \"many\""},
    {"WatchOfStandardInput",
     {"check", "--watch", "-"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: --watch needs files, not standard input"},
    {"WatchInAFolderThatDoesNotExist",
     {"check", "--watch", "nowhere/ab.xml"},
     nullptr,
     kFailed,
     "brindlecove-inspect: cannot watch nowhere: No such file or directory\n"},
    {"CheckWithoutFiles", {"check"}, nullptr, kUsage, "brindlecove-inspect check: check needs"},
    {"CheckWithAnUnknownOption",
     {"check", "-x", "ab.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect check: unknown option \"-x\""},
};

// The lambda names each test after its row, as in
// Check/InspectorEndToEndTest.PrintsTheExpectedOutputAndStatus/CleanFilesSayNothing. Without it
// GoogleTest would number them, and a row put in the middle would rename all that follow.
INSTANTIATE_TEST_SUITE_P(Check, InspectorEndToEndTest, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<EndToEndCase>& info)
                         { return info.param.pszName; });

// The two rows with --json before and after the file share one expected file, so the place of the
// option must not matter. A file that does not load gives its diagnostic on the error stream and
// nothing on standard output, unlike check, whose diagnostics are its standard output.
const EndToEndCase kDumpCases[] = {
    {"EveryTypeAsText", {"dump", "all-types.xml"}, "dump-all-types.out", kOk},
    {"EveryTypeAsJson", {"dump", "all-types.xml", "--json"}, "dump-all-types.json", kOk},
    {"JsonOptionFirst", {"dump", "--json", "all-types.xml"}, "dump-all-types.json", kOk},
    {"EveryTypeAsCompactJson",
     {"dump", "--json", "--compact", "all-types.xml"},
     "dump-all-types-compact.json",
     kOk},
    {"CompactWithoutJson",
     {"dump", "--compact", "all-types.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect dump: --compact goes with --json"},
    {"Utf16File", {"dump", "utf16.xml"}, "dump-utf16.out", kOk},
    {"WhatTheLoaderMadeOfAFileWithWarnings", {"dump", "warnings.xml"}, "dump-warnings.out", kOk},
    {"FileThatDoesNotLoad",
     {"dump", "broken.xml"},
     nullptr,
     kFailed,
     "broken.xml:4:5: error: the text does not parse: End tag does not correspond to "
     "ControlGroup\n"},
    {"DumpOfTwoFiles",
     {"dump", "ab.xml", "events.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect dump: dump needs exactly one FILE"},
    {"DumpWithAnUnknownOption",
     {"dump", "--yaml", "ab.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect dump: unknown option \"--yaml\""},
};

INSTANTIATE_TEST_SUITE_P(Dump, InspectorEndToEndTest, testing::ValuesIn(kDumpCases),
                         [](const testing::TestParamInfo<EndToEndCase>& info)
                         { return info.param.pszName; });

const EndToEndCase kRunCases[] = {
    {"WindowCounts", {"run", "window-counts.session"}, "run-window-counts.out", kOk},
    {"IdsAndReuse", {"run", "ids-and-reuse.session"}, "run-ids-and-reuse.out", kOk},
    {"PathsAreTakenFromTheScriptsFolder",
     {"run", "../data/ids-and-reuse.session"},
     "run-ids-and-reuse.out",
     kOk},
    {"RadioOrder", {"run", "radio-order.session"}, "run-radio-order.out", kOk},
    {"ClearNumbering", {"run", "clear-numbering.session"}, "run-clear-numbering.out", kOk},
    {"FocusComesBackAfterASwitch", {"run", "focus.session"}, "run-focus.out", kOk},
    {"EveryTypeOfWindow", {"run", "all-types.session"}, "run-all-types.out", kOk},
    {"FramesAndTitles", {"run", "frames.session"}, "run-frames.out", kOk},
    {"RangesKeepTheirPositionsAndStopAtTheirEnds",
     {"run", "ranges.session"},
     "run-ranges.out",
     kOk},
    {"ShowcaseSessionOfTheReadme",
     {"run", "../../../examples/showcase-session.txt"},
     "run-showcase-session.out",
     kOk},
    {"ScriptIsCheckedBeforeItRuns",
     {"run", "error-syntax.session"},
     "run-error-syntax.out",
     kUsage},
    {"UnclosedQuote", {"run", "error-quote.session"}, "run-error-quote.out", kUsage},
    {"BadNumber", {"run", "error-bad-number.session"}, "run-error-bad-number.out", kUsage},
    {"NoFrameOpen", {"run", "error-no-frame.session"}, "run-error-no-frame.out", kUsage},
    {"NoSuchFrame", {"run", "error-no-frame-2.session"}, "run-error-no-frame-2.out", kUsage},
    {"WrongType", {"run", "error-wrong-type.session"}, "run-error-wrong-type.out", kUsage},
    {"NoSuchItem", {"run", "error-no-item.session"}, "run-error-no-item.out", kUsage},
    {"ControlNotShown", {"run", "error-not-shown.session"}, "run-error-not-shown.out", kUsage},
    {"HiddenControl", {"run", "error-hidden.session"}, "run-error-hidden.out", kUsage},
    {"FileThatCannotBeChosen", {"run", "error-no-file.session"}, "run-error-no-file.out", kUsage},
    {"MissingScript", {"run", "nowhere.session"}, "run-missing-script.out", kUsage},
    {"ScriptWithoutEndStopsAtTheLimit", {"run", "/dev/zero"}, "run-dev-zero.out", kUsage},
    {"JsonLineOfAScriptThatCannotBeRead",
     {"run", "--json", "/dev/zero"},
     "run-dev-zero.jsonl",
     kUsage},
    {"ExpectationsReportEveryFailure", {"run", "expect.session"}, "run-expect.out", kFailed},
    {"KeysTypeIntoTheFocusedTextBox", {"run", "keys.session"}, nullptr, kOk},
    {"ClicksPressWithoutChanging", {"run", "clicks.session"}, "run-clicks.out", kOk},
    {"PropertyTheTypeDoesNotShowIsAnError",
     {"run", "error-expect-wrong-property.session"},
     "run-error-expect-wrong-property.out",
     kUsage},
    {"JsonLinesOfEveryTypeOfWindow",
     {"run", "--json", "all-types.session"},
     "run-all-types.jsonl",
     kOk},
    {"JsonLinesOfFailedExpectations",
     {"run", "expect.session", "--json"},
     "run-expect.jsonl",
     kFailed},
    {"JsonLinesEndingInAnError",
     {"run", "--json", "error-expect-wrong-property.session"},
     "run-error-expect-wrong-property.jsonl",
     kUsage},
    {"ControlCharactersPrintedAsEscapes",
     {"run", "forged-names.session"},
     "run-forged-names.out",
     kOk},
    {"ControlByteOfAnUnknownActionEscaped",
     {"run", "error-control-byte.session"},
     "run-error-control-byte.out",
     kUsage},
    {"RunWithoutScript", {"run"}, nullptr, kUsage, "brindlecove-inspect run: run needs"},
};

INSTANTIATE_TEST_SUITE_P(Run, InspectorEndToEndTest, testing::ValuesIn(kRunCases),
                         [](const testing::TestParamInfo<EndToEndCase>& info)
                         { return info.param.pszName; });

// A case whose input has no file name of its own to show. It reuses the expected file made for the
// named fixture, with pszShownAs put in place of the name, so one file serves both ways of
// reading.
struct InputCase
{
    const char* pszName;
    // Names the input as the inspector sees it, by "-", /dev/stdin or a FIFO's path, and not by
    // the fixture's name.
    std::vector<std::string> args;
    // The fixture whose bytes the inspector gets, on standard input or through a FIFO.
    const char* pszInput;
    // What the output holds where a named file's output names the fixture.
    const char* pszShownAs;
    // A file under data/expected/. It may not be null, as it may in EndToEndCase, because
    // ExpectedFor appends it to a string unconditionally.
    const char* pszExpected;
    int nStatus;
    bool bOnErr = false; // the expected text is on the error stream
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// InputCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const InputCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// The output for the fixture itself, with the fixture's name replaced as the input shows it.
std::string ExpectedFor(const InputCase& c)
{
    std::string strExpected =
        ReadWhole(std::string(BC_TEST_DATA_DIR) + "/expected/" + c.pszExpected);
    const std::string strName = c.pszInput;
    // Each search starts behind the text just put in. With "<stdin>" for "warnings.xml", a line
    // "warnings.xml:4:5" becomes "<stdin>:4:5" and the search goes on at 7, the colon. Starting
    // again at i would never end if the shown name contained the fixture's name.
    for (size_t i = strExpected.find(strName); i != std::string::npos;
         i = strExpected.find(strName, i + std::strlen(c.pszShownAs)))
        strExpected.replace(i, strName.size(), c.pszShownAs);
    return strExpected;
}

// A fixture of its own because the parameter type differs: a TestWithParam takes rows of one type
// only.
class InspectorStandardInputTest : public testing::TestWithParam<InputCase>
{
};

// "-" and /dev/stdin on a pipe give what the named file gives.
TEST_P(InspectorStandardInputTest, ReadsThePipeOnceAndWhole)
{
    const InputCase& c = GetParam();
    const std::string strInput = ReadWhole(std::string(BC_TEST_DATA_DIR) + "/" + c.pszInput);
    // Stops before the inspector runs, so that a fixture without content is not reported as a
    // wrong output of the program.
    ASSERT_FALSE(strInput.empty());
    const RunResult result = RunInspector(c.args, &strInput);
    // bOnErr picks the stream that carries the expected text; the other one must then be empty, so
    // text on the wrong stream fails both checks.
    EXPECT_EQ(c.bOnErr ? result.strErr : result.strOut, ExpectedFor(c));
    EXPECT_EQ(c.bOnErr ? result.strOut : result.strErr, "");
    EXPECT_EQ(result.nStatus, c.nStatus);
}

// The spelling on the command line decides the name in the output: "-" is shown as <stdin>, while
// /dev/stdin keeps its path. The expected files are those of the named fixtures, apart from the
// broken file, whose text is expected on the error stream.
INSTANTIATE_TEST_SUITE_P(
    Cases, InspectorStandardInputTest,
    testing::Values(
        InputCase{
            "CheckOfDash", {"check", "-"}, "warnings.xml", "<stdin>", "check-warnings.out", kOk},
        InputCase{"CheckOfDevStdin",
                  {"check", "/dev/stdin"},
                  "warnings.xml",
                  "/dev/stdin",
                  "check-warnings.out",
                  kOk},
        InputCase{
            "DumpOfDash", {"dump", "-"}, "all-types.xml", "<stdin>", "dump-all-types.out", kOk},
        InputCase{"JsonDumpOfDevStdin",
                  {"dump", "--json", "/dev/stdin"},
                  "all-types.xml",
                  "/dev/stdin",
                  "dump-all-types.json",
                  kOk},
        InputCase{"Utf16OnDash", {"dump", "-"}, "utf16.xml", "<stdin>", "dump-utf16.out", kOk},
        InputCase{"DumpOfABrokenFileOnDash",
                  {"dump", "-"},
                  "broken.xml",
                  "<stdin>",
                  "dump-broken.err",
                  kFailed,
                  true}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.pszName; });

// A FIFO is opened once by each command, with the fixture written into it once.
TEST(InspectorFifoTest, CheckAndDumpReadAFifoOnce)
{
    CString strFolder = testing::TempDir() + "bc-inspect-fifo-XXXXXX";
    // mkdtemp replaces the six X characters in the string itself, so paths inside the folder can
    // be built only after this call.
    ASSERT_NE(mkdtemp(strFolder.data()), nullptr);
    const std::string strFifo = strFolder + "/input.xml";
    ASSERT_EQ(mkfifo(strFifo.c_str(), 0600), 0);
    const std::string strInput = ReadWhole(std::string(BC_TEST_DATA_DIR) + "/warnings.xml");

    // These rows are built here because the FIFO's path is known only at run time. Their
    // pszShownAs points into strFifo, which must not change while the loop runs.
    for (const InputCase& c : {InputCase{"Check",
                                         {"check", strFifo},
                                         "warnings.xml",
                                         strFifo.c_str(),
                                         "check-warnings.out",
                                         kOk},
                               InputCase{"Dump",
                                         {"dump", strFifo},
                                         "warnings.xml",
                                         strFifo.c_str(),
                                         "dump-warnings.out",
                                         kOk}})
    {
        // The writer's open waits for the inspector's; a second open of the inspector would
        // wait for ever, which the inspector's alarm ends.
        const pid_t writer = fork();
        // The child is a copy of the whole test program. It must leave through _exit in every
        // branch, or it would go on with the remaining tests and flush buffered output a second
        // time.
        if (writer == 0)
        {
            const int nFifo = open(strFifo.c_str(), O_WRONLY);
            if (nFifo < 0 || write(nFifo, strInput.data(), strInput.size()) !=
                                 static_cast<ssize_t>(strInput.size()))
                _exit(1);
            // Ending the child closes its end of the FIFO. Only then does the inspector, having
            // read all bytes, see the end of the input.
            _exit(0);
        }
        ASSERT_GT(writer, 0);
        const RunResult result = RunInspector(c.args);
        int nWriter = 0;
        // The writer is collected before the next round, so that no earlier child is left holding
        // the same FIFO when the next one opens it.
        waitpid(writer, &nWriter, 0);
        EXPECT_EQ(result.strOut, ExpectedFor(c)) << c.pszName;
        EXPECT_EQ(result.strErr, "") << c.pszName;
        EXPECT_EQ(result.nStatus, c.nStatus) << c.pszName;
    }
    // The FIFO goes first, since rmdir removes only an empty folder.
    unlink(strFifo.c_str());
    rmdir(strFolder.c_str());
}

// A session that opens a FIFO reads it once, as the same session on a regular file of the same
// bytes reads the file.
TEST(InspectorFifoTest, SessionOpensAFifoAsItOpensAFile)
{
    // The script names input.xml without a folder, so the same text serves both rounds, each with
    // its own folder beside it. As those folders have different names, equal outputs also mean
    // that the folder's name is not printed.
    const std::string strScript = "open input.xml\ncount\nselect Main\nwindow btnGo\n";
    const std::string strInput = ReadWhole(std::string(BC_TEST_DATA_DIR) + "/warnings.xml");
    std::vector<RunResult> results;
    std::vector<std::string> folders;
    // The order matters: results[0] is the regular file, the reference, and results[1] is the
    // FIFO.
    for (const bool bFifo : {false, true})
    {
        CString strFolder = testing::TempDir() + "bc-inspect-session-XXXXXX";
        ASSERT_NE(mkdtemp(strFolder.data()), nullptr);
        folders.push_back(strFolder);
        const std::string strFile = strFolder + "/input.xml";
        std::ofstream(strFolder + "/open.session", std::ios::binary) << strScript;
        // Stays -1 in the round without a FIFO. The test for a positive value below keeps it from
        // reaching waitpid, where -1 means any child.
        pid_t writer = -1;
        if (!bFifo)
        {
            // The temporary stream is closed at the end of this statement, so the bytes are in the
            // file before the inspector starts.
            std::ofstream(strFile, std::ios::binary) << strInput;
        }
        else
        {
            ASSERT_EQ(mkfifo(strFile.c_str(), 0600), 0);
            writer = fork();
            if (writer == 0)
            {
                const int nFifo = open(strFile.c_str(), O_WRONLY);
                if (nFifo < 0 || write(nFifo, strInput.data(), strInput.size()) !=
                                     static_cast<ssize_t>(strInput.size()))
                    _exit(1);
                _exit(0);
            }
            ASSERT_GT(writer, 0);
        }
        results.push_back(RunInspector({"run", strFolder + "/open.session"}));
        if (writer > 0)
        {
            int nWriter = 0;
            waitpid(writer, &nWriter, 0);
        }
    }
    // The reference must succeed and hold a count by itself; two runs that failed in the same way
    // would otherwise compare equal.
    EXPECT_EQ(results[0].nStatus, kOk) << results[0].strOut;
    EXPECT_NE(results[0].strOut.find("Total CWnd Count"), std::string::npos);
    EXPECT_EQ(results[1].strOut, results[0].strOut);
    EXPECT_EQ(results[1].nStatus, results[0].nStatus);
    for (const std::string& strFolder : folders)
    {
        std::remove((strFolder + "/input.xml").c_str());
        std::remove((strFolder + "/open.session").c_str());
        rmdir(strFolder.c_str());
    }
}

// Groups nested as deep as the file goes cost a bounded number of bytes each in every form of
// the dump: the indentation stops growing at a fixed depth.
TEST(InspectorDumpSizeTest, OutputStaysLinearInTheNestingDepth)
{
    constexpr int kDepth = 3000;
    std::string strText = "<ControlWnd>";
    // Every level opens two elements, and the loop after the label closes them in reverse order,
    // so the text is well formed with one label in the innermost of 3000 groups.
    for (int i = 0; i < kDepth; ++i)
        strText += "<ControlGroups><ControlGroup Name=\"g\">";
    strText += "<Controls><Label Name=\"l\"/></Controls>";
    for (int i = 0; i < kDepth; ++i)
        strText += "</ControlGroup></ControlGroups>";
    strText += "</ControlWnd>";
    // The process number keeps test programs that run at the same time from writing to one file.
    const std::string strPath =
        testing::TempDir() + "bc-inspect-deep-" + std::to_string(getpid()) + ".xml";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // first dump reads it.
        std::ofstream file(strPath, std::ios::binary);
        file << strText;
    }

    const RunResult text = RunInspector({"dump", strPath});
    const RunResult json = RunInspector({"dump", "--json", strPath});
    const RunResult compact = RunInspector({"dump", "--json", "--compact", strPath});
    std::remove(strPath.c_str());
    for (const RunResult* pResult : {&text, &json, &compact})
    {
        EXPECT_EQ(pResult->nStatus, kOk);
        // The limit is 3000 * 500 = 1,500,000 bytes. Two more spaces at each level without a stop
        // would cost about 2 * 3000 * 3000 / 2 = 9,000,000 bytes for one line per group, far above
        // it.
        EXPECT_LT(pResult->strOut.size(), static_cast<size_t>(kDepth) * 500);
    }

    // The line of the 33rd group is indented as deep as the 32nd's and says how deep it is.
    std::istringstream lines(text.strOut);
    // Index 0 is the line before the first group, so index n is the nth group. Group 32 stands at
    // 32 * 2 = 64 spaces, and group 33 stays at 64 with [33] in front. If the dump were shorter,
    // the remaining strings would stay empty and the comparisons would fail.
    std::vector<std::string> firstLines(34);
    for (std::string& strLine : firstLines)
        std::getline(lines, strLine);
    EXPECT_EQ(firstLines[32], std::string(64, ' ') + "group \"g\"");
    EXPECT_EQ(firstLines[33], std::string(64, ' ') + "[33] group \"g\"");
    // The whole compact dump has a single line break, however many groups it holds.
    EXPECT_EQ(std::count(compact.strOut.begin(), compact.strOut.end(), '\n'), 1);
}

// The expected starts reach into the second line, so the hint is checked too: mistakes before a
// command is known point to the program's help, those within a command to that command's help. The
// last row repeats the arguments of DumpOfTwoFiles for that hint.
const EndToEndCase kCommandLineCases[] = {
    {"NoCommand",
     {},
     nullptr,
     kUsage,
     "brindlecove-inspect: no command given\n"
     "Try 'brindlecove-inspect --help' for more information.\n"},
    {"UnknownCommand",
     {"inspect", "ab.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect: unknown command 'inspect'\n"
     "Try 'brindlecove-inspect --help' for more information.\n"},
    {"UnknownProgramOption",
     {"--verbose", "check", "ab.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect: unrecognized option '--verbose'\n"
     "Try 'brindlecove-inspect --help' for more information.\n"},
    {"UsageErrorOfACommandPointsToItsHelp",
     {"dump", "ab.xml", "events.xml"},
     nullptr,
     kUsage,
     "brindlecove-inspect dump: dump needs exactly one FILE\n"
     "Try 'brindlecove-inspect dump --help' for more information.\n"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, InspectorEndToEndTest, testing::ValuesIn(kCommandLineCases),
                         [](const testing::TestParamInfo<EndToEndCase>& info)
                         { return info.param.pszName; });

TEST(InspectorCommandLineTest, HelpPrintsTheUsageAndSucceeds)
{
    const RunResult result = RunInspector({"--help"});
    EXPECT_EQ(result.nStatus, kOk);
    EXPECT_EQ(result.strOut, CInspectCommand::UsageText());
    EXPECT_EQ(result.strErr, "");
}

// Each command's help on standard output, whatever else stands on the line; the version as
// help2man reads it.
TEST(InspectorCommandLineTest, EachCommandHasItsHelpAndTheProgramItsVersion)
{
    for (const char* pszCommand : {"check", "dump", "run"})
    {
        for (const char* pszHelp : {"--help", "-h"})
        {
            // A file name stands before the help option, to show that help wins over doing the
            // work.
            const RunResult result = RunInspector({pszCommand, "ab.xml", pszHelp});
            EXPECT_EQ(result.nStatus, kOk) << pszCommand;
            EXPECT_EQ(result.strOut, CInspectCommand::CommandHelpText(pszCommand)) << pszCommand;
            // The comparison above takes its text from the same class as the program, so it would
            // hold for any wording. This one fixes how the text begins.
            EXPECT_EQ(
                result.strOut.rfind(std::string("Usage: brindlecove-inspect ") + pszCommand, 0), 0u)
                << result.strOut;
            EXPECT_EQ(result.strErr, "");
        }
    }
    const RunResult version = RunInspector({"--version"});
    EXPECT_EQ(version.nStatus, kOk);
    EXPECT_EQ(version.strOut, "brindlecove-inspect (Brindlecove) " BC_PROJECT_VERSION "\n");
    EXPECT_EQ(version.strErr, "");
}

// The help of run names every action and key a script may use.
TEST(InspectorCommandLineTest, RunHelpListsTheActionsAndKeys)
{
    const CString strHelp = CInspectCommand::CommandHelpText("run");
    // The line breaks and the two spaces around an action make it match a whole line of the list,
    // not a word in a sentence. Keys are looked for with a space in front, and Right must also end
    // its line.
    for (const char* pszPart :
         {"\n  open PATH\n", "\n  type NAME TEXT\n", "\n  spin NAME up|down\n", "\n  title\n",
          " Enter", " Escape", " Right\n"})
        EXPECT_NE(strHelp.find(pszPart), CString::npos) << pszPart;
    // Taken from the runner itself, so an action added there without its line in the help fails
    // here.
    for (const CString& strUsage : CScriptRunner::VerbUsages())
        EXPECT_NE(strHelp.find("\n  " + strUsage + "\n"), CString::npos) << strUsage;
}

} // namespace
