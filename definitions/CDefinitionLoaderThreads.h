#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads, made the first time a load has enough controls to share out and kept for the
// process, that read a large file's controls beside the thread that loads it. Work is handed
// out as numbered tasks, which the threads take while the caller does its own work beside them.
class CDefinitionLoaderThreads
{
public:
    // The threads of the process; none on a machine of one processor.
    static CDefinitionLoaderThreads& Shared();

    ~CDefinitionLoaderThreads();
    CDefinitionLoaderThreads(const CDefinitionLoaderThreads&) = delete;
    CDefinitionLoaderThreads& operator=(const CDefinitionLoaderThreads&) = delete;

    // How many tasks can run at once: the threads and the caller.
    size_t GetTaskLimit() const { return m_threads.size() + 1; }
    // Wakes the threads ahead of a run that is to come soon: a sleeping thread takes longer to
    // wake than a small file takes to read, so they watch for the run for a moment instead.
    void Prepare();
    // Runs task(0) to task(nTasks - 1) on the threads while the caller runs work, and returns
    // when work and every task have returned; an exception from work comes out once the tasks
    // have returned. Work must be able to finish without the tasks: while another caller's
    // tasks run, or when there is no thread, only work runs.
    void RunBeside(size_t nTasks, const std::function<void(size_t)>& task,
                   const std::function<void()>& work);

private:
    explicit CDefinitionLoaderThreads(size_t nThreads);
    void Serve();
    // Takes and runs tasks of the current run until none is left to take; the lock is held on
    // entry and on return.
    void RunTasks(std::unique_lock<std::mutex>& lock);

    std::mutex m_runMutex; // one run at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(size_t)>* m_pTask = nullptr;
    size_t m_nTasks = 0;
    size_t m_nNextTask = 0;
    std::atomic<size_t> m_nUnfinished{0};
    std::atomic<unsigned long> m_nRun{0}; // counts the runs, so that a thread takes part once
    unsigned long m_nPrepare = 0;         // counts the calls of Prepare
    unsigned long m_nPreparedRun = 0;     // the run the last call prepared for
    bool m_bStop = false;
    std::vector<std::thread> m_threads;
};
