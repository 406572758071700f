/*
 * Runs the eight area functions in a fixed order, so one call declares the engine's component
 * types to the ComponentRegistry.
 */
#include "engine/content/registrations/EngineRegistrations.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterNavComponents();
    RegisterAnimationComponents();
    RegisterCameraComponents();
    RegisterEffectsComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
}

}  // namespace engine
