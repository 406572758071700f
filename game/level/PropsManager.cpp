#include "game/level/PropsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

void PropsManager::AssignID() {
    if (auto id = AllPropsFromName(gameObject().name)) {
        _PropsID = *id;
        return;
    }
    engine::Log::Error("PropsManager: no ID could be assigned to the object '" + gameObject().name + "'");
}

namespace {

// The highest collider top in this tree, walked in place: the name tags ask every frame.
void ColliderTop(const engine::GameObject& go, float& top, bool& any) {
    for (const auto& c : go.Components()) {
        if (c->IsPendingDestroy()) continue;
        if (const auto* collider = engine::ComponentCast<engine::Collider>(c.get())) {
            const float y = collider->bounds().max().y;
            top = any ? std::max(top, y) : y;
            any = true;
        }
    }
    for (const engine::Transform* child : go.transform().Children()) ColliderTop(child->gameObject(), top, any);
}

}  // namespace

float PropsManager::Top() const {
    float top = transform().position().y;
    bool any = false;
    ColliderTop(gameObject(), top, any);
    return top;
}
