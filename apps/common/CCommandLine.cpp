/*
 * Reads an argument list against a table of registered options and formats the help, usage error
 * and version text that goes with it. Options are added first; parsing then walks the arguments
 * once, looks each option up in that table and collects options and operands in a result of its
 * own, so one table can serve several parses. The lookups return pointers into the table, which
 * adding another option may invalidate. Parsing ends at the first problem.
 */
#include "apps/common/CCommandLine.h"

#include <algorithm>

bool CCommandLine::Parsed::Has(const std::string& strName) const
{
    return std::any_of(options.begin(), options.end(),
                       [&](const auto& option) { return option.first == strName; });
}

std::optional<std::string> CCommandLine::Parsed::Value(const std::string& strName) const
{
    // Searches from the back so that a repeated option's last value wins: "--name=a --name=b"
    // gives "b". An option given without a value yields an empty string, not nullopt.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == strName)
            return it->second;
    return std::nullopt;
}

CCommandLine::CCommandLine(std::string strCommand) : m_strCommand(std::move(strCommand)) {}

CCommandLine& CCommandLine::Add(Option option)
{
    // Duplicates are not checked: the lookups take the first match, so an earlier entry hides a
    // later one.
    m_options.push_back(std::move(option));
    return *this;
}

CCommandLine& CCommandLine::StopAtFirstOperand()
{
    m_bStopAtFirstOperand = true;
    return *this;
}

const CCommandLine::Option* CCommandLine::FindLong(const std::string& strName) const
{
    for (const Option& option : m_options)
        if (!option.bPrefix && option.strName == strName)
            return &option;
    return nullptr;
}

const CCommandLine::Option* CCommandLine::FindPrefix(const std::string& strArg) const
{
    // Position 1 skips the dash. Where one prefix begins another, the longer must be added first
    // or it is never reached.
    for (const Option& option : m_options)
        if (option.bPrefix && strArg.compare(1, option.strName.size(), option.strName) == 0)
            return &option;
    return nullptr;
}

const CCommandLine::Option* CCommandLine::FindShort(char c) const
{
    // Options without a letter hold 0, so a NUL character in the argument must not match them.
    for (const Option& option : m_options)
        if (c != 0 && !option.bPrefix && option.cShort == c)
            return &option;
    return nullptr;
}

CCommandLine::Parsed CCommandLine::Parse(const std::vector<std::string>& args) const
{
    Parsed parsed;
    // Returns a copy of the result, which still holds the options and operands read before the
    // problem.
    const auto fail = [&](EProblem problem, const std::string& strArg, std::string strError)
    {
        parsed.problem = problem;
        parsed.strArgument = strArg;
        parsed.strError = std::move(strError);
        return parsed;
    };
    bool bOptionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& strArg = args[i];
        if (bOptionsEnded || strArg.size() < 2 || strArg[0] != '-')
        {
            parsed.operands.push_back(strArg);
            bOptionsEnded = bOptionsEnded || m_bStopAtFirstOperand;
            continue;
        }
        // Only the first "--" is dropped; a later one meets the test above and becomes an operand.
        if (strArg == "--")
        {
            bOptionsEnded = true;
            continue;
        }

        const Option* pOption = nullptr;
        std::optional<std::string> value; // written into the same argument
        if (strArg[1] == '-')
        {
            const size_t nEquals = strArg.find('=');
            // For "--name=x" nEquals is 6, so four characters are taken. Without "=", npos - 2 is
            // still large enough for substr to run to the end.
            pOption = FindLong(strArg.substr(2, nEquals - 2));
            if (!pOption)
                return fail(EProblem::Unknown, strArg,
                            "unrecognized option '" + strArg.substr(0, nEquals) + "'");
            if (nEquals != std::string::npos)
            {
                if (pOption->strValue.empty())
                    return fail(EProblem::ValueNotAllowed, strArg,
                                "option '--" + pOption->strName + "' doesn't allow an argument");
                // "--name=" sets an empty value, which still counts as given, so the next argument
                // is not consumed.
                value = strArg.substr(nEquals + 1);
            }
        }
        else if ((pOption = FindPrefix(strArg)))
        {
            const size_t nEquals = strArg.find('=');
            if (nEquals != std::string::npos)
                return fail(EProblem::ValueNotAllowed, strArg,
                            "option '" + strArg.substr(0, nEquals) + "' doesn't allow an argument");
            value = strArg.substr(1 + pOption->strName.size());
        }
        else
        {
            // Prefixes were tried first, so one starting with this letter takes precedence.
            pOption = FindShort(strArg[1]);
            if (!pOption)
                return fail(EProblem::Unknown, strArg,
                            "invalid option -- '" + strArg.substr(1, 1) + "'");
            if (strArg.size() > 2)
            {
                // Letters cannot be bundled: "-ab" is refused when "a" takes no value.
                if (pOption->strValue.empty())
                    return fail(EProblem::Unknown, strArg,
                                "invalid option -- '" + strArg.substr(1) + "'");
                value = strArg.substr(2);
            }
        }

        if (!pOption->strValue.empty() && !value)
        {
            if (i + 1 == args.size())
                return fail(EProblem::ValueMissing, strArg,
                            "option '--" + pOption->strName + "' requires an argument");
            // The next argument is taken whatever it looks like, even "--" or another option.
            value = args[++i];
        }
        // Stored under the long name even when the letter was typed, so Has and Value need the
        // long name.
        parsed.options.emplace_back(pOption->strName, value.value_or(""));
    }
    return parsed;
}

std::string CCommandLine::OptionsHelp() const
{
    std::vector<std::string> heads;
    size_t nWidth = 0;
    for (const Option& option : m_options)
    {
        if (option.strHelp.empty())
        {
            // An empty head keeps the indexes in step with m_options for the second loop.
            heads.emplace_back();
            continue;
        }
        // Six spaces match the width of "  -n, ", so long names line up.
        std::string strHead = option.cShort ? std::string("  -") + option.cShort + ", " : "      ";
        if (option.bPrefix)
            strHead += "-" + option.strName + option.strValue;
        else
            strHead +=
                "--" + option.strName + (option.strValue.empty() ? "" : "=" + option.strValue);
        nWidth = std::max(nWidth, strHead.size());
        heads.push_back(std::move(strHead));
    }
    // Padding needs the final width, hence a second pass: with a widest head of 18, an
    // 11-character head gets 9 spaces.
    std::string strHelp;
    for (size_t i = 0; i < m_options.size(); ++i)
        if (!heads[i].empty())
            strHelp += heads[i] + std::string(nWidth + 2 - heads[i].size(), ' ') +
                       m_options[i].strHelp + "\n";
    return strHelp;
}

int CCommandLine::UsageError(std::ostream& err, const std::string& strProblem) const
{
    err << m_strCommand << ": " << strProblem << "\nTry '" << m_strCommand
        << " --help' for more information.\n";
    return kStatusUsage;
}

std::string VersionLine(const std::string& strProgram, const std::string& strPackage,
                        const std::string& strVersion)
{
    return strProgram + " (" + strPackage + ") " + strVersion + "\n";
}
