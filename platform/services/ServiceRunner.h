#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace platform {

// The clock of the service stand-ins: work due after some seconds of real time, counted on the
// engine's unscaled clock (so a headless run at a fixed step answers on the same frame every
// time). Lives on a hidden object that survives scene loads; made on first need.
class ServiceRunner : public engine::Component {
public:
    // Runs `job` on the main thread, at the start of the first frame whose unscaled time has
    // passed `seconds` from now. Nothing happens without an engine.
    static void After(float seconds, std::function<void()> job);
    // Jobs waiting (for tests).
    static int Pending();

    void Update() override;

private:
    static ServiceRunner* Instance(bool create);
    struct Job {
        double at;
        std::function<void()> run;
    };
    std::vector<Job> m_Jobs;
};

// Runs `callback` on a worker thread of its own, as the real services answer, and waits for it:
// the call-back only posts work to the main thread's queue, and waiting keeps that post on the
// same frame in every run.
void CallOnWorkerThread(const std::function<void()>& callback);

}  // namespace platform
