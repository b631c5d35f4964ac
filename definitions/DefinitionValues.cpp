#include "definitions/DefinitionValues.h"

bool ParseItems(std::string_view strValue, CStringList& items)
{
    if (strValue.empty())
        return false;
    // As SplitString at "|": the pieces between the bars, empty ones dropped.
    items.clear();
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
