#include "ahead.h"

#include <QCoreApplication>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vs::ahead {
namespace {

class Worker {
public:
    Worker() : m_thread([this] { work(); }) {}
    ~Worker() { stop(); }

    void post(std::function<void()> job) {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    // Finishes the job under way and drops the rest: a future of a dropped job reports a broken
    // promise to whoever still waits on it.
    void stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_jobs.clear();
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // last, so it starts once the rest is in place
};

std::unique_ptr<Worker> g_worker;

// The jobs use Qt's image readers and fonts, which go when the application does: the thread stops
// first. Ended at once through End, the program takes the thread with it.
void stopWorker() { g_worker.reset(); }

} // namespace

void post(std::function<void()> job) {
    if (!g_worker) {
        g_worker = std::make_unique<Worker>();
        qAddPostRoutine(stopWorker);
    }
    g_worker->post(std::move(job));
}

} // namespace vs::ahead
