/*
 * Streams one JSON value piece by piece, with no tree in memory. The level stack holds the layout
 * of the open containers and whether they are still empty; keys, scalars and opening brackets go
 * through BeforeItem, which reads it to write the comma and line break due. A key sets m_bAfterKey
 * so that its value follows on the same line. Calls must nest: a Begin needs its End, and a
 * member's value comes right after its Key.
 */
#include "apps/session/CJsonWriter.h"

#include <cstdio>

namespace
{

// The length of the well-formed UTF-8 sequence at i, 0 when there is none: no overlong forms,
// no surrogates, nothing above U+10FFFF.
size_t Utf8SequenceLength(const CString& strText, size_t i)
{
    const auto byteAt = [&strText](size_t k) { return static_cast<unsigned char>(strText[k]); };
    const unsigned char c = byteAt(i);
    size_t nLength = 0;
    // The range allowed for the second byte, narrowed below for four lead bytes: E0 80 80 would be
    // an overlong form, and ED A0 80 would be the surrogate U+D800.
    unsigned char nLow = 0x80;
    unsigned char nHigh = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (c >= 0xC2 && c <= 0xDF)
        nLength = 2;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        nLength = 3;
        if (c == 0xE0)
            nLow = 0xA0;
        else if (c == 0xED)
            nHigh = 0x9F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        nLength = 4;
        if (c == 0xF0)
            nLow = 0x90;
        else if (c == 0xF4)
            nHigh = 0x8F;
    }
    else
        return 0;
    // Checked before the later bytes are read, since a text may end in the middle of a sequence.
    if (i + nLength > strText.size())
        return 0;
    // Only the second byte has the narrowed range.
    if (byteAt(i + 1) < nLow || byteAt(i + 1) > nHigh)
        return 0;
    for (size_t k = 2; k < nLength; ++k)
        if (byteAt(i + k) < 0x80 || byteAt(i + k) > 0xBF)
            return 0;
    return nLength;
}

} // namespace

CJsonWriter::CJsonWriter(std::ostream& out, EJsonStyle style) : m_out(out), m_style(style) {}

CString CJsonWriter::Quote(const CString& strText)
{
    CString strOut = "\"";
    for (size_t i = 0; i < strText.size();)
    {
        const unsigned char c = static_cast<unsigned char>(strText[i]);
        if (c >= 0x80)
        {
            const size_t nLength = Utf8SequenceLength(strText, i);
            if (nLength == 0)
            {
                strOut += "\\ufffd";
                ++i;
            }
            else
            {
                strOut.append(strText, i, nLength);
                i += nLength;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            strOut += "\\\"";
            break;
        case '\\':
            strOut += "\\\\";
            break;
        case '\b':
            strOut += "\\b";
            break;
        case '\f':
            strOut += "\\f";
            break;
        case '\n':
            strOut += "\\n";
            break;
        case '\r':
            strOut += "\\r";
            break;
        case '\t':
            strOut += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char szEscape[8];
                std::snprintf(szEscape, sizeof szEscape, "\\u%04x", c);
                strOut += szEscape;
            }
            else
            {
                strOut.push_back(static_cast<char>(c));
            }
        }
        ++i;
    }
    strOut.push_back('"');
    return strOut;
}

void CJsonWriter::NewLine()
{
    if (m_style == EJsonStyle::Compact)
        return;
    m_out << '\n';
    for (size_t i = 0; i < m_levels.size() && i < kMaxIndentLevels; ++i)
        m_out << "  ";
}

void CJsonWriter::BeforeItem()
{
    // The key has already written the separator and indentation of this member, so its value only
    // clears the flag.
    if (m_bAfterKey)
    {
        m_bAfterKey = false;
        return;
    }
    if (m_levels.empty())
        return;
    Level& level = m_levels.back();
    if (!level.bEmpty)
        m_out << (level.layout == EJsonLayout::Inline && m_style == EJsonStyle::Indented ? ", "
                                                                                         : ",");
    // A block's first item has no comma before it but still gets its own line.
    if (level.layout == EJsonLayout::Block)
        NewLine();
    level.bEmpty = false;
}

void CJsonWriter::BeginContainer(char cOpen, EJsonLayout layout)
{
    BeforeItem();
    m_out << cOpen;
    // A container inside an inline one stays on the line too.
    if (!m_levels.empty() && m_levels.back().layout == EJsonLayout::Inline)
        layout = EJsonLayout::Inline;
    // Pushed after BeforeItem, which has to settle the comma in the parent's level.
    m_levels.push_back(Level{layout});
}

void CJsonWriter::EndContainer(char cClose)
{
    const Level level = m_levels.back();
    // Popped before NewLine, so that the closing bracket is indented like the line that opened the
    // container.
    m_levels.pop_back();
    if (level.layout == EJsonLayout::Block && !level.bEmpty)
        NewLine();
    m_out << cClose;
}

void CJsonWriter::BeginObject(EJsonLayout layout)
{
    BeginContainer('{', layout);
}

void CJsonWriter::EndObject()
{
    EndContainer('}');
}

void CJsonWriter::BeginArray(EJsonLayout layout)
{
    BeginContainer('[', layout);
}

void CJsonWriter::EndArray()
{
    EndContainer(']');
}

void CJsonWriter::Key(const CString& strKey)
{
    BeforeItem();
    m_out << Quote(strKey) << (m_style == EJsonStyle::Compact ? ":" : ": ");
    m_bAfterKey = true;
}

void CJsonWriter::String(const CString& strValue)
{
    BeforeItem();
    m_out << Quote(strValue);
}

void CJsonWriter::Int(long long nValue)
{
    BeforeItem();
    m_out << nValue;
}

void CJsonWriter::Bool(bool bValue)
{
    BeforeItem();
    m_out << (bValue ? "true" : "false");
}

void CJsonWriter::Finish()
{
    m_out << '\n';
}
