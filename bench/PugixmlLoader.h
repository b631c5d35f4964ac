#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench/ControlRecord.h"

// The plain way to load a definition file: pugixml reads the file into its DOM, and a walk
// copies the attributes the program's loader reads into structs, by the same rules (child
// groups before a group's controls, a group without a name ends its list, values as the
// loader reads them). It is the peer the program's loader is measured against.
struct PlainGroup
{
    std::string strName;
    std::vector<int> children; // indexes into PlainDefinitions::groups
    std::vector<int> controls; // indexes into PlainDefinitions::controls
};

struct PlainDefinitions
{
    std::vector<PlainGroup> groups;
    std::vector<int> topLevel;
    std::vector<ControlRecord> controls; // in the order the program's loader reads them
};

class CPugixmlLoader
{
public:
    // The values of a fresh control of each type, for what a file leaves out.
    explicit CPugixmlLoader(std::map<std::string, ControlRecord> defaults);
    bool Load(const char* pszPath, PlainDefinitions& definitions);

private:
    std::map<std::string, ControlRecord> m_defaults;
};

// The defaults of the twelve control types, taken from fresh models.
std::map<std::string, ControlRecord> DefaultRecords();
