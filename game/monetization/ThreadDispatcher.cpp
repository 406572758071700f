/*
 * Moves callbacks from other threads to the main one through a locked deque and an atomic flag
 * that lets an idle frame skip the lock. Initialize adds the draining system and a persistent
 * object, whose component marks itself active when enabled. Work posted before that waits in the
 * static queue.
 */
#include "game/monetization/ThreadDispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/MonetizationLogger.h"
#include "game/monetization/ThreadDispatcherSystem.h"
#include "platform/analytics/AppMetrics.h"

namespace {
void ReportFailure(const std::string& what, const std::exception* e) {
    if (AdConstants::UseLogs()) {
        if (e)
            MonetizationLogger::LogException("Dispatcher : Message = " + what, *e);
        else
            MonetizationLogger::LogError("Dispatcher : Message = " + what);
    } else {
        platform::AppMetrics::ReportError("Dispatcher", what);
    }
}
}  // namespace

void ThreadDispatcher::Initialize() {
    // Without an engine isInitialized stays false, so a later call can still set things up.
    if (isInitialized || !engine::Engine::Exists()) return;
    engine::Engine& e = engine::Engine::Get();
    // The system may remain from an earlier dispatcher; it is added only when absent.
    if (!e.GetSystem<ThreadDispatcherSystem>()) e.AddSystem<ThreadDispatcherSystem>();
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<ThreadDispatcher>();
    isInitialized = true;
}

void ThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard lock(adEventsQueueLock);
    adEventsQueue.push_back(std::move(action));
    // Cleared while the lock is held, as RunQueued sets it under the same lock; otherwise a drain
    // could mark the queue empty just after this push.
    adEventsQueueEmpty.store(false, std::memory_order_release);
}

bool ThreadDispatcher::Active() { return s_Active != nullptr; }

void ThreadDispatcher::OnEnable() { s_Active = this; }

void ThreadDispatcher::OnDisable() {
    // Another dispatcher may have taken over by now, and its registration must stay.
    if (s_Active == this) s_Active = nullptr;
    isInitialized = false;
}

void ThreadDispatcher::RunOne(std::function<void()>& action) {
    try {
        // Caught for each action on its own, so one that throws does not stop the rest of the
        // batch.
        action();
    } catch (const std::exception& e) {
        ReportFailure(e.what(), &e);
    } catch (...) {
        ReportFailure("unknown exception", nullptr);
    }
}

void ThreadDispatcher::RunQueued() {
    if (adEventsQueueEmpty.load(std::memory_order_acquire)) return;
    // The lock is held only to take the queue, never while an action runs: an action may post more
    // or wait for a service thread that is posting, and neither can deadlock.
    std::deque<std::function<void()>> batch;
    for (;;) {
        {
            std::lock_guard lock(adEventsQueueLock);
            if (adEventsQueue.empty()) {
                adEventsQueueEmpty.store(true, std::memory_order_release);
                return;
            }
            // Posting threads now fill the emptied deque while this batch runs; the next turn of
            // the loop picks up what they added.
            batch.swap(adEventsQueue);
        }
        for (std::function<void()>& action : batch)
            if (action) RunOne(action);
        batch.clear();
    }
}
