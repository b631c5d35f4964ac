#pragma once

#include <ostream>

#include "apps/session/CJsonWriter.h"
#include "framework/CControlGroup.h"

class CControlModel;

// Prints what the loader made of a file: the groups as a tree and, under each group after its
// child groups, its controls with their type, name and properties, in file order. The text form
// gives one line a group or control, indented two blanks a level; the JSON form one object with
// the same content, indented or compact.
class CDefinitionDump
{
public:
    explicit CDefinitionDump(std::ostream& out);

    void WriteText(const CControlGroupList& groups);
    void WriteJson(const CControlGroupList& groups, EJsonStyle style = EJsonStyle::Indented);

    // Groups deeper than this are indented as deep as this, with their depth written before
    // them, so that the output stays linear in the size of the file.
    static constexpr int kMaxIndentDepth = 32;

    // The text line of one control, without indentation: type, name, then its properties.
    static CString DescribeControl(const CControlModel& model);

private:
    void WriteJsonControl(CJsonWriter& json, const CControlModel& model);

    std::ostream& m_out;
};
