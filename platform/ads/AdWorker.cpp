/*
 * Hands batches of call-backs to one thread and blocks the caller until they have run. m_Busy is
 * the hand-over: RunAll sets it with the batch, Loop clears it when done, and both sides wait on
 * it under m_Mutex.
 */
#include "platform/ads/AdWorker.h"

namespace platform {

AdWorker::AdWorker() : m_Thread([this] { Loop(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void AdWorker::RunAll(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    if (OnWorkerThread()) {  // a call-back that asks for more: run it right here
        for (auto& fn : batch)
            if (fn) fn();
        return;
    }
    std::unique_lock lock(m_Mutex);
    m_Done.wait(lock, [this] { return !m_Busy; });
    m_Batch = std::move(batch);
    m_Busy = true;
    m_Wake.notify_all();
    m_Done.wait(lock, [this] { return !m_Busy; });
}

void AdWorker::Loop() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Quit || m_Busy; });
        // Tested before m_Quit, so a batch already handed over is run before the thread ends.
        if (m_Busy) {
            std::vector<std::function<void()>> batch = std::move(m_Batch);
            m_Batch.clear();
            // Call-backs run without the lock, so they do not hold up a thread that needs it.
            lock.unlock();
            for (auto& fn : batch) {
                try {
                    if (fn) fn();
                } catch (...) {
                }
            }
            lock.lock();
            m_Busy = false;
            m_Done.notify_all();
        } else if (m_Quit) {
            return;
        }
    }
}

}  // namespace platform
