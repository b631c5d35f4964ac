#pragma once

#include <ostream>

// Writes the definition format's reference for authors (Markdown) and its XML Schema, both from
// the one description of the format the loader reads by (DefinitionFormat.h), so that they
// cannot drift from what the loader does.
class CDefinitionFormatDocs
{
public:
    static void WriteMarkdown(std::ostream& out);
    static void WriteSchema(std::ostream& out);
};
