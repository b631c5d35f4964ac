// Writes docs/definition-format.md and share/brindlecove/brindlecove.xsd from the description
// of the definition format, or checks that they are up to date.
// Usage: GenerateFormatDocs --write|--check SOURCE_DIR

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "definitions/DefinitionFormatDocs.h"

namespace
{

// A file that cannot be opened reads as empty text, so --check compares a missing file as if it
// were empty.
std::string ReadWhole(const std::string& strPath)
{
    // Binary mode, here and when writing, keeps line ends untranslated, so the comparison is byte
    // for byte.
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv)
{
    // Any other argument count leaves the mode empty and ends in the usage message, so argv[2] is
    // read only when it exists.
    const std::string strMode = argc == 3 ? argv[1] : "";
    if (strMode != "--write" && strMode != "--check")
    {
        std::cerr << "usage: GenerateFormatDocs --write|--check SOURCE_DIR\n";
        return 2;
    }
    std::ostringstream markdown;
    CDefinitionFormatDocs::WriteMarkdown(markdown);
    std::ostringstream schema;
    CDefinitionFormatDocs::WriteSchema(schema);

    int nStatus = 0;
    for (const auto& [strFile, strText] :
         {std::pair<std::string, std::string>{"docs/definition-format.md", markdown.str()},
          std::pair<std::string, std::string>{"share/brindlecove/brindlecove.xsd", schema.str()}})
    {
        const std::string strPath = std::string(argv[2]) + "/" + strFile;
        if (strMode == "--write")
        {
            // The temporary stream replaces the old contents and closes at the end of this
            // statement.
            std::ofstream(strPath, std::ios::binary) << strText;
            continue;
        }
        if (ReadWhole(strPath) != strText)
        {
            std::cerr << strFile
                      << " is out of date with definitions/DefinitionFormat.cpp; run "
                         "scripts/generate-format.sh\n";
            // The loop goes on, so one run names every stale file; 1 stays distinct from the usage
            // status 2.
            nStatus = 1;
        }
    }
    return nStatus;
}
