#include "definitions/DefinitionValues.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{

// The white space atoi skips in the C locale.
bool IsIntegerSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

int definitionvalues::ApplyIntegerRuleInFull(std::string_view strValue)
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

bool ParseItems(std::string_view strValue, CStringList& items)
{
    if (strValue.empty())
        return false;
    // As SplitString at "|": the pieces between the bars, empty ones dropped. The list is sized
    // once, for as many pieces as the bars allow.
    items.clear();
    items.reserve(static_cast<size_t>(std::count(strValue.begin(), strValue.end(), '|')) + 1);
    size_t nFrom = 0;
    while (nFrom <= strValue.size())
    {
        size_t nBar = strValue.find('|', nFrom);
        if (nBar == std::string_view::npos)
            nBar = strValue.size();
        if (nBar > nFrom)
            items.emplace_back(strValue.substr(nFrom, nBar - nFrom));
        nFrom = nBar + 1;
    }
    return true;
}
