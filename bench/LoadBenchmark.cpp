// Loading a definition file into models, file reading included, beside the plain way of doing
// it: pugixml reading the file into its DOM and a walk copying the same attributes into structs.
// Before anything is timed, both loaders read every file once and must agree on every control
// and value (a checksum over the records of both), so neither can win by reading less.
//
//   bc_bench_load DIR [benchmark options]   files of 1k, 10k, 100k and 1M controls go to DIR

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/ControlRecord.h"
#include "bench/DefinitionGenerator.h"
#include "bench/MedianReporter.h"
#include "bench/PugixmlLoader.h"
#include "definitions/CDefinitionLoader.h"
#include "framework/CControlGroup.h"

namespace
{

// The name goes into both the file name and the benchmark names, so it has to be unique among the
// sizes. The number is what the generator is asked for and what each loader must deliver.
struct Size
{
    const char* m_pszName;
    size_t m_nControls;
};

constexpr Size kSizes[] = {{"1k", 1000}, {"10k", 10000}, {"100k", 100000}, {"1M", 1000000}};

// Owns what CDefinitionLoader::Load puts into the two lists of raw pointers, so that an early
// return still frees it.
struct Loaded
{
    CControlGroupList groups;
    CControlModelList models;

    ~Loaded() { Clear(); }
    // Empties the lists after deleting, so the object can take the next load and the destructor
    // finds no pointer already freed.
    void Clear()
    {
        for (CControlModel* pModel : models)
            delete pModel;
        for (CControlGroup* pGroup : groups)
            delete pGroup;
        models.clear();
        groups.clear();
    }
};

// Writing, loading and the summary all get the path here and so meet the same file: the folder
// "out" and the size "10k" give out/controls-10k.xml.
std::string PathOf(const std::string& strDirectory, const Size& size)
{
    return strDirectory + "/controls-" + size.m_pszName + ".xml";
}

// The file is closed even after a short write, and a failed close counts as a failure, because
// buffered bytes may reach the disk only then.
bool WriteFile(const std::string& strPath, const std::string& strText)
{
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), pFile) == strText.size();
    return std::fclose(pFile) == 0 && bWritten;
}

// Both loaders on the file; false, with the reason printed, when they read different things.
bool SameControls(const std::string& strPath, const Size& size, size_t nBytes)
{
    Loaded ours;
    CDefinitionLoader loader;
    if (!loader.Load(strPath, ours.groups, ours.models))
    {
        std::fprintf(stderr, "%s: the loader failed\n", strPath.c_str());
        return false;
    }
    std::vector<ControlRecord> oursRecords;
    for (const CControlModel* pModel : ours.models)
        oursRecords.push_back(RecordOfModel(*pModel));

    PlainDefinitions theirs;
    if (!CPugixmlLoader(DefaultRecords()).Load(strPath.c_str(), theirs))
    {
        std::fprintf(stderr, "%s: pugixml failed\n", strPath.c_str());
        return false;
    }
    const uint64_t nOurs = ChecksumOf(oursRecords);
    const uint64_t nTheirs = ChecksumOf(theirs.controls);
    std::printf("%-5s %8zu controls in %6zu groups, %7.1f MB, checksum %016llx %s\n",
                size.m_pszName, oursRecords.size(), theirs.groups.size(),
                static_cast<double>(nBytes) / 1e6, static_cast<unsigned long long>(nOurs),
                nOurs == nTheirs && oursRecords.size() == size.m_nControls ? "(both loaders)"
                                                                           : "MISMATCH");
    // Equal checksums would not reveal controls that both loaders dropped alike, so both counts
    // are also held against the size asked for.
    return nOurs == nTheirs && oursRecords.size() == size.m_nControls &&
           theirs.controls.size() == size.m_nControls;
}

void LoadOurs(benchmark::State& state, const std::string& strPath, const Size& size)
{
    Loaded loaded;
    for (auto _ : state)
    {
        CDefinitionLoader loader;
        if (!loader.Load(strPath, loaded.groups, loaded.models))
            state.SkipWithError("the loader failed");
        // Deleting up to a million models is kept off the clock, and each iteration starts with
        // empty lists.
        state.PauseTiming();
        loaded.Clear();
        state.ResumeTiming();
    }
    // An item is a control: 5 iterations at 10k count as 50,000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * size.m_nControls));
}

void LoadPugixml(benchmark::State& state, const std::string& strPath, const Size& size)
{
    // Built once, before the clock runs. Each iteration still copies the map into its new
    // CPugixmlLoader, and that copy is timed.
    const std::map<std::string, ControlRecord> defaults = DefaultRecords();
    for (auto _ : state)
    {
        PlainDefinitions definitions;
        if (!CPugixmlLoader(defaults).Load(strPath.c_str(), definitions))
            state.SkipWithError("pugixml failed");
        state.PauseTiming();
        // Assigning an empty value frees the records while the clock is stopped, instead of
        // leaving them to the destructor at the end of the iteration. The DOM is local to Load, so
        // building and freeing it are both timed.
        definitions = PlainDefinitions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * size.m_nControls));
}

