// Switching between two groups in the desktop program, offscreen, beside bare Qt doing what a
// person sees: one container of the same push buttons hidden and another shown. Both sides run
// in the same process and finish with Qt's events processed.
//
//   bc_bench_qt DIR [benchmark options]   the definition files go to DIR

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/desktop/CQtSessionDriver.h"
#include "bench/BenchSession.h"
#include "bench/MedianReporter.h"
#include "bench/OffscreenApplication.h"

namespace
{

std::string g_strDirectory;
constexpr int kSizes[] = {200, 1000, 10000};

// One switch in the desktop program; the windows made after each group's first visit are
// counted (there should be none).
void Program(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string strPath = WriteGroupsFile(g_strDirectory, {{"A", n}, {"B", n}});
    CQtSessionDriver driver;
    CBenchSession session(driver);
    std::vector<HTREEITEM> groups;
    if (const char* pszError = session.OpenAndVisitBoth(strPath, groups))
    {
        state.SkipWithError(pszError);
        return;
    }
    const size_t nWindows = session.WindowCount();
    size_t nNext = 1;
    for (auto _ : state)
    {
        session.Select(groups[nNext]);
        nNext ^= 1;
    }
    state.counters["windows_made"] =
        static_cast<double>(session.WindowCount()) - static_cast<double>(nWindows);
    driver.Stop();
}

// The same buttons in two containers of a top-level widget; a switch hides one container and
// shows the other.
void BareQt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QWidget top;
    top.resize(900, 700);
    QWidget* containers[2] = {new QWidget(&top), new QWidget(&top)};
    for (QWidget* pContainer : containers)
    {
        pContainer->setGeometry(0, 0, 900, 700);
        for (int i = 0; i < n; ++i)
        {
            auto* pButton = new QPushButton(QString("A %1").arg(i), pContainer);
            pButton->setGeometry(8 + (i % 10) * 88, 8 + (i / 10) * 30, 80, 24);
        }
    }
    containers[1]->hide();
    top.show();
    QApplication::processEvents();
    size_t nNext = 1;
    for (auto _ : state)
    {
        containers[nNext ^ 1]->hide();
        containers[nNext]->show();
        QApplication::processEvents();
        nNext ^= 1;
    }
}

double Milliseconds(const benchmark::BenchmarkReporter::Run& run)
{
    return run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

} // namespace

int main(int argc, char** argv)
{
    const char* pszFolder = FolderArgument(argc, argv);
    if (!pszFolder)
        return 2;
    g_strDirectory = pszFolder;
    const std::unique_ptr<QApplication> pApp = MakeOffscreenApplication(argv);
    using Function = void (*)(benchmark::State&);
    const std::pair<const char*, Function> functions[] = {{"Program", Program}, {"BareQt", BareQt}};
    for (const auto& [pszName, pfn] : functions)
        RegisterAtSizes(pszName, pfn, kSizes, benchmark::kMillisecond);
    CMedianReporter reporter(Milliseconds);
    if (!RunBenchmarksAfterFolder(argc, argv, reporter))
        return 1;
    std::printf("\nSwitch between two groups, offscreen: milliseconds\n");
    std::printf("%-8s%14s%14s%10s\n", "", "program", "bare Qt", "ratio");
    for (int n : kSizes)
    {
        const double dOurs = reporter.FigureOf("Program/" + std::to_string(n));
        const double dTheirs = reporter.FigureOf("BareQt/" + std::to_string(n));
        std::printf("%-8d%14.3f%14.3f%9.2fx\n", n, dOurs, dTheirs,
                    dTheirs > 0 ? dOurs / dTheirs : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
