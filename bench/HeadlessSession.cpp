/*
 * Clicks are measured on one shown group. HeadlessClicks writes the file and has OpenAndShow open
 * it and select its group, and only then looks up the buttons, all before the timed loop.
 */
#include "bench/HeadlessSession.h"

#include <vector>

bool OpenAndShow(CHeadlessBenchSession& session, const std::string& strPath,
                 benchmark::State& state)
{
    // Exactly one group is required, since element 0 is selected below.
    if (!session.Open(strPath) || session.Groups().size() != 1)
    {
        state.SkipWithError("the file did not open");
        return false;
    }
    session.Select(session.Groups()[0]);
    return true;
}

void HeadlessClicks(benchmark::State& state, const std::string& strDirectory)
{
    const int n = static_cast<int>(state.range(0));
    const std::string strPath = WriteGroupsFile(strDirectory, {{"C", n}});
    CHeadlessBenchSession session;
    if (!OpenAndShow(session, strPath, state))
        return;
    std::vector<HWND> buttons;
    for (const char* pszCaption : {"C 0", "C 1", "C 2", "C 3"})
        buttons.push_back(session.Button(pszCaption));
    size_t nNext = 0;
    for (auto _ : state)
    {
        if (!session.Driver().Click(buttons[nNext]))
            state.SkipWithError("the button took no click");
        // Steps 0, 1, 2, 3 and back to 0, so consecutive clicks land on different buttons.
        nNext = (nNext + 1) % buttons.size();
    }
    state.counters["events_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
