#include "definitions/DefinitionValues.h"

#include <algorithm>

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
