#pragma once

namespace engine {

class Scene;

// A service that takes part in the frame: physics, navigation, audio.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After a scene's objects exist and before their creation call-backs.
    virtual void OnSceneBuilt(Scene& /*scene*/) {}
    virtual void OnSceneUnloaded(Scene& /*scene*/) {}
    // One fixed step: advance the simulation, then deliver its call-backs.
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnFrameStart() {}
    // Right after every component's LateUpdate, before end-of-frame routines.
    virtual void OnLateUpdate() {}
    virtual void OnFrameEnd() {}
};

}  // namespace engine
