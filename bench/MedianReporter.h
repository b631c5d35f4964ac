#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Prints the runs as the console reporter does and keeps one figure of each benchmark for a
// summary table: the median when the runs are repeated, else the one run.
class CMedianReporter : public benchmark::ConsoleReporter
{
public:
    // The figure of a run, or a negative value when the run has none.
    using Measure = double (*)(const Run& run);

    explicit CMedianReporter(Measure pfnMeasure)
        : ConsoleReporter(OO_Tabular), m_pfnMeasure(pfnMeasure)
    {
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports)
        {
            const double dValue = m_pfnMeasure(run);
            if (run.error_occurred || dValue < 0)
                continue;
            const bool bMedian =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !bMedian)
                continue;
            const std::string& strArgs = run.run_name.args;
            Figure& figure =
                m_figures[run.run_name.function_name + (strArgs.empty() ? "" : "/" + strArgs)];
            if (bMedian || !figure.m_bMedian)
                figure = Figure{dValue, bMedian};
        }
    }

    // The figure of the benchmark of that name ("NAME/ARGUMENT" for one registered with an
    // argument), 0 when it did not run.
    double FigureOf(const std::string& strName) const
    {
        auto it = m_figures.find(strName);
        return it == m_figures.end() ? 0.0 : it->second.m_dValue;
    }

private:
    struct Figure
    {
        double m_dValue = 0;
        bool m_bMedian = false;
    };

    Measure m_pfnMeasure;
    std::map<std::string, Figure> m_figures;
};

// The folder a benchmark program takes as its first argument; null, with the usage printed,
// when there is none.
inline const char* FolderArgument(int argc, char** argv)
{
    if (argc >= 2 && argv[1][0] != '-')
        return argv[1];
    std::fprintf(stderr, "usage: %s DIR [benchmark options]\n", argv[0]);
    return nullptr;
}

// Runs the registered benchmarks with the options that follow the program's own first
// argument (the folder its files go to); false after an option the library does not know.
inline bool RunBenchmarksAfterFolder(int argc, char** argv, benchmark::BenchmarkReporter& reporter)
{
    argv[1] = argv[0];
    --argc;
    ++argv;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}

// Registers the benchmark once a size, timed by the wall clock in that unit; each size first
// runs untimed for dWarmUpSeconds, when given.
template <typename TSizes>
void RegisterAtSizes(const char* pszName, void (*pfn)(benchmark::State&), const TSizes& sizes,
                     benchmark::TimeUnit unit, double dWarmUpSeconds = 0)
{
    auto* pBenchmark = benchmark::RegisterBenchmark(pszName, pfn);
    for (int n : sizes)
        pBenchmark->Arg(n);
    pBenchmark->Unit(unit)->UseRealTime();
    if (dWarmUpSeconds > 0)
        pBenchmark->MinWarmUpTime(dWarmUpSeconds);
}
