/*
 * Runs delayed jobs on the main thread and lends them a worker thread for their answers. After
 * stores a job with its due time, creating the runner on first use, and Update later takes the due
 * jobs out and runs them. Jobs that must answer off the main thread call CallOnWorkerThread
 * themselves.
 */
#include "platform/services/ServiceRunner.h"

#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace platform {

namespace {
engine::Ref<ServiceRunner> g_Runner;
}  // namespace

ServiceRunner* ServiceRunner::Instance(bool create) {
    if (ServiceRunner* r = g_Runner.Get()) return r;
    if (!create || !engine::Engine::Exists()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("PlatformServices");
    engine::Engine::Get().DontDestroyOnLoad(go);
    ServiceRunner* r = go->AddComponent<ServiceRunner>();
    g_Runner = r;
    return r;
}

void ServiceRunner::After(float seconds, std::function<void()> job) {
    ServiceRunner* r = Instance(true);
    if (!r || !job) return;
    // A 0.3 second delay asked for at 10.0 is due at 10.3: a frame at 10.29 leaves it and one at
    // 10.31 runs it.
    r->m_Jobs.push_back({engine::Time::unscaledTimeAsDouble() + static_cast<double>(seconds), std::move(job)});
}

int ServiceRunner::Pending() {
    ServiceRunner* r = Instance(false);
    return r ? static_cast<int>(r->m_Jobs.size()) : 0;
}

void ServiceRunner::Update() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // A job may add jobs: take the due ones out first, in the order they were asked for.
    std::vector<Job> due;
    for (auto it = m_Jobs.begin(); it != m_Jobs.end();) {
        if (it->at <= now) {
            due.push_back(std::move(*it));
            it = m_Jobs.erase(it);
        } else {
            ++it;
        }
    }
    // Jobs added during this loop land in m_Jobs and wait for the next Update, even with a delay
    // of 0.
    for (Job& j : due) j.run();
}

void CallOnWorkerThread(const std::function<void()>& callback) {
    if (!callback) return;
    std::thread worker(callback);
    // The caller is blocked until the callback returns, so a callback that waits for the main
    // thread would hang both.
    worker.join();
}

}  // namespace platform
