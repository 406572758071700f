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

    // Takes the children's current pose as the rest pose and finds the tracks' children again.
    void Rebind();

    void Update() override;

private:
    struct Value {
        AnimatorParameterType type;
        float value;
    };
    struct Binding {
        Transform* target = nullptr;
        Ref<GameObject> owner;
        AnimatedProperty property;
        const AnimationClip::Track* track = nullptr;
    };
    struct RestPose {
        Transform* target = nullptr;
        Ref<GameObject> owner;
        Vector3 position, scale;
        Quaternion rotation;
    };
    struct MotionState {
        float weight = 0.0f;
        float time = 0.0f;
        bool triggered = false;  // a trigger motion playing its one run
        std::vector<Binding> bindings;
    };

    void EnsureBound();
    Value* Find(std::string_view parameter, AnimatorParameterType wanted, bool forWrite);
    const Value* Find(std::string_view parameter) const;
    float Read(const std::string& parameter) const;
    void Report(std::string_view parameter, const char* what) const;
    void Evaluate(float dt);

    std::shared_ptr<const AnimatorController> m_Bound;
    std::vector<std::string> m_Names;
    std::vector<Value> m_Values;
    std::vector<MotionState> m_Motions;
    std::vector<RestPose> m_Rest;
    mutable std::set<std::string, std::less<>> m_Reported;
};

}  // namespace engine