// The adjusted time is per iteration and in the run's own unit. In milliseconds the multiplier is
// 1000, so 250 becomes 0.25 seconds.
double RealSeconds(const benchmark::BenchmarkReporter::Run& run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// The base class stores seconds per iteration under each benchmark's name while the runs are
// reported. PrintSummary reads them back by the same names, so it has figures only after the run.
class CSummaryReporter : public CMedianReporter
{
public:
    CSummaryReporter() : CMedianReporter(RealSeconds) {}

    void PrintSummary(const std::string& strDirectory) const
    {
        std::printf("\nLoad, file read included: microseconds per control (MB/s of file)\n");
        std::printf("%-8s%24s%24s%12s\n", "", "CDefinitionLoader", "pugixml loader", "ratio");
        for (const Size& size : kSizes)
        {
            const double dOurs = SecondsOf("CDefinitionLoader", size);
            const double dTheirs = SecondsOf("pugixml loader", size);
            if (dOurs <= 0 && dTheirs <= 0)
                continue; // left out by a filter
            // The size is taken from the file on disk by seeking to its end. If it cannot be
            // opened, the bytes stay 0 and the rate prints as 0, while the time per control is
            // unaffected.
            FILE* pFile = std::fopen(PathOf(strDirectory, size).c_str(), "rb");
            double dBytes = 0;
            if (pFile)
            {
                std::fseek(pFile, 0, SEEK_END);
                dBytes = static_cast<double>(std::ftell(pFile));
                std::fclose(pFile);
            }
            const auto cell = [&](double dSeconds)
            {
                // The returned pointer must outlive the call, and one printf below uses two cells
                // at once, so the calls rotate through four static buffers. With a single buffer
                // both columns would show the same text.
                static char szCell[4][48];
                static int n = 0;
                char* p = szCell[n++ % 4];
                // For 1000 controls and 500,000 bytes, 0.002 seconds gives "2.000 (250)": 2
                // microseconds a control and 250 MB/s.
                std::snprintf(p, 48, "%.3f (%.0f)",
                              dSeconds * 1e6 / static_cast<double>(size.m_nControls),
                              dSeconds > 0 ? dBytes / dSeconds / 1e6 : 0.0);
                return p;
            };
            // The ratio is pugixml's time over the loader's, so above 1 CDefinitionLoader is the
            // faster: 0.003 against 0.002 seconds prints 1.50x. It is 0 when the loader has no
            // figure.
            std::printf("%-8s%24s%24s%11.2fx\n", size.m_pszName, cell(dOurs), cell(dTheirs),
                        dOurs > 0 ? dTheirs / dOurs : 0.0);
        }
    }

    // Used for registering and for looking up alike. These benchmarks take no arguments, so the
    // reporter's key is this whole name, such as "CDefinitionLoader/1k".
    static std::string Name(const char* pszLoader, const Size& size)
    {
        return std::string(pszLoader) + "/" + size.m_pszName;
    }

private:
    double SecondsOf(const char* pszLoader, const Size& size) const
    {
        return FigureOf(Name(pszLoader, size));
    }
};

} // namespace

// Exits with 2 when no folder is given, and with 1 after a failed write, a mismatch or an unknown
// option. A filter option narrows only the timing: the files of all sizes are still written and
// compared.
int main(int argc, char** argv)
{
    const char* pszFolder = FolderArgument(argc, argv);
    if (!pszFolder)
        return 2;
    const std::string strDirectory = pszFolder;
    bool bSame = true;
    for (const Size& size : kSizes)
    {
        const std::string strPath = PathOf(strDirectory, size);
        const std::string strText = GenerateDefinitionsWithControls(size.m_nControls);
        if (!WriteFile(strPath, strText))
        {
            std::fprintf(stderr, "cannot write %s\n", strPath.c_str());
            return 1;
        }
        // The call stands before the && so that the remaining sizes are still checked and printed
        // after a mismatch.
        bSame = SameControls(strPath, size, strText.size()) && bSame;
    }
    if (!bSame)
        return 1;

    // The lambdas run long after this loop has ended, so they capture the path and the size by
    // value. Real time is used so that waiting for the file counts too, which CPU time would leave
    // out.
    for (const Size& size : kSizes)
    {
        const std::string strPath = PathOf(strDirectory, size);
        benchmark::RegisterBenchmark(CSummaryReporter::Name("CDefinitionLoader", size).c_str(),
                                     [strPath, size](benchmark::State& state)
                                     { LoadOurs(state, strPath, size); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(CSummaryReporter::Name("pugixml loader", size).c_str(),
                                     [strPath, size](benchmark::State& state)
                                     { LoadPugixml(state, strPath, size); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    CSummaryReporter reporter;
    if (!RunBenchmarksAfterFolder(argc, argv, reporter))
        return 1;
    reporter.PrintSummary(strDirectory);
    benchmark::Shutdown();
    return 0;
}
