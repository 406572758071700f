/*
 * Poses child transforms from a controller's motions. Each frame Update rebuilds the parameter
 * values and the bindings if the controller was replaced, then Evaluate starts every target from
 * its rest pose, lays the motions over it in order and writes the result out. Game code's setters
 * reach the values through Writable, which binds them first when needed, so parameters can be set
 * before the first Update. Values match the controller's parameters by index, and motion states
 * match its motions, so neither list outlives a change of controller. m_TargetsOf holds the
 * controller whose clip tracks the bindings point into.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

static const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Splits the types into on/off values and numbers, the two families Writable keeps apart.
static bool Boolish(AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
}

// The whole text is the key, so each parameter or type mismatch gets its own line. m_Reported is
// mutable so that const readers can report too.
void Animator::Report(const std::string& message) const {
    // Game code sets parameters every frame: say it once per animator.
    if (m_Reported.insert(message).second) Log::Error("Animator on '" + gameObject().name + "': " + message);
}

// Drops what was set under the previous controller and starts from the defaults. m_ParamsOf is
// recorded even for a null controller, so the callers' comparison matches afterwards.
void Animator::BindParameters() {
    m_ParamsOf = controller;
    m_Values.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) m_Values.push_back({p.type, p.defaultValue});
}

// Searches the current controller, so the index fits m_Values only while m_ParamsOf equals
// controller; callers have to see to that before using it there.
int Animator::IndexOf(std::string_view parameter) const {
    const AnimatorController* c = controller.get();
    if (!c) return -1;
    for (size_t i = 0; i < c->parameters.size(); ++i)
        if (c->parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

Animator::Value* Animator::Writable(std::string_view parameter, AnimatorParameterType wanted) {
    // Binding comes before the lookup so that the index fits m_Values. A value written before the
    // first Update survives, because Update then finds m_ParamsOf already equal.
    if (m_ParamsOf != controller) BindParameters();
    const int i = IndexOf(parameter);
    if (i < 0) {
        Report(controller ? "no parameter '" + std::string(parameter) + "'"
                          : "no controller to take parameter '" + std::string(parameter) + "'");
        return nullptr;
    }
    Value& v = m_Values[static_cast<size_t>(i)];
    // Bools and triggers take bools, floats and ints take numbers; only a trigger can be triggered.
    const bool fits = Boolish(v.type) == Boolish(wanted) &&
                      (wanted != AnimatorParameterType::Trigger || v.type == AnimatorParameterType::Trigger);
    if (!fits) {
        Report("parameter '" + std::string(parameter) + "' is a " + TypeName(v.type) + ", not a " + TypeName(wanted));
        return nullptr;
    }
    return &v;
}

float Animator::Read(std::string_view parameter) const {
    const int i = IndexOf(parameter);
    if (i < 0) {
        Report("no parameter '" + std::string(parameter) + "'");
        return 0.0f;
    }
    // A const read cannot bind, so until the values are made for this controller it returns the
    // default that binding would store.
    if (m_ParamsOf != controller) return controller->parameters[static_cast<size_t>(i)].defaultValue;
    return m_Values[static_cast<size_t>(i)].value;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    // An int parameter set this way loses its fraction towards zero: 2.7 is stored as 2 and -2.7
    // as -2.
    if (Value* v = Writable(parameter, AnimatorParameterType::Float))
        v->value = v->type == AnimatorParameterType::Int ? std::trunc(value) : value;
}
float Animator::GetFloat(std::string_view parameter) const {
    return Read(parameter);
}
void Animator::SetInteger(std::string_view parameter, int value) {
    if (Value* v = Writable(parameter, AnimatorParameterType::Int)) v->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view parameter) const {
    return static_cast<int>(Read(parameter));
}
void Animator::SetBool(std::string_view parameter, bool value) {
    if (Value* v = Writable(parameter, AnimatorParameterType::Bool)) v->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view parameter) const {
    // Reads do not check the type, so a float parameter at 0.5 counts as true here.
    return Read(parameter) != 0.0f;
}
void Animator::SetTrigger(std::string_view parameter) {
    // The value is a flag, not a count: setting it twice before TargetWeight consumes it gives one
    // run.
    if (Value* v = Writable(parameter, AnimatorParameterType::Trigger)) v->value = 1.0f;
}
void Animator::ResetTrigger(std::string_view parameter) {
    if (Value* v = Writable(parameter, AnimatorParameterType::Trigger)) v->value = 0.0f;
}
bool Animator::HasParameter(std::string_view parameter) const {
    return IndexOf(parameter) >= 0;
}

// Looks in m_TargetsOf, which the states were made for, so after a controller is replaced this
// answers for the old one until the next Update.
const Animator::MotionState* Animator::StateOf(std::string_view motion) const {
    if (!m_TargetsOf) return nullptr;
    for (size_t i = 0; i < m_TargetsOf->motions.size() && i < m_Motions.size(); ++i)
        if (m_TargetsOf->motions[i].name == motion) return &m_Motions[i];
    return nullptr;
}
float Animator::MotionWeight(std::string_view motion) const {
    const MotionState* s = StateOf(motion);
    return s ? s->weight : 0.0f;
}
float Animator::MotionTime(std::string_view motion) const {
    const MotionState* s = StateOf(motion);
    return s ? s->time : 0.0f;
}

// Restoring touches only the properties a track drives, so changes game code made to the others
// stay.
void Animator::Unbind(bool restore) {
    if (restore)
        for (Target& t : m_Targets) {
            // The transform is a bare pointer, so it is used only while owner still refers to an
            // object.
            if (!t.owner) continue;
            if (t.drivesPosition) t.transform->SetLocalPosition(t.restPosition);
            if (t.drivesRotation) t.transform->SetLocalRotation(t.restRotation);
            if (t.drivesScale) t.transform->SetLocalScale(t.restScale);
        }
    // Clearing m_TargetsOf is what makes the next Update bind again. The motion states go with it,
    // so weights, times and triggered runs start over.
    m_TargetsOf.reset();
    m_Targets.clear();
    m_Motions.clear();
}

void Animator::Rebind() {
    // Putting the old rest pose back here would undo the moves game code wants taken as the new
    // one.
    Unbind(false);
}

void Animator::BindTargets() {
    // A new controller starts from the old one's rest pose, not from wherever it left the children.
    Unbind(true);
    m_TargetsOf = controller;
    if (!controller) return;
    // Sized for every motion up front, so index m still matches the controller when a motion
    // without a clip is skipped.
    m_Motions.resize(controller->motions.size());
    for (size_t m = 0; m < controller->motions.size(); ++m) {
        const AnimatorMotion& motion = controller->motions[m];
        const std::string label = motion.name.empty() ? "motion " + std::to_string(m) : "motion '" + motion.name + "'";
        if (!motion.clip) {
            Report(label + " has no clip");
            continue;
        }
        for (const AnimationClip::Track& track : motion.clip->tracks) {
            Transform* tf = track.path.empty() ? &transform() : transform().Find(track.path);
            if (!tf) {
                Report(label + " drives '" + track.path + "', which is not below this object");
                continue;
            }
            // One target per transform, shared by all tracks that drive it: its rest pose is taken
            // once and the motions build on a single pose.
            auto it =
                std::find_if(m_Targets.begin(), m_Targets.end(), [&](const Target& t) { return t.transform == tf; });
            if (it == m_Targets.end()) {
                Target t;
                t.transform = tf;
                t.owner = &tf->gameObject();
                t.restPosition = tf->localPosition();
                t.restRotation = tf->localRotation();
                t.restScale = tf->localScale();
                m_Targets.push_back(t);
                it = m_Targets.end() - 1;
            }
            switch (track.property) {
                case AnimatedProperty::LocalPosition:
                    it->drivesPosition = true;
                    break;
                case AnimatedProperty::LocalEulerAngles:
                    it->drivesRotation = true;
                    break;
                case AnimatedProperty::LocalScale:
                    it->drivesScale = true;
                    break;
            }
            // The target is stored as an index because m_Targets may still grow and move its
            // elements, which would leave a pointer dangling.
            m_Motions[m].bindings.push_back({static_cast<size_t>(it - m_Targets.begin()), &track});
        }
    }
}

// Gives the weight the motion is heading for; Evaluate does the fading towards it. For a trigger
// it also starts and ends the run kept in state.
float Animator::TargetWeight(const AnimatorMotion& motion, MotionState& state) {
    if (motion.weightParameter.empty()) return 1.0f;
    const int i = IndexOf(motion.weightParameter);
    if (i < 0) {
        Report("motion '" + motion.name + "' is weighted by undeclared parameter '" + motion.weightParameter + "'");
        return 0.0f;
    }
    Value& v = m_Values[static_cast<size_t>(i)];
    switch (v.type) {
        case AnimatorParameterType::Trigger:
            // Setting the trigger again during a run restarts the clip from 0.
            if (v.value != 0.0f) {
                v.value = 0.0f;  // consumed
                state.triggered = true;
                state.time = 0.0f;
            } else if (state.triggered && state.time >= motion.clip->Length()) {
                // The time is the one the previous evaluation left, so the frame that reaches the
                // end still counts as part of the run.
                state.triggered = false;  // one run, whatever the clip's wrap
            }
            return state.triggered ? 1.0f : 0.0f;
        case AnimatorParameterType::Bool:
            return v.value != 0.0f ? 1.0f : 0.0f;
        case AnimatorParameterType::Float:
        case AnimatorParameterType::Int:
            // With weightScale 0.25 a value of 3 gives 0.75, and a value of 5 gives 1.25, held to
            // 1.
            return math::Clamp01(v.value * motion.weightScale);
    }
    return 0.0f;
}

// Lays one track over the pose built so far, which comes in and goes out through the references;
// only the property the track drives changes.
static void Blend(const AnimationClip::Track& track, MotionBlend blend, float w, float clipTime, Vector3& position,
                  Quaternion& rotation, Vector3& scale) {
    const Vector3 v = track.Sample(clipTime);
    // Additive blending measures change from the first key: a first key of 2, a sample of 5 and w
    // = 0.5 add 1.5.
    const Vector3 base = track.keys.empty() ? Vector3(0.0f) : track.keys.front().value;
    const bool over = blend == MotionBlend::Override;
    switch (track.property) {
        case AnimatedProperty::LocalPosition:
            position = over ? glm::mix(position, v, w) : position + (v - base) * w;
            break;
        case AnimatedProperty::LocalScale:
            scale = over ? glm::mix(scale, v, w) : scale + (v - base) * w;
            break;
        case AnimatedProperty::LocalEulerAngles: {
            const Quaternion q = math::Euler(v);
            if (over) {
                rotation = w >= 1.0f ? q : glm::slerp(rotation, q, w);
            } else {
                // delta is the turn from the first key to the sample (delta * base = q); the slerp
                // from identity takes the share w of it.
                const Quaternion delta = q * glm::inverse(math::Euler(base));
                rotation = rotation * glm::slerp(Quaternion(1, 0, 0, 0), delta, w);
            }
            // Rounding in repeated products and slerps moves the length away from 1, so it is
            // brought back after each step.
            rotation = glm::normalize(rotation);
            break;
        }
    }
}

// Relies on Update having bound parameters and targets first: m_TargetsOf, m_Motions and m_Values
// are used here without checks.
void Animator::Evaluate(float dt) {
    // Starting from rest rather than from the current transforms keeps additive motions from
    // piling up frame after frame, and lets a motion that fades out give the rest pose back.
    for (Target& t : m_Targets) {
        t.position = t.restPosition;
        t.rotation = t.restRotation;
        t.scale = t.restScale;
    }
    const auto& motions = m_TargetsOf->motions;
    for (size_t m = 0; m < motions.size(); ++m) {
        const AnimatorMotion& motion = motions[m];
        MotionState& st = m_Motions[m];
        if (!motion.clip) continue;
        const AnimatorParameter* weightBy = m_TargetsOf->FindParameter(motion.weightParameter);
        const bool trigger = weightBy && weightBy->type == AnimatorParameterType::Trigger;
        const float wasWeight = st.weight;
        // Asked even while the weight is 0, since this call is what consumes a trigger and starts
        // its run.
        const float target = TargetWeight(motion, st);
        if (!st.started) {
            // The first pose is the authored one at once, not a fade from rest.
            st.started = true;
            st.weight = target;
        } else {
            // Trigger motions are left out because TargetWeight resets their time. A motion
            // entered again while still fading out has a weight above 0, so it carries on from
            // where it is.
            if (!trigger && motion.restartOnEnter && wasWeight <= 0.0f && target > 0.0f) st.time = 0.0f;
            // A fadeDuration of 0.2 and a dt of 0.05 move the weight by 0.25. The absolute value
            // keeps fades going when a negative speed plays clips backwards.
            st.weight = motion.fadeDuration > 0.0f
                            ? math::MoveTowards(st.weight, target, std::abs(dt) / motion.fadeDuration)
                            : target;
        }
        // The clip time stands still at weight 0, so a motion without restartOnEnter resumes where
        // it left off.
        if (st.weight <= 0.0f) continue;

        // An undeclared speed parameter reads as 0, which holds the clip at its current time.
        const float rate = motion.speedParameter.empty() ? 1.0f : Read(motion.speedParameter) * motion.speedScale;
        st.time += dt * rate;
        const float len = motion.clip->Length();
        if (motion.clip->wrap == ClipWrap::Once) {
            // Without the clamp, time would run on past the end, and a rate turned negative would
            // first have to count that surplus back.
            st.time = std::clamp(st.time, 0.0f, len);
        } else if (len > 0.0f && !(trigger && st.triggered)) {
            // Keeps looping time small so it never loses precision; a triggered run counts up to its end.
            const float period = motion.clip->wrap == ClipWrap::PingPong ? 2.0f * len : len;
            // For a PingPong clip of length 2 the period is 4, so a time of 9 becomes 1, still on
            // the forward half.
            st.time -= std::floor(st.time / period) * period;
        }
        const float clipTime = motion.clip->WrapTime(st.time);
        for (const Binding& b : st.bindings) {
            Target& t = m_Targets[b.target];
            Blend(*b.track, motion.blend, st.weight, clipTime, t.position, t.rotation, t.scale);
        }
    }
    // Written once all motions are blended, so no half-built pose reaches a transform.
    for (Target& t : m_Targets) {
        if (!t.owner) continue;
        // Writing only what changed keeps still children from looking moved to physics and the renderer.
        if (t.drivesPosition && t.transform->localPosition() != t.position) t.transform->SetLocalPosition(t.position);
        if (t.drivesRotation && t.transform->localRotation() != t.rotation) t.transform->SetLocalRotation(t.rotation);
        if (t.drivesScale && t.transform->localScale() != t.scale) t.transform->SetLocalScale(t.scale);
    }
}

void Animator::Update() {
    // Taking the controller away leaves the children in their last pose; the rest pose comes back
    // only when a different controller is bound.
    if (!controller) return;
    if (m_ParamsOf != controller) BindParameters();
    if (m_TargetsOf != controller) BindTargets();
    Evaluate(Time::deltaTime() * speed);
}

}  // namespace engine
