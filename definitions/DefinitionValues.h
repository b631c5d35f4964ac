#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/CString.h"

// How the attribute values of a definition file become model properties. Every parser takes the
// decoded value; an empty value means the attribute is absent, and the model keeps its default.
// The parsers of single values are defined in this header, so that they are read where the
// loader gives a model its values: a file holds several numbers and flags for every control.

namespace definitionvalues
{

// The integer rule for any value.
int ApplyIntegerRuleInFull(std::string_view strValue);

inline int ApplyIntegerRule(std::string_view strValue)
{
    // A short value that starts with a digit, as almost every value of a file is, has neither
    // white space nor a sign and cannot reach a 32-bit limit: its digits are all there is to read.
    const char* const p = strValue.data();
    const size_t n = strValue.size();
    if (n - 1 < 9)
    {
        uint32_t nValue = 0;
        size_t i = 0;
        for (; i < n; ++i)
        {
            const unsigned nDigit = static_cast<unsigned char>(p[i]) - unsigned{'0'};
            if (nDigit > 9)
                break;
            nValue = nValue * 10 + nDigit;
        }
        if (i != 0)
            return static_cast<int>(nValue);
    }
    return ApplyIntegerRuleInFull(strValue);
}

} // namespace definitionvalues

// True when the whole value is "true" in any mix of letter case; any other non-empty value is
// false (" true", "1" and "yes" included).
inline std::optional<bool> ParseBool(std::string_view strValue)
{
    if (strValue.empty())
        return std::nullopt;
    if (strValue.size() != 4)
        return false;
    // The four bytes at once: setting bit 5 makes an upper-case letter lower case, and of all
    // bytes only "t", "r", "u", "e" and their capitals become those letters by it.
    uint32_t nValue;
    std::memcpy(&nValue, strValue.data(), sizeof nValue);
    uint32_t nTrue;
    std::memcpy(&nTrue, "true", sizeof nTrue);
    return (nValue | 0x20202020u) == nTrue;
}

// Read as atoi reads it: white space skipped, an optional sign, then decimal digits up to the
// first other character ("abc" gives 0, "12px" 12). A value beyond the 32-bit range gives the
// nearest limit.
inline std::optional<int> ParseInt(std::string_view strValue)
{
    if (strValue.empty())
        return std::nullopt;
    return definitionvalues::ApplyIntegerRule(strValue);
}

// Both values by the integer rule, and only when both are non-empty.
inline std::optional<std::pair<int, int>> ParseIntPair(std::string_view strFirst,
                                                       std::string_view strSecond)
{
    if (strFirst.empty() || strSecond.empty())
        return std::nullopt;
    return std::make_pair(definitionvalues::ApplyIntegerRule(strFirst),
                          definitionvalues::ApplyIntegerRule(strSecond));
}

// The value split at "|" into items, blanks kept and empty pieces dropped. False, with the list
// left alone, for an empty value; true otherwise, even when no item results.
bool ParseItems(std::string_view strValue, CStringList& items);
