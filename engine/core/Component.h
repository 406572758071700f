#pragma once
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

    // Starts at once, up to the first wait; stops when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // The overlay pass, run by the front end once per drawn frame.
    virtual void OnGUI() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnableState = false;  // OnEnable called and OnDisable not yet
    bool m_Started = false;
    int m_RegistryIndex = -1;
};

}  // namespace engine

// GameObject needs the whole Component and defines Component::GetComponent.
#include "engine/core/GameObject.h"
