#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// Runs the routines of all components in the order they were started.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    // Starts a child of the parent's owner; returns false when it already ran to its end.
    bool StartChild(RoutineState* parent, Routine routine);
    bool AwaitOther(RoutineState* parent, const std::shared_ptr<RoutineState>& target);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopOwner(const Component* owner);
    void StopAll();

    // Resumes routines waiting on frames, scaled or real time and conditions.
    void RunFramePass(uint64_t frame, double time, double unscaledTime);
    void RunEndOfFramePass(uint64_t frame);

    size_t RunningCount() const;

private:
    void Resume(RoutineState* s);
    void Finish(RoutineState* s);
    void StopState(RoutineState* s);
    void Ended(RoutineState* s);
    void Compact();
    bool Ready(const RoutineState& s, uint64_t frame, double time, double unscaledTime) const;

    std::vector<std::shared_ptr<RoutineState>> m_States;
    // Routines not yet ended, by owner: stopping an owner without any (nearly every component
    // destroyed or deactivated) looks at none of them.
    std::unordered_map<const Component*, size_t> m_Running;
    int m_PassDepth = 0;
};

}  // namespace engine
