#pragma once

// Names for the cases of a table of tests. A case is named by words, never by its printed value:
// values carry bytes, pointers and paths that differ from build to build, and make names no
// person reads.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace bctest
{
// "left differs, with parent" -> "LeftDiffersWithParent": every run of letters and digits is a
// word that starts in upper case; apostrophes vanish ("B's" -> "Bs"), anything else separates.
inline std::string CaseName(std::string_view description)
{
    std::string name;
    bool bWordStart = true;
    for (const char ch : description)
    {
        const unsigned char uch = static_cast<unsigned char>(ch);
        if (std::isalnum(uch))
        {
            name.push_back(bWordStart ? static_cast<char>(std::toupper(uch)) : ch);
            bWordStart = false;
        }
        else if (ch != '\'')
            bWordStart = true;
    }
    return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: the case's description member, as CaseName
// spells it.
template <typename TCase>
auto NamedBy(const char* TCase::*pDescription)
{
    return [pDescription](const testing::TestParamInfo<TCase>& info)
    { return CaseName(info.param.*pDescription); };
}
} // namespace bctest
