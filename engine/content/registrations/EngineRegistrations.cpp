#include "engine/content/registrations/EngineRegistrations.h"

namespace engine {

void RegisterEngineComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAnimationComponents();
    RegisterCameraComponents();
    RegisterEffectsComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
}

}  // namespace engine
