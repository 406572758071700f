#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->owner = owner;
    state->ownerLife = owner ? owner->Life() : nullptr;
    h.promise().state = state.get();
    m_States.push_back(state);
    ++m_Running[owner];
    Resume(state.get());
    return RoutineHandle(state);
}

bool RoutineScheduler::StartChild(RoutineState* parent, Routine routine) {
    RoutineHandle child = Start(parent->owner, std::move(routine));
    if (parent->stopped) return true;  // suspend; Resume tears the parent down
    if (!child.IsRunning()) return false;  // the child ran to its end at once
    return AwaitOther(parent, child.State());
}

bool RoutineScheduler::AwaitOther(RoutineState* parent, const std::shared_ptr<RoutineState>& target) {
    if (!target || target->done) return false;  // nothing to wait for: go on at once
    parent->wait = RoutineWait::Child;
    parent->child = target;
    target->waitingParent = parent;
    return true;
}

void RoutineScheduler::Resume(RoutineState* s) {
    if (!s->handle || s->done) return;
    s->running = true;
    s->wait = RoutineWait::None;
    s->handle.resume();
    s->running = false;
    if (s->stopped) {
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        Ended(s);
        return;
    }
    if (s->handle.done()) Finish(s);
}

void RoutineScheduler::Ended(RoutineState* s) {
    s->done = true;
    const auto it = m_Running.find(s->owner);
    if (it != m_Running.end() && --it->second == 0) m_Running.erase(it);
}

void RoutineScheduler::Finish(RoutineState* s) {
    s->handle.destroy();
    s->handle = {};
    Ended(s);
    RoutineState* parent = std::exchange(s->waitingParent, nullptr);
    if (parent && !parent->done && !parent->stopped && parent->wait == RoutineWait::Child) {
        parent->child.reset();
        Resume(parent);
    }
}

void RoutineScheduler::StopState(RoutineState* s) {
    if (s->done || s->stopped) return;
    s->stopped = true;
    if (s->child) StopState(s->child.get());
    if (!s->running) {
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        Ended(s);
    }
    // A parent waiting on a routine that was stopped on its own goes on next frame.
    if (RoutineState* parent = std::exchange(s->waitingParent, nullptr)) {
        if (!parent->done && !parent->stopped && parent->wait == RoutineWait::Child) {
            parent->child.reset();
            parent->wait = RoutineWait::NextFrame;
            parent->suspendedFrame = Time::frameCount();
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state) StopState(state.get());
}

void RoutineScheduler::StopOwner(const Component* owner) {
    if (!m_Running.contains(owner)) return;
    for (size_t i = 0; i < m_States.size(); ++i) {
        RoutineState* s = m_States[i].get();
        if (s->owner == owner && !s->done) StopState(s);
    }
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < m_States.size(); ++i) StopState(m_States[i].get());
    m_States.clear();
}

bool RoutineScheduler::Ready(const RoutineState& s, uint64_t frame, double time, double unscaledTime) const {
    if (frame <= s.suspendedFrame) return false;
    switch (s.wait) {
        case RoutineWait::NextFrame: return true;
        case RoutineWait::ScaledTime: return time >= s.wakeAt;
        case RoutineWait::RealTime: return unscaledTime >= s.wakeAt;
        case RoutineWait::Until: return s.condition && s.condition();
        case RoutineWait::While: return !s.condition || !s.condition();
        default: return false;
    }
}

void RoutineScheduler::RunFramePass(uint64_t frame, double time, double unscaledTime) {
    ++m_PassDepth;
    std::vector<std::shared_ptr<RoutineState>> ready;
    for (size_t i = 0, n = m_States.size(); i < n; ++i) {
        RoutineState* s = m_States[i].get();
        if (s->done || s->running) continue;
        if (s->ownerLife && !s->ownerLife->alive) {
            StopState(s);
            continue;
        }
        if (Ready(*s, frame, time, unscaledTime)) ready.push_back(m_States[i]);
    }
    std::stable_sort(ready.begin(), ready.end(),
                     [](const auto& a, const auto& b) { return a->suspendSeq < b->suspendSeq; });
    for (auto& s : ready)
        if (!s->done && !s->running && !s->stopped) Resume(s.get());
    if (--m_PassDepth == 0) Compact();
}

void RoutineScheduler::RunEndOfFramePass(uint64_t) {
    ++m_PassDepth;
    std::vector<std::shared_ptr<RoutineState>> ready;
    for (auto& s : m_States)
        if (!s->done && !s->running && s->wait == RoutineWait::EndOfFrame) ready.push_back(s);
    std::stable_sort(ready.begin(), ready.end(),
                     [](const auto& a, const auto& b) { return a->suspendSeq < b->suspendSeq; });
    for (auto& s : ready)
        if (!s->done && !s->running && !s->stopped && s->wait == RoutineWait::EndOfFrame) Resume(s.get());
    if (--m_PassDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    m_States.erase(std::remove_if(m_States.begin(), m_States.end(), [](const auto& s) { return s->done; }),
                   m_States.end());
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(m_States.begin(), m_States.end(), [](const auto& s) { return !s->done; }));
}

}  // namespace engine
