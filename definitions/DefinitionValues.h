#pragma once

#include <climits>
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

// The white space atoi skips in the C locale.
inline bool IsIntegerSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline int ApplyIntegerRule(std::string_view strValue)
{
    const char* p = strValue.data();
    const char* const pEnd = p + strValue.size();
    // A value that starts with a digit, as almost every value of a file does, has neither white
    // space nor a sign to skip.
    bool bNegative = false;
    if (p != pEnd && static_cast<unsigned char>(*p) - unsigned{'0'} > 9)
    {
        while (p != pEnd && IsIntegerSpace(*p))
            ++p;
        if (p != pEnd && (*p == '+' || *p == '-'))
            bNegative = *p++ == '-';
    }
    // Nine digits never reach a 32-bit limit, so they are gathered without looking at it.
    uint32_t nSmall = 0;
    const char* const pUnchecked = pEnd - p > 9 ? p + 9 : pEnd;
    for (; p != pUnchecked; ++p)
    {
        const unsigned nDigit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (nDigit > 9)
            return bNegative ? -static_cast<int>(nSmall) : static_cast<int>(nSmall);
        nSmall = nSmall * 10 + nDigit;
    }
    // Beyond them the magnitude is gathered in 64 bits and stops at the limit of its sign, so
    // that a long run of digits saturates instead of overflowing.
    const int64_t nLimit = bNegative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t nMagnitude = nSmall;
    for (; p != pEnd && static_cast<unsigned char>(*p) - unsigned{'0'} <= 9; ++p)
    {
        nMagnitude = nMagnitude * 10 + (*p - '0');
        if (nMagnitude >= nLimit)
        {
            nMagnitude = nLimit;
            break;
        }
    }
    return static_cast<int>(bNegative ? -nMagnitude : nMagnitude);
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
