/*
 * Drains the queue in the late-update step while a dispatcher is enabled.
 */
#include "game/monetization/ThreadDispatcherSystem.h"

#include "game/monetization/ThreadDispatcher.h"

void ThreadDispatcherSystem::OnLateUpdate() {
    if (ThreadDispatcher::Active()) ThreadDispatcher::RunQueued();
}
