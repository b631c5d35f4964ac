/*
 * Checks how CCommandLine turns an argument list into options, operands or an error, and the exact
 * wording of its help, usage error and version texts. Most tests build the same three-option line
 * with MakeLine, parse a list and compare the fields of the Parsed result. A table drives the
 * plain parsing cases, while separate tests cover repeated options, modes set on the line before
 * parsing, and the error details meant for callers that word their own messages.
 */
#include "apps/common/CCommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// Returned by value, so a test can add options or change the mode without touching another test's
// line. The three options differ on purpose: a flag with a short letter, a flag without one (0),
// and an option whose third field names a value it must be given.
CCommandLine MakeLine()
{
    CCommandLine line("prog");
    line.Add({"help", 'h', "", "display this help and exit"})
        .Add({"version", 0, "", "output version information and exit"})
        .Add({"run", 'r', "SCRIPT", "run the session in SCRIPT"});
    return line;
}

using Options = std::vector<std::pair<std::string, std::string>>;
using Operands = std::vector<std::string>;

// One row of the parsing table. Options are listed under their long name even when the short
// letter was given, so "-h" is expected as "help", and a flag has an empty value.
struct ParseCase
{
    const char* pszName;
    std::vector<std::string> args;
    Options options;
    Operands operands;
    std::string strError;
};

class CommandLineParseTest : public testing::TestWithParam<ParseCase>
{
};

TEST_P(CommandLineParseTest, ReadsOptionsAndOperands)
{
    const ParseCase& c = GetParam();
    const CCommandLine::Parsed parsed = MakeLine().Parse(c.args);
    EXPECT_EQ(parsed.strError, c.strError);
    // A row that expects an error checks the message alone; its empty lists say nothing about what
    // Parse leaves in options and operands.
    if (c.strError.empty())
    {
        EXPECT_EQ(parsed.options, c.options);
        EXPECT_EQ(parsed.operands, c.operands);
    }
}

// The short-form errors depend on where reading stops. In "-hv" the letter h is known but takes no
// value, so the whole rest "hv" is reported; in "-platform" the first letter is already unknown,
// so the message names just 'p'. In "-rs.txt" the letter r takes a value, so "s.txt" becomes that
// value. An option that needs a value takes the next argument even if it starts with a dash.
const ParseCase kParseCases[] = {
    {"NothingGiven", {}, {}, {}, ""},
    {"OperandsInOrder", {"a.xml", "b.xml"}, {}, {"a.xml", "b.xml"}, ""},
    {"OptionsBetweenOperands",
     {"a.xml", "--help", "b.xml"},
     {{"help", ""}},
     {"a.xml", "b.xml"},
     ""},
    {"ShortForm", {"-h"}, {{"help", ""}}, {}, ""},
    {"ValueAfterEquals", {"--run=s.txt"}, {{"run", "s.txt"}}, {}, ""},
    {"ValueAsNextArgument", {"--run", "s.txt", "a.xml"}, {{"run", "s.txt"}}, {"a.xml"}, ""},
    {"ValueMayStartWithADash", {"--run", "-s.txt"}, {{"run", "-s.txt"}}, {}, ""},
    {"EmptyValueAfterEquals", {"--run="}, {{"run", ""}}, {}, ""},
    {"ShortValueJoined", {"-rs.txt"}, {{"run", "s.txt"}}, {}, ""},
    {"ShortValueApart", {"-r", "s.txt"}, {{"run", "s.txt"}}, {}, ""},
    {"DashIsAnOperand", {"-"}, {}, {"-"}, ""},
    {"DoubleDashEndsTheOptions", {"--", "--help", "-h"}, {}, {"--help", "-h"}, ""},
    {"UnknownLongOption", {"--verbose"}, {}, {}, "unrecognized option '--verbose'"},
    {"UnknownLongOptionWithValue", {"--colour=red"}, {}, {}, "unrecognized option '--colour'"},
    {"UnknownShortOption", {"-x"}, {}, {}, "invalid option -- 'x'"},
    {"ShortOptionsAreNotBundled", {"-hv"}, {}, {}, "invalid option -- 'hv'"},
    {"PrefixIsNotEnough", {"--hel"}, {}, {}, "unrecognized option '--hel'"},
    {"ValueMissing", {"a.xml", "--run"}, {}, {}, "option '--run' requires an argument"},
    {"ValueNotAllowed", {"--help=yes"}, {}, {}, "option '--help' doesn't allow an argument"},
    {"QtOptionsAreUnknown", {"-platform", "offscreen"}, {}, {}, "invalid option -- 'p'"},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores, or GoogleTest refuses them.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineParseTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info)
                         { return info.param.pszName; });

// Both spellings are looked up as "run", so the later "-r b" wins over "--run a". An option that
// was not given yields nullopt, which keeps it apart from one given with an empty value.
TEST(CommandLineTest, LastValueOfAnOptionCounts)
{
    const CCommandLine::Parsed parsed = MakeLine().Parse({"--run", "a", "-r", "b"});
    EXPECT_TRUE(parsed.Has("run"));
    EXPECT_EQ(parsed.Value("run"), "b");
    EXPECT_FALSE(parsed.Has("help"));
    EXPECT_EQ(parsed.Value("help"), std::nullopt);
}

