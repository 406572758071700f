/*
 * Gives each object a unique id and a shared life token, and passes requests to create, destroy or
 * keep objects on to the engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

static uint64_t g_NextId = 1;

Object::Object() : m_Life(std::make_shared<LifeToken>()), m_Id(g_NextId++) {}
// Handles share ownership of the token, so it outlives the object and they read as empty instead
// of following a stale pointer.
Object::~Object() { m_Life->alive = false; }

void Object::Destroy(Object* obj, float delay) {
    if (obj) Engine::Get().Destroy(obj, delay);
}
void Object::DontDestroyOnLoad(GameObject* obj) {
    if (obj) Engine::Get().DontDestroyOnLoad(obj);
}
GameObject* Object::Instantiate(const Template& original) { return Engine::Get().Instantiate(original, nullptr, nullptr); }
GameObject* Object::Instantiate(const Template& original, GameObject* parent) {
    return Engine::Get().Instantiate(original, nullptr, parent);
}
GameObject* Object::Instantiate(const Template& original, const Pose& pose, GameObject* parent) {
    return Engine::Get().Instantiate(original, &pose, parent);
}

}  // namespace engine
