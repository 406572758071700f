/*
 * Carries out the parts of a component that need its owner or the engine: enabling it and running
 * its routines.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return m_Owner->transform(); }

bool Component::isActiveAndEnabled() const { return m_Enabled && m_Owner && m_Owner->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    // Setting the same state again returns early, so it neither moves the hierarchy clock nor
    // reaches the engine.
    if (m_Enabled == on) return;
    m_Enabled = on;
    Engine::NoteHierarchyChange();
    Engine::Get().SetComponentEnabled(*this, on);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_Owner || !m_Owner->activeInHierarchy() || IsPendingDestroy()) {
        Log::Error("Routine not started: object '" + (m_Owner ? m_Owner->name : std::string("?")) + "' is inactive");
        return {};
    }
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // A handle that is empty or belongs to another component is ignored.
    if (handle.State() && handle.State()->owner == this) Engine::Get().Routines().Stop(handle.State());
}

void Component::StopAllRoutines() { Engine::Get().Routines().StopOwner(this); }

}  // namespace engine
