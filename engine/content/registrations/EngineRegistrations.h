#pragma once

namespace engine {

// The engine's own component types with their designer fields, one function per area. Each may be
// called again (a type registered twice starts afresh).
void RegisterPhysicsComponents();
void RegisterRenderComponents();
void RegisterNavComponents();
void RegisterAnimationComponents();
void RegisterCameraComponents();
void RegisterEffectsComponents();
void RegisterAudioComponents();
void RegisterUIComponents();

// All of them.
void RegisterEngineComponents();

}  // namespace engine