TEST(CommandLineTest, OperandsCanEndTheOptions)
{
    CCommandLine line = MakeLine();
    // Without this call "--json" and "-x" would be reported as unknown options. With it, "-h" is
    // still read as an option because it stands before the first operand, "check", and what
    // follows is passed on untouched, as a program with subcommands needs.
    line.StopAtFirstOperand();
    const CCommandLine::Parsed parsed = line.Parse({"-h", "check", "--json", "-x"});
    EXPECT_EQ(parsed.strError, "");
    EXPECT_EQ(parsed.options, (Options{{"help", ""}}));
    EXPECT_EQ(parsed.operands, (Operands{"check", "--json", "-x"}));
}

// A prefix option carries its value in its name, as compilers' "-Wno-CODE" does.
TEST(CommandLineTest, PrefixOptionTakesTheRestOfItsArgument)
{
    CCommandLine line = MakeLine();
    // The last argument, true, marks the name as a prefix, matched after a single dash.
    line.Add({"Wno-", 0, "CODE", "leave out the warnings of CODE", true});
    // A bare "-Wno-" gets an empty value and does not take the next argument, so "-h" after it is
    // still read as help. Repeated options are all kept, in the order given.
    const CCommandLine::Parsed parsed = line.Parse({"-Wno-lost-group", "a.xml", "-Wno-", "-h"});
    EXPECT_EQ(parsed.strError, "");
    EXPECT_EQ(parsed.options, (Options{{"Wno-", "lost-group"}, {"Wno-", ""}, {"help", ""}}));
    EXPECT_EQ(parsed.operands, (Operands{"a.xml"}));
    EXPECT_EQ(line.OptionsHelp(), "  -h, --help        display this help and exit\n"
                                  "      --version     output version information and exit\n"
                                  "  -r, --run=SCRIPT  run the session in SCRIPT\n"
                                  "      -Wno-CODE     leave out the warnings of CODE\n");

    // An equals sign is not swallowed into the prefix's value: the argument is refused, and the
    // message names the part before the sign.
    const CCommandLine::Parsed withValue = line.Parse({"-Wno-lost-group=1"});
    EXPECT_EQ(withValue.problem, CCommandLine::EProblem::ValueNotAllowed);
    EXPECT_EQ(withValue.strError, "option '-Wno-lost-group' doesn't allow an argument");
    // The prefix is not a long option, nor its first letter a short one.
    EXPECT_EQ(line.Parse({"--Wno-lost-group"}).problem, CCommandLine::EProblem::Unknown);
    EXPECT_EQ(line.Parse({"-W"}).problem, CCommandLine::EProblem::Unknown);
}

// A program that words its own errors learns what went wrong and with which argument.
TEST(CommandLineTest, ProblemNamesItsKindAndTheArgumentAsGiven)
{
    // strArgument is the whole argument as typed, even where strError shortens it: "--colour=red"
    // here against '--colour' in the message. With two faults in one list, "--help=yes" and "-x",
    // the first is the one reported.
    const struct
    {
        std::vector<std::string> args;
        CCommandLine::EProblem problem;
        std::string strArgument;
    } cases[] = {
        {{"a.xml"}, CCommandLine::EProblem::None, ""},
        {{"a.xml", "--colour=red"}, CCommandLine::EProblem::Unknown, "--colour=red"},
        {{"-hv"}, CCommandLine::EProblem::Unknown, "-hv"},
        {{"--help=yes", "-x"}, CCommandLine::EProblem::ValueNotAllowed, "--help=yes"},
        {{"-h", "--run"}, CCommandLine::EProblem::ValueMissing, "--run"},
    };
    for (const auto& c : cases)
    {
        const CCommandLine::Parsed parsed = MakeLine().Parse(c.args);
        EXPECT_EQ(parsed.problem, c.problem) << c.args.back();
        EXPECT_EQ(parsed.strArgument, c.strArgument);
        // The two ways of asking whether parsing failed must agree: the text is empty exactly when
        // the kind is None.
        EXPECT_EQ(parsed.strError.empty(), c.problem == CCommandLine::EProblem::None);
    }
}

// The longest entry, "  -r, --run=SCRIPT", is 18 characters wide, so with two blanks after it the
// descriptions start at column 20 in each row. An option without a short letter is indented so
// that its long name still lines up with the others.
TEST(CommandLineTest, OptionsHelpAlignsTheDescriptions)
{
    EXPECT_EQ(MakeLine().OptionsHelp(), "  -h, --help        display this help and exit\n"
                                        "      --version     output version information and exit\n"
                                        "  -r, --run=SCRIPT  run the session in SCRIPT\n");
}

TEST(CommandLineTest, UsageErrorIsOneLineAndAPointerToTheHelp)
{
    std::ostringstream err;
    // The name may hold a blank, as for a subcommand, and is repeated as it stands in both lines.
    // The returned 2 lets a caller print the error and end with that status in one step.
    EXPECT_EQ(CCommandLine("prog run").UsageError(err, "no SCRIPT given"), 2);
    EXPECT_EQ(err.str(),
              "prog run: no SCRIPT given\nTry 'prog run --help' for more information.\n");
}

TEST(CommandLineTest, VersionLineNamesProgramPackageAndVersion)
{
    EXPECT_EQ(VersionLine("prog", "Pack", "1.2.3"), "prog (Pack) 1.2.3\n");
}

} // namespace
