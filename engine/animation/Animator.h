#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays a controller's motions on the children of its object, driven by named parameters and scaled
// game time. Disabled, it leaves the children where they are (a door whose animator starts disabled
// stays shut until something enables it).
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    void SetFloat(std::string_view parameter, float value);
    float GetFloat(std::string_view parameter) const;
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void SetTrigger(std::string_view parameter);
    void ResetTrigger(std::string_view parameter);
    bool HasParameter(std::string_view parameter) const;

    // State of a motion by name, for tools and tests: its current weight and clip time (0 when absent).
    float MotionWeight(std::string_view motion) const;
    float MotionTime(std::string_view motion) const;

    // Forgets the rest pose and the children found: the next evaluation takes them again from the
    // children as they stand then (after game code rebuilt or moved them).
    void Rebind();

    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float value;
    };
    // A child the controller drives, its rest pose and the pose being built this frame.
    struct Target {
        Transform* transform = nullptr;
        Ref<GameObject> owner;
        Vector3 restPosition{0.0f}, restScale{1.0f};
        Quaternion restRotation{1, 0, 0, 0};
        bool drivesPosition = false, drivesRotation = false, drivesScale = false;
        Vector3 position{0.0f}, scale{1.0f};
        Quaternion rotation{1, 0, 0, 0};
    };
    struct Binding {
        size_t target = 0;
        const AnimationClip::Track* track = nullptr;
    };
    struct MotionState {
        float weight = 0.0f;
        float time = 0.0f;
        bool triggered = false;  // a trigger motion playing its one run
        bool started = false;    // has been evaluated once
        std::vector<Binding> bindings;
    };

    void BindParameters();
    void BindTargets();
    void Unbind(bool restore);
    int IndexOf(std::string_view parameter) const;
    Value* Writable(std::string_view parameter, AnimatorParameterType wanted);
    float Read(std::string_view parameter) const;
    const MotionState* StateOf(std::string_view motion) const;
    void Report(const std::string& message) const;
    float TargetWeight(const AnimatorMotion& motion, MotionState& state);
    void Evaluate(float dt);

    std::shared_ptr<const AnimatorController> m_ParamsOf;   // controller the values were made for
    std::shared_ptr<const AnimatorController> m_TargetsOf;  // controller the bindings were made for
    std::vector<Value> m_Values;                            // in the controller's parameter order
    std::vector<MotionState> m_Motions;
    std::vector<Target> m_Targets;
    mutable std::set<std::string, std::less<>> m_Reported;
};

}  // namespace engine
