#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// The thread an ad network calls the game back on, as the real SDKs do. The network hands it the
// call-backs that are due in this frame and waits until they have run, so that what they post to
// the game's main-thread queue lands in the same frame however the threads are scheduled.
class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs the call-backs in order on the worker thread; returns once all have run. A call-back
    // that throws is dropped (a network's thread does not die of the game's faults).
    void RunAll(std::vector<std::function<void()>> batch);
    bool OnWorkerThread() const { return std::this_thread::get_id() == m_Thread.get_id(); }

private:
    void Loop();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::vector<std::function<void()>> m_Batch;
    bool m_Busy = false;
    bool m_Quit = false;
    std::thread m_Thread;
};

}  // namespace platform
