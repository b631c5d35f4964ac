#pragma once

#include <ostream>
#include <vector>

#include "platform/core/CString.h"

enum class EJsonLayout
{
    // One member or element per line, indented by two blanks a level.
    Block,
    // All on the line where the container starts: for short lists of numbers or names.
    Inline
};

enum class EJsonStyle
{
    // Block containers one item a line, indented by two blanks a level up to kMaxIndentLevels
    // levels, so that the output of a deeply nested value stays linear in its size.
    Indented,
    // No line breaks and no blanks between items, for machines.
    Compact
};

// Writes one JSON value to a stream, with strings escaped so that any narrow text gives valid
// JSON: quote, backslash and control characters escaped, UTF-8 passed through, and every byte
// that is not part of a well-formed UTF-8 sequence written as U+FFFD.
class CJsonWriter
{
public:
    static constexpr size_t kMaxIndentLevels = 32;

    explicit CJsonWriter(std::ostream& out, EJsonStyle style = EJsonStyle::Indented);

    void BeginObject(EJsonLayout layout = EJsonLayout::Block);
    void EndObject();
    void BeginArray(EJsonLayout layout = EJsonLayout::Block);
    void EndArray();
    // The name of the next member of the object being written.
    void Key(const CString& strKey);
    void String(const CString& strValue);
    void Int(long long nValue);
    void Bool(bool bValue);
    // Ends the document with a line break.
    void Finish();

    // The JSON string literal of the text, quotes included.
    static CString Quote(const CString& strText);

private:
    struct Level
    {
        EJsonLayout layout;
        bool bEmpty = true;
    };

    // Separator and indentation before a value or a key.
    void BeforeItem();
    void BeginContainer(char cOpen, EJsonLayout layout);
    void EndContainer(char cClose);
    void NewLine();

    std::ostream& m_out;
    EJsonStyle m_style;
    std::vector<Level> m_levels;
    bool m_bAfterKey = false;
};
