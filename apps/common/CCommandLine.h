#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A command line read the GNU way: long options ("--name", "--name=VALUE", "--name VALUE"),
// their one-letter forms where they have one ("-n", "-nVALUE", "-n VALUE"), prefix options that
// carry their value in their name as compilers have them ("-Wno-CODE"), "--" to end the options,
// and operands in between ("-" is an operand: standard input). It also writes what GNU programs
// print: the help's option lines, the version line, and a usage error as one line followed by "Try
// 'PROGRAM --help' for more information.".
class CCommandLine
{
public:
    struct Option
    {
        std::string strName;  // the long name, without "--"
        char cShort = 0;      // the one-letter form; 0 for none
        std::string strValue; // the value's name in the help ("FILE"); empty when it takes none
        std::string strHelp;  // one line; an option without one is left out of the help
        // strName is written after one dash and the rest of the argument, up to any "=", is
        // the value: {"Wno-", 0, "CODE", ...} reads "-Wno-lost-group" as ("Wno-", "lost-group").
        bool bPrefix = false;
    };

    enum class EProblem
    {
        None,
        Unknown,         // no such option
        ValueNotAllowed, // a value given to an option that takes none
        ValueMissing     // the last argument is an option that needs a value
    };

    struct Parsed
    {
        // Empty when the command line is sound; else the first problem, one line.
        std::string strError;
        EProblem problem = EProblem::None;
        std::string strArgument; // the argument at fault, as it was given
        // The options given, in order, each with its value ("" for one that takes none).
        std::vector<std::pair<std::string, std::string>> options;
        std::vector<std::string> operands;

        bool Has(const std::string& strName) const;
        // The value given last for the option, if it was given.
        std::optional<std::string> Value(const std::string& strName) const;
    };

    // strCommand is what a person types to reach these options ("brindlecove-inspect check"):
    // it starts error lines and the "Try" line.
    explicit CCommandLine(std::string strCommand);

    CCommandLine& Add(Option option);
    // Operands end the options: everything from the first operand on is an operand, so that
    // a command word can carry options of its own.
    CCommandLine& StopAtFirstOperand();

    Parsed Parse(const std::vector<std::string>& args) const;

    // The options, one a line, aligned, for the help text.
    std::string OptionsHelp() const;
    // Writes "COMMAND: PROBLEM" and the "Try" line to err; returns the usage status, 2.
    int UsageError(std::ostream& err, const std::string& strProblem) const;

    const std::string& Command() const { return m_strCommand; }

    static constexpr int kStatusUsage = 2;

private:
    const Option* FindLong(const std::string& strName) const;
    const Option* FindShort(char c) const;
    const Option* FindPrefix(const std::string& strArg) const;

    std::string m_strCommand;
    std::vector<Option> m_options;
    bool m_bStopAtFirstOperand = false;
};

// The first line of "--version" as GNU programs and help2man have it: "PROGRAM (PACKAGE) VERSION".
std::string VersionLine(const std::string& strProgram, const std::string& strPackage,
                        const std::string& strVersion);
