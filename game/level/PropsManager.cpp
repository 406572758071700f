#include "game/level/PropsManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

void PropsManager::AssignID() {
    if (auto id = AllPropsFromName(gameObject().name)) {
        _PropsID = *id;
        return;
    }
    engine::Log::Error("PropsManager: no ID could be assigned to the object '" + gameObject().name + "'");
}
