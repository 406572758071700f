#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

// The main thread's work queue. Ad, consent and analytics services call back on threads of their
// own; they post their work here, and the main thread runs it once per frame, right after every
// component's LateUpdate (ThreadDispatcherSystem). The component lives on the persistent object
// "Thread Dispatcher"; while it is disabled nothing runs.
class ThreadDispatcher : public engine::Component {
public:
    static inline const char* const kObjectName = "Thread Dispatcher";

    // Makes the dispatcher object once; again only after it was disabled.
    static void Initialize();
    // Any thread; never waits for a drain. Actions run in the order they were posted; what is
    // posted while a drain runs (by an action, or by another thread) runs in the same drain.
    static void Enqueue(std::function<void()> action);

    // Runs everything queued; without work it takes no lock. Main thread.
    static void RunQueued();
    // A live, enabled dispatcher exists (its frame drain is on).
    static bool Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    static void RunOne(std::function<void()>& action);

    static inline std::mutex adEventsQueueLock;
    static inline std::deque<std::function<void()>> adEventsQueue;
    static inline std::atomic<bool> adEventsQueueEmpty{true};
    static inline bool isInitialized = false;
    static inline ThreadDispatcher* s_Active = nullptr;
};
