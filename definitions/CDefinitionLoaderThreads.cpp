#include "definitions/CDefinitionLoaderThreads.h"

#include <algorithm>
#include <exception>

namespace
{

// Past a few threads the reading waits on memory rather than on the processors, and the
// machine is most often shared with other work.
constexpr size_t kMaxThreads = 5;

} // namespace

CDefinitionLoaderThreads& CDefinitionLoaderThreads::Shared()
{
    static CDefinitionLoaderThreads threads(
        std::min<size_t>(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()) - 1));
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

void CDefinitionLoaderThreads::Run(size_t nTasks, const std::function<void(size_t)>& task)
{
    std::unique_lock<std::mutex> run(m_runMutex, std::try_to_lock);
    if (!run.owns_lock() || m_threads.empty() || nTasks <= 1)
    {
        for (size_t i = 0; i < nTasks; ++i)
            task(i);
        return;
    }

    std::unique_lock<std::mutex> lock(m_mutex);
    m_pTask = &task;
    m_nTasks = nTasks;
    m_nNextTask = 0;
    ++m_nRun;
    m_wake.notify_all();
    RunTasks(lock);
    m_done.wait(lock, [this] { return m_nRunning == 0 && m_nNextTask == m_nTasks; });
    m_pTask = nullptr;
}

void CDefinitionLoaderThreads::RunTasks(std::unique_lock<std::mutex>& lock)
{
    while (m_pTask && m_nNextTask < m_nTasks)
    {
        const size_t nTask = m_nNextTask++;
        const std::function<void(size_t)>& task = *m_pTask;
        ++m_nRunning;
        lock.unlock();
        task(nTask);
        lock.lock();
        if (--m_nRunning == 0 && m_nNextTask == m_nTasks)
            m_done.notify_all();
    }
}

void CDefinitionLoaderThreads::Serve()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    unsigned long nSeen = 0;
    for (;;)
    {
        m_wake.wait(lock, [&] { return m_bStop || (m_nRun != nSeen && m_pTask); });
        if (m_bStop)
            return;
        nSeen = m_nRun;
        RunTasks(lock);
    }
}
