#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Narrow text of the system. The narrow encoding is UTF-8; names are compared byte for byte,
// which is what an exact, case-sensitive comparison of multibyte strings comes to.
class CString : public std::string
{
public:
    using std::string::string;
    CString() = default;
    CString(const std::string& s) : std::string(s) {}
    CString(std::string&& s) : std::string(std::move(s)) {}
    CString(const char* s) : std::string(s ? s : "") {}

    bool IsEmpty() const { return empty(); }
    int GetLength() const { return static_cast<int>(size()); }
    void Empty() { clear(); }

    // printf rules, as the system's messages are written with them.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, format);
        FormatV(format, args);
        va_end(args);
    }

    void FormatV(const char* format, va_list args)
    {
        va_list copy;
        va_copy(copy, args);
        const int n = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (n < 0)
        {
            clear();
            return;
        }
        std::string out(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<size_t>(n));
        assign(std::move(out));
    }
};

using CStringList = std::vector<CString>;

// Exact, case-sensitive comparison of two narrow strings (negative, zero or positive).
inline int CompareNames(const CString& a, const CString& b)
{
    return a.compare(b);
}

// Comparison without regard to ASCII letter case; other bytes compare as they are.
inline int CompareNamesNoCase(const CString& a, const CString& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
