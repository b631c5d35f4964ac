/*
 * Collects bytes into one running piece, comparing the separator at each position not yet consumed
 * and storing the piece when a match or the end of the source closes it.
 */
#include "platform/core/SplitString.h"

#include <cstring>

void SplitString(const CString& source, const CString& separator, CStringList& pieces)
{
    pieces.clear();
    if (source.empty())
        return;
    if (separator.empty())
    {
        pieces.push_back(source);
        return;
    }

    const size_t n = source.size();
    const size_t s = separator.size();
    CString strPiece;
    size_t i = 0;
    while (i < n)
    {
        if (i + s <= n && std::memcmp(source.data() + i, separator.data(), s) == 0)
        {
            if (!strPiece.empty())
                pieces.push_back(strPiece);
            strPiece.clear();
            // A match is skipped whole: "a:::b" cut at "::" gives "a" and ":b".
            i += s;
        }
        else
        {
            strPiece.push_back(source[i]);
            ++i;
        }
    }
    if (!strPiece.empty())
        pieces.push_back(strPiece);
}
