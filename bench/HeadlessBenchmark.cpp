// The whole program without a display, driven as the inspector drives it: switching between two
// groups, clicking buttons, opening a group of many buttons and opening many child frames, each
// at growing sizes, so that the cost per control (or per frame) shows how the work scales.
//
//   bc_bench_headless DIR [benchmark options]   the definition files go to DIR

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/HeadlessSession.h"
#include "bench/MedianReporter.h"
#include "platform/frames/AfxRes.h"
#include "resources/ProgramResources.h"

namespace
{

std::string g_strDirectory;

std::string GroupsFile(const std::vector<std::pair<std::string, int>>& groups)
{
    return WriteGroupsFile(g_strDirectory, groups);
}

// Time per item, in nanoseconds, of n items an iteration.
benchmark::Counter NanosecondsEach(const benchmark::State& state, double n)
{
    return benchmark::Counter(static_cast<double>(state.iterations()) * n / 1e9,
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One switch between two groups of n buttons, both visited before the clock runs.
void Switch(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string strPath = GroupsFile({{"A", n}, {"B", n}});
    CHeadlessBenchSession session;
    std::vector<HTREEITEM> groups;
    if (const char* pszError = session.OpenAndVisitBoth(strPath, groups))
    {
        state.SkipWithError(pszError);
        return;
    }
    size_t nNext = 1;
    for (auto _ : state)
    {
        session.Select(groups[nNext]);
        nNext ^= 1;
    }
    state.counters["ns_per_control"] = NanosecondsEach(state, n);
}

// One click on a button while n buttons are shown; every click is one event in the list.
void Clicks(benchmark::State& state)
{
    HeadlessClicks(state, g_strDirectory);
}

// Opening a file and showing its one group of n buttons: n windows made.
void OpenGroup(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string strPath = GroupsFile({{"D", n}});
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pSession = std::make_unique<CHeadlessBenchSession>();
        state.ResumeTiming();
        OpenAndShow(*pSession, strPath, state);
        state.PauseTiming();
        pSession.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_control"] = NanosecondsEach(state, n);
}

// The window counts of a frame whose group shows n buttons.
void Count(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string strPath = GroupsFile({{"D", n}});
    CHeadlessBenchSession session;
    if (!OpenAndShow(session, strPath, state))
        return;
    for (auto _ : state)
        session.Driver().Command(ID_SHOW_CWND_COUNT);
    state.counters["ns_per_control"] = NanosecondsEach(state, n);
}

// Opening the same small file in n child frames, one after the other.
void ChildFrames(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string strPath = GroupsFile({{"E", 4}});
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pSession = std::make_unique<CHeadlessBenchSession>();
        state.ResumeTiming();
        for (int i = 0; i < n; ++i)
            if (!pSession->Open(strPath))
                state.SkipWithError("the file did not open");
        state.PauseTiming();
        pSession.reset();
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = NanosecondsEach(state, n * 1e3);
}

double CounterOf(const benchmark::BenchmarkReporter::Run& run, const char* pszName)
{
    auto it = run.counters.find(pszName);
    return it == run.counters.end() ? -1.0 : it->second.value;
}

// The one counter each benchmark sets.
double Figure(const benchmark::BenchmarkReporter::Run& run)
{
    for (const char* pszName : {"ns_per_control", "events_per_s", "us_per_frame"})
        if (const double d = CounterOf(run, pszName); d >= 0)
            return d;
    return -1.0;
}

struct Row
{
    const char* m_pszName;
    const char* m_pszUnit;
    std::vector<int> sizes;
    double m_dWarmUpSeconds = 0;
};

const Row kRows[] = {
    {"Switch", "ns per control", {200, 1000, 10000, 100000}},
    {"Clicks", "events per second", {200, 1000, 10000}, kClickWarmUpSeconds},
    {"OpenGroup", "ns per control", {1000, 10000, 100000}},
    {"Count", "ns per control", {1000, 10000, 100000}},
    {"ChildFrames", "us per frame", {100, 1000, 2000}},
};

void PrintSummary(const CMedianReporter& reporter)
{
    std::printf("\nHow each figure grows with the size (last / first within 1.5x is linear)\n");
    for (const Row& row : kRows)
    {
        std::printf("%-12s %-18s", row.m_pszName, row.m_pszUnit);
        double dFirst = 0;
        double dLast = 0;
        for (int n : row.sizes)
        {
            const double d =
                reporter.FigureOf(std::string(row.m_pszName) + "/" + std::to_string(n));
            std::printf("  %d: %.4g", n, d);
            if (dFirst == 0)
                dFirst = d;
            dLast = d;
        }
        const bool bRate = std::string(row.m_pszUnit).find("per second") != std::string::npos;
        const double dRatio =
            dFirst > 0 && dLast > 0 ? (bRate ? dFirst / dLast : dLast / dFirst) : 0.0;
        std::printf("   cost grows %.2fx\n", dRatio);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszFolder = FolderArgument(argc, argv);
    if (!pszFolder)
        return 2;
    g_strDirectory = pszFolder;
    const std::map<std::string, void (*)(benchmark::State&)> functions = {
        {"Switch", Switch},
        {"Clicks", Clicks},
        {"OpenGroup", OpenGroup},
        {"Count", Count},
        {"ChildFrames", ChildFrames}};
    for (const Row& row : kRows)
        RegisterAtSizes(row.m_pszName, functions.at(row.m_pszName), row.sizes,
                        benchmark::kMillisecond, row.m_dWarmUpSeconds);

    CMedianReporter reporter(Figure);
    if (!RunBenchmarksAfterFolder(argc, argv, reporter))
        return 1;
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
