#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Template;

// Base of everything the engine creates and destroys: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return m_Life; }
    uint64_t GetInstanceID() const { return m_Id; }

    // Destruction takes effect at the end of the frame, or once `delay` seconds of scaled time have passed.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DontDestroyOnLoad(GameObject* obj);
    static GameObject* Instantiate(const Template& original);
    static GameObject* Instantiate(const Template& original, GameObject* parent);
    static GameObject* Instantiate(const Template& original, const struct Pose& pose, GameObject* parent = nullptr);

    // Marks the token dead without freeing; the engine frees afterwards.
    void MarkDead() { m_Life->alive = false; }
    bool IsPendingDestroy() const { return m_PendingDestroy; }
    void SetPendingDestroy() { m_PendingDestroy = true; }

private:
    std::shared_ptr<LifeToken> m_Life;
    uint64_t m_Id;
    bool m_PendingDestroy = false;
};

}  // namespace engine
