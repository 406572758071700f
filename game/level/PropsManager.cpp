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

float PropsManager::Top() const {
    float top = transform().position().y;
    bool any = false;
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        const float y = c->bounds().max().y;
        top = any ? std::max(top, y) : y;
        any = true;
    }
    return top;
}
