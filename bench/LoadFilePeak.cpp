// Loads a definition file once, as the program does or as the plain pugixml loader does, so
// that a fresh process's peak memory can be measured against the file's size:
//   /usr/bin/time -v load_file_peak FILE [loader|pugixml]     ("Maximum resident set size")

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "bench/PugixmlLoader.h"
#include "definitions/CDefinitionLoader.h"
#include "framework/CControlGroup.h"

int main(int argc, char** argv)
{
    const bool bPugixml = argc == 3 && std::strcmp(argv[2], "pugixml") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !bPugixml && std::strcmp(argv[2], "loader") != 0))
    {
        std::fprintf(stderr, "usage: %s FILE [loader|pugixml]\n", argv[0]);
        return 2;
    }
    struct stat info
    {
    };
    if (stat(argv[1], &info) != 0)
    {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    size_t nControls = 0;
    bool bLoaded = false;
    if (bPugixml)
    {
        PlainDefinitions definitions;
        bLoaded = CPugixmlLoader(DefaultRecords()).Load(argv[1], definitions);
        nControls = definitions.controls.size();
    }
    else
    {
        CControlGroupList groups;
        CControlModelList models;
        bLoaded = CDefinitionLoader().Load(argv[1], groups, models);
        nControls = models.size();
        // Freed as the program frees a closed file's lists, outside the peak.
        for (CControlModel* pModel : models)
            delete pModel;
        for (CControlGroup* pGroup : groups)
            delete pGroup;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double dPeak = static_cast<double>(usage.ru_maxrss) * 1024.0;
    const double dBytes = static_cast<double>(info.st_size);
    std::printf("%s: %.1f MB, %zu controls, peak RSS %.1f MB (%.2fx the file)\n",
                bPugixml ? "pugixml loader" : "CDefinitionLoader", dBytes / 1048576.0, nControls,
                dPeak / 1048576.0, dBytes > 0 ? dPeak / dBytes : 0.0);
    return bLoaded ? 0 : 1;
}
