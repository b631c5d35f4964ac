// Holds the definition checker against the loader on arbitrary files: the checker says it reads
// a file as the loader does, so both must agree on whether it loads and on how many controls it
// holds, and every place the checker names must be a real line and column.

#include <cstddef>
#include <cstdint>

#include "definitions/DefinitionChecker.h"
#include "fuzz/FuzzSupport.h"

using bcfuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CString strPath = bcfuzz::WriteInputFile(pData, nSize, ".xml");

    CDefinitionChecker checker;
    const bool bChecked = checker.CheckFile(strPath);
    Check(bChecked == !checker.HasErrors(), "the checker's result is its errors");

    const bcfuzz::LoadedFile loaded(strPath);
    const bool bLoaded = loaded.bLoaded;
    Check(bChecked == bLoaded, "checker and loader agree whether the file loads");
    if (bLoaded)
        Check(checker.GetReadControlOffsets().size() == loaded.models.size(),
              "checker and loader count the same controls");
    else
        Check(loaded.groups.empty() && loaded.models.empty(),
              "a file that does not load leaves nothing");

    int nLastOffset = 0;
    for (const DefinitionDiagnostic& diagnostic : checker.GetDiagnostics())
    {
        Check(diagnostic.nLine >= 1 && diagnostic.nColumn >= 1, "lines and columns count from 1");
        Check(diagnostic.nOffset >= nLastOffset, "diagnostics come in the order of their places");
        Check(!diagnostic.strMessage.empty(), "every diagnostic says something");
        nLastOffset = diagnostic.nOffset;
    }
    for (int nOffset : checker.GetReadControlOffsets())
        Check(nOffset >= 0 && static_cast<size_t>(nOffset) < 2 * nSize + 1,
              "a control's place lies in the text");
    return 0;
}
