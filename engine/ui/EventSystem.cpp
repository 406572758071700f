/*
 * Registers an event system with the UISystem while it is enabled.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/UISystem.h"

namespace engine {

void EventSystem::OnEnable() { UISystem::AddEventSystem(this); }

void EventSystem::OnDisable() { UISystem::RemoveEventSystem(this); }

}  // namespace engine
