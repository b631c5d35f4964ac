#include "definitions/CDefinitionLoaderThreads.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <sched.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Past a few threads the reading waits on memory rather than on the processors, and the
// machine is most often shared with other work.
constexpr size_t kMaxThreads = 5;

// How long a thread watches for what it waits for before it sleeps: about what a small file
// takes to read and parse, and far less than a large file's tasks take.
constexpr std::chrono::microseconds kWatch{500};

// True as soon as bDone() is, false when the watch ends first.
template <class TDone>
bool Watch(TDone&& bDone)
{
    const auto deadline = std::chrono::steady_clock::now() + kWatch;
    for (unsigned n = 1;; ++n)
    {
        if (bDone())
            return true;
#if defined(__SSE2__)
        _mm_pause();
#endif
        if (n % 64 == 0 && std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

// The processors this process may run on, which a launcher or a container may have narrowed to
// fewer than the machine has: threads beyond them would only take turns with the loading one.
size_t UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) == 0)
        return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

CDefinitionLoaderThreads& CDefinitionLoaderThreads::Shared()
{
    static CDefinitionLoaderThreads threads(std::min(kMaxThreads, UsableProcessors() - 1));
    return threads;
}

CDefinitionLoaderThreads::CDefinitionLoaderThreads(size_t nThreads)
{
    try
    {
        for (size_t i = 0; i < nThreads; ++i)
            m_threads.emplace_back([this] { Serve(); });
    }
    catch (const std::exception&)
    {
        // Fewer threads than wished for: the ones made serve.
    }
}

CDefinitionLoaderThreads::~CDefinitionLoaderThreads()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CDefinitionLoaderThreads::Prepare()
{
    if (m_threads.empty())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nPrepare;
        m_nPreparedRun = m_nRun + 1;
    }
    // Waking threads costs the one that wakes them: the first one woken wakes the others.
    m_wake.notify_one();
}

void CDefinitionLoaderThreads::RunBeside(size_t nTasks, const std::function<void(size_t)>& task,
                                         const std::function<void()>& work)
{
    std::unique_lock<std::mutex> run(m_runMutex, std::try_to_lock);
    if (!run.owns_lock() || m_threads.empty() || nTasks == 0)
    {
        work();
        return;
    }

    std::unique_lock<std::mutex> lock(m_mutex);
    m_pTask = &task;
    m_nTasks = std::min(nTasks, m_threads.size());
    m_nNextTask = 0;
    m_nUnfinished = m_nTasks;
    ++m_nRun;
    // Threads still watching take the run at once; the first sleeping one woken wakes the
    // others.
    m_wake.notify_one();
    lock.unlock();
    std::exception_ptr pFailure;
    try
    {
        work();
    }
    catch (...)
    {
        pFailure = std::current_exception();
    }
    Watch([this] { return m_nUnfinished.load() == 0; });
    lock.lock();
    m_done.wait(lock, [this] { return m_nUnfinished.load() == 0; });
    m_pTask = nullptr;
    lock.unlock();
    if (pFailure)
        std::rethrow_exception(pFailure);
}

void CDefinitionLoaderThreads::RunTasks(std::unique_lock<std::mutex>& lock)
{
    while (m_pTask && m_nNextTask < m_nTasks)
    {
        const size_t nTask = m_nNextTask++;
        const std::function<void(size_t)>& task = *m_pTask;
        lock.unlock();
        task(nTask);
        lock.lock();
        if (--m_nUnfinished == 0)
            m_done.notify_all();
    }
}

void CDefinitionLoaderThreads::Serve()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    unsigned long nSeenRun = 0;
    unsigned long nSeenPrepare = 0;
    for (;;)
    {
        m_wake.wait(
            lock, [&]
            { return m_bStop || (m_nRun != nSeenRun && m_pTask) || m_nPrepare != nSeenPrepare; });
        if (m_bStop)
            return;
        if (m_nRun != nSeenRun && m_pTask)
        {
            // A run that came while the thread slept answers the call to wake ahead of it.
            nSeenRun = m_nRun;
            nSeenPrepare = m_nPrepare;
            if (m_nNextTask + 1 < m_nTasks)
                m_wake.notify_all();
            RunTasks(lock);
            continue;
        }
        // Woken ahead of a run: watched for it, awake, unless it came and went while the thread
        // woke (on a busy machine waking takes long), when watching would only take the
        // processor from others.
        nSeenPrepare = m_nPrepare;
        m_wake.notify_all();
        const unsigned long nRun = m_nRun;
        if (nRun >= m_nPreparedRun)
            continue;
        lock.unlock();
        Watch([&] { return m_nRun.load() != nRun; });
        lock.lock();
    }
}
