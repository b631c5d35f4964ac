#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "apps/inspect/CHeadlessSessionDriver.h"
#include "bench/BenchSession.h"

// The program on the headless services, as the inspector runs it.
class CHeadlessBenchSession : public CBenchSession
{
public:
    CHeadlessBenchSession() : CBenchSession(m_driver) {}

    CHeadlessSessionDriver& Driver() { return m_driver; }

private:
    CHeadlessSessionDriver m_driver;
};

// Opens a file of one group and shows the group; false, with the benchmark skipped, when the
// file does not open so.
bool OpenAndShow(CHeadlessBenchSession& session, const std::string& strPath,
                 benchmark::State& state);

// One click on a button of the program without a display while state.range(0) buttons are
// shown, cycling over four of them; every click is one event line in the list. Sets the counter
// "events_per_s".
void HeadlessClicks(benchmark::State& state, const std::string& strDirectory);

// How long each size of a click benchmark, the program's and its peers' alike, runs before it
// is timed: clicks cost so little that the first size run in a process would otherwise also
// measure the heap growing, the caches filling and whatever ran just before.
constexpr double kClickWarmUpSeconds = 0.3;
