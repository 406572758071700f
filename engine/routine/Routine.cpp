#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const { return m_State && !m_State->done; }

static RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

static uint64_t g_SuspendSeq = 0;

static void Suspend(Routine::Handle h, RoutineWait wait, double wakeAt = 0.0) {
    RoutineState& s = StateOf(h);
    s.suspendSeq = ++g_SuspendSeq;
    s.wait = wait;
    s.wakeAt = wakeAt;
    s.suspendedFrame = Time::frameCount();
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::NextFrame); }
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::ScaledTime, Time::timeAsDouble() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::RealTime, Time::unscaledTimeAsDouble() + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::Until);
    StateOf(h).condition = std::move(predicate);
}
void WaitWhile::await_suspend(Routine::Handle h) {
    Suspend(h, RoutineWait::While);
    StateOf(h).condition = std::move(predicate);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::EndOfFrame); }

bool RoutineAwaiter::await_suspend(Routine::Handle h) {
    return Engine::Get().Routines().StartChild(&StateOf(h), std::move(routine));
}
bool RoutineHandleAwaiter::await_suspend(Routine::Handle h) {
    return Engine::Get().Routines().AwaitOther(&StateOf(h), target.State());
}

}  // namespace engine
