#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/ComponentCast.h"
#include "engine/core/ContactFilter.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A behaviour on a game object. The engine calls the call-backs; game code overrides what it needs.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_Owner; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // The concrete type's id, given when the component is attached (0 before).
    uint32_t TypeId() const { return m_TypeId; }

    // Which contact call-backs the component's type overrides (ContactListening bits): the physics
    // world skips the contact work for pairs nobody on either side would hear.
    static constexpr uint8_t kHearsTriggers = 1;
    static constexpr uint8_t kHearsCollisions = 2;
    uint8_t ContactListening() const { return m_ContactListening; }
    // What the other side must be for this component's contact call-backs to react at all, as its
    // type declares in `kReactsTo` (Component's own: anything).
    static constexpr ContactFilter kReactsTo{};
    const ContactFilter& ReactsTo() const { return *m_ReactsTo; }
    template <class T>
    static constexpr uint8_t ContactListeningOf();
    // The frame passes T leaves to Component's own call-back, which it never needs to be called for.
    template <class T>
    static constexpr uint8_t PassesSkippedBy();

    // Starts at once, up to the first wait; stops when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame passes: a component whose type does not override one never joins that pass's list
    // (and the base call-back drops it, should it be reached).
    virtual void FixedUpdate() { m_SkipPasses |= 1u << kFixedPass; }
    virtual void Update() { m_SkipPasses |= 1u << kUpdatePass; }
    virtual void LateUpdate() { m_SkipPasses |= 1u << kLatePass; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // The overlay pass, run by the front end once per drawn frame.
    virtual void OnGUI() { m_SkipPasses |= 1u << kGuiPass; }

private:
    enum Pass : uint8_t { kFixedPass, kUpdatePass, kLatePass, kGuiPass, kPassCount };
    friend class GameObject;
    friend class Engine;
    GameObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnableState = false;  // OnEnable called and OnDisable not yet
    bool m_Started = false;
    bool m_StartQueued = false;  // waiting in the engine's list of components to start
    uint8_t m_SkipPasses = 0;
    uint8_t m_ContactListening = kHearsTriggers | kHearsCollisions;
    const ContactFilter* m_ReactsTo = &kReactsTo;
    uint32_t m_TypeId = 0;
    int m_RegistryIndex = -1;
    int m_PassIndex[kPassCount] = {-1, -1, -1, -1};
    uint64_t m_Serial = 0;  // creation order
};

// A type overrides a call-back when looking its name up in the type finds another class than Component.
template <class T>
constexpr uint8_t Component::ContactListeningOf() {
    uint8_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        bits |= kHearsTriggers;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>)
        bits |= kHearsCollisions;
    return bits;
}

template <class T>
constexpr uint8_t Component::PassesSkippedBy() {
    using Call = void (Component::*)();
    uint8_t bits = 0;
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Call>) bits |= 1u << kFixedPass;
    if constexpr (std::is_same_v<decltype(&T::Update), Call>) bits |= 1u << kUpdatePass;
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Call>) bits |= 1u << kLatePass;
    if constexpr (std::is_same_v<decltype(&T::OnGUI), Call>) bits |= 1u << kGuiPass;
    return bits;
}

}  // namespace engine

// GameObject needs the whole Component and defines Component::GetComponent.
#include "engine/core/GameObject.h"
